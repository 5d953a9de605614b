/*
 * Plays a looping hand animation over the frame's touch points while the frame is active. OnEnable
 * picks the hints from the template's flags, and each one clears the old tweens, checks its touch
 * points, places the hand and builds an endless sequence. The sequence handles are kept in members
 * because OnDisable needs them to stop the loops.
 */
#include "game/Help/HelpFrame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

struct HelpFrameReflection {
    static void Describe(TypeBuilder<HelpFrame>& type) {
        type.Field("_viewDeltaPosition", &HelpFrame::_viewDeltaPosition);
        type.Field("touchPoints", &HelpFrame::touchPoints);
        type.Field("nextFrameOnTouch", &HelpFrame::nextFrameOnTouch);
        type.Field("delay", &HelpFrame::delay);
        type.Field("enableDragAnimation", &HelpFrame::enableDragAnimation);
        type.Field("enableTwoFingersTap", &HelpFrame::enableTwoFingersTap);
        type.Field("enableTapSequence", &HelpFrame::enableTapSequence);
        type.Field("dragAnimationSpeed", &HelpFrame::dragAnimationSpeed);
        type.Field("view", &HelpFrame::view);
        type.Field("secondView", &HelpFrame::secondView);
        type.Field("touchUpRadius", &HelpFrame::touchUpRadius);
    }
};

KH_REGISTER(HelpFrame) {
    HelpFrameReflection::Describe(type);
}

namespace {
// The hand tilts about the screen's axis; rotations take the short way with the default ease.
Tween Tilt(RectTransform* hand, float degrees) {
    return tween::Rotate(hand->transform(), {0, 0, degrees}, HelpFrame::PRESS_DURATION);
}
}  // namespace

Vec2 HelpFrame::ViewPositionFor(const RectTransform& touchPoint) const {
    // With the default offset (20, -20), a touch point at (100, 50) puts the hand at (120, 30).
    return touchPoint.anchoredPosition() + _viewDeltaPosition;
}

bool HelpFrame::HasTouchPoints(size_t count, const char* hint) const {
    // The size test comes first and ends the loop early, so no index past the list is read.
    // Entries after the first `count` are not checked, which is why the hints that loop over the
    // whole list skip empty ones themselves.
    bool ok = touchPoints.size() >= count;
    for (size_t i = 0; ok && i < count; ++i) ok = static_cast<bool>(touchPoints[i]);
    if (!ok)
        Log::WarningOnce("HelpFrame at \"" + transform()->path() + "\": the " + hint +
                         " hint needs " + std::to_string(count) +
                         " touch point(s); it is not played");
    return ok;
}

void HelpFrame::OnEnable() {
    // The tap sequence and the drag both move `view` and would pull it two ways, so at most one of
    // them starts.
    if (enableTapSequence && view)
        StartTapSequenceHint();
    else if (enableDragAnimation && view)
        StartDragHint();
    if (enableTwoFingersTap && secondView) StartTwoFingersHint();
}

void HelpFrame::OnDisable() {
    if (RectTransform* hand = view.get(); (enableDragAnimation || enableTapSequence) && hand) {
        _dragSequence.Kill();
        KillTweens(hand->gameObject());
    }
    if (RectTransform* second = secondView.get()) KillTweens(second->gameObject());
    // This handle holds the two-finger hint as well as the tap sequence, so it is killed whatever
    // the flags say.
    _tapSequence.Kill();
    _dragSequence = {};
    _tapSequence = {};
}

void HelpFrame::StartDragHint() {
    RectTransform* hand = view.get();
    if (!hand) return;
    KillTweens(hand->gameObject());
    // This also guarantees that touchPoints[0] can be dereferenced below.
    if (!HasTouchPoints(1, "drag")) return;
    const Vec2 start = ViewPositionFor(*touchPoints[0].get());
    hand->SetAnchoredPosition(start);

    // Press at the first point, slide through the others, lift; then again from the start.
    Sequence s(scene());
    // The move takes no time: on every repeat it puts the hand, left at the last point by the
    // slides, back at the first. With three points and the default speed a round lasts 0.2 + 0.2 +
    // 2 × 1 + 0.2 + 0.2 = 2.8 seconds.
    s.Append(tween::AnchorPos(hand, start, 0));
    s.Append(Tilt(hand, PRESS_ANGLE));
    s.AppendInterval(PRESS_PAUSE);
    // Starts at 1 because the hand already stands at point 0. With a single point there is no
    // slide, just a press and a lift.
    for (size_t i = 1; i < touchPoints.size(); ++i) {
        const RectTransform* point = touchPoints[i].get();
        if (!point) continue;
        s.Append(tween::AnchorPos(hand, ViewPositionFor(*point), dragAnimationSpeed)
                     .SetEase(Ease::Linear));
    }
    s.Append(Tilt(hand, 0));
    s.AppendInterval(PRESS_PAUSE);
    s.SetLoops(-1);
    _dragSequence = s;
}

void HelpFrame::StartTapSequenceHint() {
    RectTransform* hand = view.get();
    if (!hand) return;
    KillTweens(hand->gameObject());
    if (!HasTouchPoints(1, "tap sequence")) return;
    hand->SetAnchoredPosition(ViewPositionFor(*touchPoints[0].get()));

    // At each point in turn: press, hold, lift; the lifted hand goes on to the next point, and
    // after the last back to the first.
    Sequence s(scene());
    for (size_t i = 0; i < touchPoints.size(); ++i) {
        const RectTransform* point = touchPoints[i].get();
        if (!point) continue;
        // The first point is reached at once, the others in TAP_MOVE seconds. Two points take 0.6
        // + 0.9 seconds, and the rest at the end adds 0.4, so a round lasts 1.9 seconds.
        s.Append(tween::AnchorPos(hand, ViewPositionFor(*point), i == 0 ? 0 : TAP_MOVE));
        s.Append(Tilt(hand, PRESS_ANGLE));
        s.AppendInterval(PRESS_PAUSE);
        s.Append(Tilt(hand, 0));
    }
    s.AppendInterval(PRESS_PAUSE * 2);
    s.SetLoops(-1);
    _tapSequence = s;
}

void HelpFrame::StartTwoFingersHint() {
    RectTransform* first = view.get();
    RectTransform* second = secondView.get();
    // OnEnable calls this with secondView set, so just the first hand is tested here.
    if (!first || !HasTouchPoints(2, "two-finger")) return;
    KillTweens(first->gameObject());
    first->SetAnchoredPosition(ViewPositionFor(*touchPoints[0].get()));
    KillTweens(second->gameObject());
    second->SetAnchoredPosition(ViewPositionFor(*touchPoints[1].get()));

    // Both hands press together, hold, lift together, rest.
    Sequence s(scene());
    // Join runs the second hand's tilt alongside the first's; with Append the hands would press
    // one after the other. A round lasts 4 × 0.2 = 0.8 seconds.
    s.Append(Tilt(first, PRESS_ANGLE)).Join(Tilt(second, PRESS_ANGLE));
    s.AppendInterval(PRESS_PAUSE);
    s.Append(Tilt(first, 0)).Join(Tilt(second, 0));
    s.AppendInterval(PRESS_PAUSE);
    s.SetLoops(-1);
    _tapSequence = s;
}
