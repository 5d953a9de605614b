// Room 077: the board with the torn picture, off to the left until the empty frame on the wall is
// tapped. Groups of pieces join as the player lays them side by side; once the picture is whole
// it shrinks into the frame and the code lock on the wall starts taking taps.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class Collider2D;
}
class Level077Group;

class Level077Controller : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level077Controller, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 77;
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float HANG_TIME = 1.0f;  // the whole picture shrinks into the frame
    static constexpr float HUNG_SCALE = 0.25f;
    static constexpr engine::Vec3 HUNG_AT{-1.6f, 1.0f, -1.0f};  // the frame, in the board's parent
    static constexpr engine::Vec3 PICTURE_CENTRE{1.4f, 2.0f, 0};  // of partsDelta, on the board

    std::vector<engine::Vec3> partsDelta;  // where each piece lies in the whole picture
    std::vector<engine::Ref<Level077Group>> groups;
    engine::Ref<engine::Collider2D> frameCollider;     // the frame that brings the board
    engine::Ref<engine::Collider2D> keyboardCollider;  // the code lock, off until the end
    float z = -0.75f;  // depth of the group pressed last; each press goes a little nearer

    // Bound to the tap on the frame: the board slides in.
    void Show();
    // Joins two groups: the smaller one goes into the larger (on a tie the released one, on the
    // right, keeps its pieces), the pieces snap into their places and the board is checked.
    void MergeGroups(Level077Group* leftGroup, Level077Group* rightGroup);
    // With a single group left the picture is whole: it shrinks into the frame.
    void Check();
    // partsDelta of a piece, or nothing for an id the table lacks.
    engine::Vec3 Delta(int id) const;

private:
    int _piecesMoving = 0;
};
