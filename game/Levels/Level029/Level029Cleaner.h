// Room 029: the floor cleaner, started by the key dropped into it and steered by tilting the
// phone (or with A and D on a desktop). It stops by itself at the hole at the left end of its run
// until a tap makes it fetch the key lying there; with that key aboard it stops again once it has
// come 1.5 units back out, where a tap makes it drop the key on the floor, within reach, and drive
// off to the right end. Its motor hums in a loop while it runs.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level029Cleaner : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level029Cleaner, engine::Behaviour)

public:
    static constexpr float TILT = 0.8f;           // x acceleration (in g) that steers
    static constexpr float MIN_STEP = 0.01f;      // a 60 Hz frame's move below this is none
    static constexpr float FETCH_REACH = 0.2f;    // from the left end, where the tap fetches
    static constexpr float DROP_DISTANCE = 1.5f;  // from the left end, where it stops to drop
    static constexpr float DRIVE_OFF_TIME = 0.5f;
    static constexpr float DROP_HELP_DELAY = 0.6f;
    // Where the dropped key lands, from the cleaner's world position.
    static constexpr engine::Vec3 DROP_OFFSET{-2.15f, -0.9f, 0.2f};

    engine::Ref<engine::GameObject> key;        // the key it drops (hidden until then)
    engine::Ref<engine::GameObject> keyInHole;  // the key lying in the hole
    bool keyPicked = false;                     // it has fetched the key from the hole
    bool blocked = false;                       // stopped, waiting for a tap
    float defaultSpeed = 1;                     // world units per second
    float moveSpeed = 0;                        // this frame's step
    float bounceLeft = 0;                       // the x range it runs in
    float bounceRight = 0;
    engine::Ref<engine::AudioSource> _cleanerSoundSource;

    // This frame's step: left while the phone leans left beyond the tilt or A is held, else
    // right while it leans right or D is held, else nothing.
    static float Steering(float accelerationX, bool keyLeft, bool keyRight, float speed,
                          float deltaTime);
    // Whether a cleaner at local x stops here: at the left end before the fetch; 1.5 units out
    // from it with the key aboard and not yet dropped.
    static bool StopsAt(float x, float left, bool keyPicked, bool keyDropped);
    // Where a step of a frame `deltaTime` long takes it: nowhere for one of 0.01 a 60 Hz frame
    // (0.6 units a second) or less, so a slow drive stands still at every frame rate; else
    // x + step inside the range.
    static float Moved(float x, float step, float deltaTime, float left, float right);

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool KeyDropped() const;

    // Set at the drop: the key may be on its way into the bar (inactive) or there, but a later
    // tap must not take it back out.
    bool _keyDropped = false;
};
