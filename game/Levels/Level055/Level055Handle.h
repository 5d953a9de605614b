// Room 055: the crank handle on the wall. Turned anticlockwise it winds the roller shutter up off
// the door, 0.003 units a degree; clockwise it lets it down, never below the floor. Once the
// shutter is clear of the door it rolls the rest of the way up by itself, the crank locks and the
// door takes a tap.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class GameObject;
}  // namespace engine

class Level055Handle : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
    KH_COMPONENT(Level055Handle, engine::Behaviour)

public:
    static constexpr float LIFT_PER_DEGREE = 0.003f;
    static constexpr float LOWEST = 0.271f;  // the shutter down on the floor
    static constexpr float HIGHEST = 4.44f;  // rolled up into its box
    static constexpr float CLEAR = 3.8f;     // above this the door is free
    static constexpr float ROLL_UP_TIME = 0.4f;

    engine::Vec3 tapPosition;  // the finger, relative to the crank's centre
    float angle = 0;           // degrees, 0..360: the finger's direction from the centre
    float tapAngle = 0;        // ... at the press
    float startAngle = 0;      // the crank's rotation at the press
    engine::Ref<engine::GameObject> rollet;          // the shutter, wound up and down
    engine::Ref<engine::BoxCollider2D> doorCollider;  // on while the door is free

    // Where a shutter at `height` ends after a step of `degrees` (anticlockwise is up), and
    // whether that is clear of the door.
    static float NextHeight(float height, float degrees);
    static bool Clear(float height) { return height > CLEAR; }
    // The looping "Pull" the crank holds for the whole room, silent while it is not turned.
    engine::AudioSource* pullSoundSource() const { return _pullSoundSource.get(); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetPullVolume(float volume);

    engine::Ref<engine::AudioSource> _pullSoundSource;  // the lent looping "Pull"
};
