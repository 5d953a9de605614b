// The rooms' per-frame rules were tuned on a 60 Hz screen. A rule that moves or fades by so much
// "a frame" scales its step by this frame's share of 60 Hz frames, so a phone at 30, 90, 120 or
// 144 Hz plays the room just as fast, and 60 Hz keeps its exact steps.
#pragma once

namespace TunedRate {

inline constexpr float FRAMES_PER_SECOND = 60;

// How many 60 Hz frames `deltaTime` seconds make (1 at 60 Hz, 0.5 at 120 Hz, 0 while paused).
inline float Frames(float deltaTime) {
    return deltaTime * FRAMES_PER_SECOND;
}

}  // namespace TunedRate
