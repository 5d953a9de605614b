// Fades of groups and graphics and moves of anchored positions.
#include "UiTestSupport.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

using namespace uitest;

// Runs tweens on a group, an image and a dialog by advancing the scene's clock by hand, first to
// their ends and then with some of them killed.
TEST(UiTweens, GroupFadeGraphicColourAndAnchoredSlide) {
    UiScene ui;
    ui.scene.time().SetFixedStep(0.1f);
    RectTransform* dialog = ui.Add("PauseDialog", ui.canvasRect, {.position = {0, 800}});
    auto* group = dialog->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    Image* img = ui.AddImage("Background", dialog);
    int completed = 0;
    tween::Fade(group, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    tween::ColorTo(img, Color{0, 0, 0, 0.7f}, 0.5f);
    tween::AnchorPosY(dialog, 100, 0.5f).SetEase(Ease::OutBack);
    ui.scene.Advance(0.2f);
    // Linear from 0 to 1 over 0.5 seconds, so 0.2 seconds in is 0.4.
    EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
    ui.scene.Advance(0.4f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(img->color, (Color{0, 0, 0, 0.7f}));
    // The back ease overshoots on its way but must land on the target.
    ExpectVec(dialog->anchoredPosition(), {0, 100});
    ExpectVec(dialog->transform()->position().xy(), {0, 1});

    tween::Fade(img, 0, 0.2f);
    tween::AnchorPos(dialog, {50, 800}, 0.2f);
    tween::AnchorPosX(dialog, -50, 0.4f);  // starts later from wherever the first left it
    // Counts the two slides; the fade belongs to the image and runs on.
    EXPECT_EQ(KillTweens(dialog), 2);
    ui.scene.Advance(0.4f);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    // Killed before time advanced, the slides leave the dialog where it was and do not jump to
    // their ends.
    ExpectVec(dialog->anchoredPosition(), {0, 100});
}
