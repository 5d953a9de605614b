// Room 005: a heavy fridge that slides to the right while the phone is tilted right, dragging its
// feet audibly, until it stands on the floor button in its path, which opens the room.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactHandlers.h"
#include "game/Interaction/TiltBehaviour.h"

namespace engine {
class GameObject;
}

class Level005Fridge : public TiltBehaviour, public engine::ITriggerHandler2D {
    KH_COMPONENT(Level005Fridge, TiltBehaviour)

public:
    static constexpr int ROOM = 5;

    float rightBorder = 0;  // world x beyond which it slides no further
    float speed = 1;        // world units per second
    engine::Vec3 tempPosition;
    engine::Ref<engine::GameObject> buttonUp;    // the floor button raised
    engine::Ref<engine::GameObject> buttonDown;  // ... and pressed
    bool activated = false;
    // A pool source lent for the whole life of the room, looping "DragHeavy"; audible only in
    // the frames in which the fridge moves. None when the pool was busy at the start.
    engine::Ref<engine::AudioSource> _dragSoundSource;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTiltRight() override;
};
