// One step of a help walkthrough: the touch points where the player must press now and the
// hand picture that shows the gesture (a drag through the points, taps on them one after the other,
// a two-finger tap, or the frame's own picture). The hint loops while the frame's object is active.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

class HelpFrame : public engine::Behaviour {
    KH_COMPONENT(HelpFrame, engine::Behaviour)

public:
    // Where the filter lets a press through, in gesture order. They share one parent with the
    // hand pictures, and each one's world position is the room position it marks.
    std::vector<engine::Ref<engine::RectTransform>> touchPoints;
    // A tap on a touch point advances the walkthrough by itself, after `delay` seconds.
    bool nextFrameOnTouch = false;
    float delay = 0;
    bool enableDragAnimation = false;
    bool enableTwoFingersTap = false;
    // The hand taps the touch points one after the other, lifting in between (a code typed key
    // by key); it goes before the drag hint when both are set.
    bool enableTapSequence = false;
    // Seconds for each slide of the drag hint between two touch points.
    float dragAnimationSpeed = 1;
    engine::Ref<engine::RectTransform> view;
    engine::Ref<engine::RectTransform> secondView;
    float touchUpRadius = 0.5f;  // kept for the templates; nothing reads it

    static constexpr float PRESS_ANGLE = 15;       // the hand tilts as it presses
    static constexpr float PRESS_DURATION = 0.2f;  // tilting down or back up
    static constexpr float PRESS_PAUSE = 0.2f;     // held after each tilt
    static constexpr float TAP_MOVE = 0.3f;        // the lifted hand going to the next point

    // The hand's place for a touch point: the point's anchored position plus the offset.
    engine::Vec2 ViewPositionFor(const engine::RectTransform& touchPoint) const;
    // The running hints (empty handles while the frame is hidden).
    const engine::Sequence& dragSequence() const { return _dragSequence; }
    const engine::Sequence& tapSequence() const { return _tapSequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct HelpFrameReflection;  // registers the private offset for the templates
    void StartDragHint();
    void StartTwoFingersHint();
    void StartTapSequenceHint();
    // The first `count` touch points, or false (logged once) when the frame has fewer.
    bool HasTouchPoints(size_t count, const char* hint) const;

    // Offset from a touch point to the hand, in canvas units (right of and below the point).
    engine::Vec2 _viewDeltaPosition{20, -20};
    engine::Sequence _dragSequence;
    engine::Sequence _tapSequence;
};
