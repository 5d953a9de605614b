// Room 015: the hoist valve on the wall. Turned anticlockwise it winds the chain that lifts the
// piano away from the door, 0.003 units a degree; clockwise it lets the piano down again. Once
// the piano is high enough the valve locks.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Level015Valve : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
    KH_COMPONENT(Level015Valve, engine::Behaviour)

public:
    static constexpr float LIFT_PER_DEGREE = 0.003f;
    static constexpr float LOWEST = -1.29f;  // the piano standing on the floor
    static constexpr float HIGHEST = 3.3f;
    static constexpr float HIGH_ENOUGH = 3.2f;  // clear of the door

    engine::Vec3 tapPosition;  // the finger, relative to the valve
    float angle = 0;           // degrees, 0..360: the finger's direction from the valve
    float tapAngle = 0;        // ... at the press
    float startAngle = 0;      // the valve's rotation at the press
    engine::Ref<engine::GameObject> shadow;           // the valve's shadow, turned with it
    engine::Ref<engine::GameObject> piano;            // lifted by the valve
    engine::Ref<engine::SpriteRenderer> pianoShadow;  // fades as the piano leaves the floor

    // Whether a piano at local y `y` is clear of the door.
    static bool HighEnough(float y) { return y >= HIGH_ENOUGH; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetPullVolume(float volume);
    void Finish();

    engine::Ref<engine::AudioSource> _pullSoundSource;  // the lent looping "Pull"
};
