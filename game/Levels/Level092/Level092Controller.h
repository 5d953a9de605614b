// Room 092: the clock over the door. Its three hands turn one at a time: the drive button spins
// the selected hand anticlockwise while it is held and lets it coast to a stop, the switch button
// picks the next hand once the selected one stands still. Each time the hands come to rest they
// are compared with the required angles; with all three within their tolerances the clock face
// flies up and the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

class Level092Controller : public engine::Behaviour {
    KH_COMPONENT(Level092Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 92;
    static constexpr float DRIVE_LOSS = 0.02f;  // of the drive, every 60 Hz frame
    static constexpr float PUNCH_DEGREES = 4;   // a newly selected hand twitches
    static constexpr float PUNCH_TIME = 0.3f;
    static constexpr int PUNCH_VIBRATO = 10;
    static constexpr float LEAVE_HEIGHT = 7;  // local y the solved clock face flies to
    static constexpr float LEAVE_TIME = 1;
    static constexpr float HELP_DELAY = 0.3f;

    engine::Ref<engine::Transform> _circle;               // the clock face
    std::vector<engine::Ref<engine::Transform>> _arrows;  // the hands, in selection order
    // Each hand's marker of being selected (a glow around it), shown for the selected one only.
    std::vector<engine::Ref<engine::GameObject>> _selectionMarks;
    std::vector<float> _speed{5.1f, 9.0f,
                              6.0f};  // degrees per 60 Hz frame of each hand at full drive
    // Per hand: the required angle and the tolerance either side of it, in degrees.
    std::vector<engine::Vec2> _requiredAngles{{20, 25}, {121, 19}, {188, 30}};
    float _velocityMultiplier = 0;  // the drive of the selected hand, 0..1
    int _arrowIndex = 0;            // the selected hand
    bool _checked = false;          // the hands were compared since they came to rest
    std::vector<engine::Ref<engine::Collider2D>> _buttonsColliders;
    bool _solved = false;

    // Full drive on the selected hand (the drive button calls it every frame it is held).
    void Rotate();
    // The next hand, when the selected one stands still.
    void SelectNext();
    // Whether a hand at `angle` (degrees, any turn) is within `tolerance` of `required`, the
    // shortest way round.
    static bool Within(float angle, float required, float tolerance);
    // Whether every hand stands within its tolerance of its required angle.
    bool Solved() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transform* SelectedArrow() const;
    void ShowSelection();
    void Turn(float degrees);
    void Check();
    void Leave();
};
