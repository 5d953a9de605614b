// The banner has its own strip across the top of the screen: the game is laid out below it, the
// strip is marked as an ad, takes every touch that lands on it, and a tap opens the promoted
// game's page as its play button promises.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/AdsIcon.h"
#include "game/UI/StretchCamera.h"

using namespace flowtest;

TEST(BannerStrip, TheBannerHasItsOwnStripMarkedAsAnAdAndATapOpensThePromotedPage) {
    FlowWorld w({.levels = Rooms(1, 1), .houseAds = true});
    w.game().LoadLevel(1);
    ASSERT_TRUE(w.WaitForLevel(1));
    ASSERT_EQ(w.Play("wait until active /Ads/Banner/Strip timeout 5"), "");

    const engine::Camera* camera = engine::Camera::main(w.scene);
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    const float strip = StretchCamera::BannerStripHeight(width, height);
    ASSERT_GT(strip, 40);
    // The strip, seen by the banner's own camera, spans the top of the screen exactly.
    auto* rect = w.Find("/Ads/Banner/Strip")->GetComponent<engine::RectTransform>();
    const engine::Camera* bannerCamera =
        w.Find("/Ads/BannerCamera")->GetComponent<engine::Camera>();
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    EXPECT_NEAR(bannerCamera->WorldToScreenPoint(corners[1]).y, height, 1);
    EXPECT_NEAR(bannerCamera->WorldToScreenPoint(corners[0]).y, height - strip, 1);
    // The room and the interface end below it.
    EXPECT_LE(camera->WorldToScreenPoint({0, 4, 0}).y, height - strip + 0.5f);
    auto* pause = w.Find("/Interface/Inventory/PauseButton")->GetComponent<engine::RectTransform>();
    pause->GetWorldCorners(corners);
    EXPECT_LT(camera->WorldToScreenPoint(corners[1]).y, height - strip);

    EXPECT_EQ(w.Find("/Ads/Banner/Strip/Badge/Text")->GetComponent<engine::Text>()->text, "Ad");
    // A finger on the strip reaches the banner, nothing under it.
    engine::Input& input = w.scene.System<engine::Input>();
    input.SetTouchSupported(true);
    const engine::Vec2 onStrip{width / 2, height - strip / 2};
    input.TouchBegan(0, onStrip);
    w.Frames(1);
    input.TouchEnded(0, onStrip);
    w.Frames(1);
    ASSERT_EQ(w.OpenedUrls().size(), 1u);
    EXPECT_EQ(w.OpenedUrls()[0], AdsIcon::StoreLink("com.vandrel.keyhole.next", "keyhole_banner"));
}
