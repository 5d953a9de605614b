/*
 * Runs the puzzle from the board's entrance to the hung picture. Released pieces call MergeGroups,
 * which empties one group into another and then has Check count the groups still active. When one
 * is left, its pieces move to the board itself, the board shrinks into the frame and the code lock
 * is enabled. Disabling the component marks the picture as hung.
 */
#include "game/Levels/Level077/Level077Controller.h"

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level077/Level077Group.h"
#include "game/Levels/Level077/Level077Part.h"

KH_REGISTER(Level077Controller) {
    type.Field("partsDelta", &Level077Controller::partsDelta);
    type.Field("groups", &Level077Controller::groups);
    type.Field("frameCollider", &Level077Controller::frameCollider);
    type.Field("keyboardCollider", &Level077Controller::keyboardCollider);
    type.Field("z", &Level077Controller::z);
    type.Field("_piecesMoving", &Level077Controller::_piecesMoving);
    type.Method("Show", &Level077Controller::Show);
}

engine::Vec3 Level077Controller::Delta(int id) const {
    // An id outside the table gives a zero offset instead of reading past its end.
    if (id < 0 || static_cast<size_t>(id) >= partsDelta.size()) return {};
    return partsDelta[static_cast<size_t>(id)];
}

void Level077Controller::Show() {
    Room::PlaySound("Wind");
    gameObject()->SetActive(true);
    // With its collider off, the frame can't be tapped again to restart the slide.
    if (engine::Collider2D* frame = Room::Required(*this, frameCollider, "frameCollider"))
        frame->SetEnabled(false);
    engine::tween::LocalMoveX(transform(), 0, SHOW_TIME).SetEase(engine::Ease::OutBack);
}

void Level077Controller::MergeGroups(Level077Group* leftGroup, Level077Group* rightGroup) {
    if (!leftGroup || !rightGroup || leftGroup == rightGroup) return;
    // Strictly fewer, so on a tie of 2 and 2 the left group goes; with 3 on the left and 1 on the
    // right, the right one does.
    const bool rightGoes = rightGroup->parts.size() < leftGroup->parts.size();
    Level077Group* gone = rightGoes ? rightGroup : leftGroup;
    Level077Group* stays = rightGoes ? leftGroup : rightGroup;

    // Check counts active groups, so the emptied one must be switched off before it runs.
    gone->gameObject()->SetActive(false);
    // A copy: the pieces are handed over one by one and the list is emptied after.
    const std::vector<engine::Ref<Level077Part>> moving = gone->parts;
    for (const engine::Ref<Level077Part>& ref : moving) {
        Level077Part* part = ref.get();
        if (!part) continue;
        stays->parts.push_back(ref);
        part->SetGroup(stays);
    }
    gone->parts.clear();

    Room::PlaySound("Cloth");
    // New pieces were appended, so the staying group's first piece is still its origin and the
    // newcomers snap in around it.
    stays->Arrange();
    Check();
}

void Level077Controller::Check() {
    if (!enabled()) return;  // hung already
    Level077Group* last = nullptr;
    int active = 0;
    for (const engine::Ref<Level077Group>& ref : groups) {
        Level077Group* group = ref.get();
        if (!group || !group->gameObject()->activeSelf()) continue;
        last = group;
        ++active;
    }
    // Past this point last is set, as exactly one group was counted.
    if (active != 1) return;

    SetEnabled(false);
    Room::PlaySound("Success");
    _piecesMoving = 0;
    for (const engine::Ref<Level077Part>& ref : last->parts) {
        Level077Part* part = ref.get();
        if (!part) continue;
        engine::Transform* piece = part->transform();
        piece->SetParent(_transform, true);
        const engine::Vec3 delta = Delta(part->id);
        ++_piecesMoving;
        // Centres the picture on the board's origin: an offset of (2.4, 2) lands at (1, 0), which
        // the final scale of 0.25 brings to a quarter unit from the centre.
        engine::tween::LocalMove(piece, {delta.x - PICTURE_CENTRE.x, delta.y - PICTURE_CENTRE.y, 0},
                                 HANG_TIME)
            .OnComplete([this] {
                // Every piece added one to the count before its tween, so the lock is enabled by
                // the last to arrive.
                if (--_piecesMoving > 0) return;
                if (engine::Collider2D* lock =
                        Room::Required(*this, keyboardCollider, "keyboardCollider"))
                    lock->SetEnabled(true);
            });
    }
    engine::tween::Scale(_transform, HUNG_SCALE, HANG_TIME);
    engine::tween::LocalMove(_transform, HUNG_AT, HANG_TIME);
}
