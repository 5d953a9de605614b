// Room 036: three nested rings locked over the door, spun by the push button. While the button is
// held the power grows to its top, once it is let go it dies away, and the rings turn by it every
// frame, the outer one fastest (the middle at three quarters, the inner at half its speed). The
// rings coast on after the release, so the player lets go early enough for all three marks to
// come to the top together: with every ring upright the rings set themselves straight, split
// down the middle, their halves slide apart and the door opens.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class Level036Button;

class Level036Controller : public engine::Behaviour {
    KH_COMPONENT(Level036Controller, engine::Behaviour)

public:
    static constexpr float UPRIGHT_TOLERANCE = 5;  // degrees either side of the top
    static constexpr float MIDDLE_SPEED = 0.75f;   // of the outer ring's turn
    static constexpr float INNER_SPEED = 0.5f;
    static constexpr float HELP_RELEASE_ANGLE = 330;  // the inner ring's angle where help lets go
    static constexpr float HELP_POWER = 5;
    static constexpr float STRAIGHTEN_TIME = 0.5f;
    static constexpr float SPLIT_DISTANCE = 1;
    static constexpr float SPLIT_TIME = 1;

    float power = 0;      // degrees per 60 Hz frame of the outer ring
    float maxPower = 2;   // reached after holding the button this many seconds
    bool active = false;  // the button is held
    engine::Ref<Level036Button> button;
    engine::Ref<engine::Transform> circle00;  // the outer ring
    engine::Ref<engine::Transform> circle01;  // the middle ring
    engine::Ref<engine::Transform> circle02;  // the inner ring
    engine::Ref<engine::Transform> circle00Left, circle00Right;
    engine::Ref<engine::Transform> circle01Left, circle01Right;
    engine::Ref<engine::Transform> circle02Left, circle02Right;
    // A pool source lent for the life of the room, looping "DragHeavy" as loud as the rings run.
    engine::Ref<engine::AudioSource> _dragSoundSource;

    // The power after a frame of `frameTime` seconds: growing while held up to `maxPower`,
    // dying away to 0 once let go.
    static float NextPower(float power, bool held, float frameTime, float maxPower);
    // A ring at this world angle (degrees, any turn) stands upright: within 5° of the top.
    static bool Upright(float degrees);
    // Sets the rings straight and opens the door when all three stand upright; otherwise nothing.
    // True when it did.
    bool Check();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Open();
    void Split();
};
