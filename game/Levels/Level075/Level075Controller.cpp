/*
 * Shifts digits round closed rings of cells and opens the room once the values match. Start
 * scrambles the board through the same RotateCircle that later serves slow turns. A slow turn sets
 * _blocked, lets the digits glide, then runs Check, which either frees the board or hands over to
 * Leave.
 */
#include "game/Levels/Level075/Level075Controller.h"

#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level075/Level075Cell.h"

KH_REGISTER(Level075Controller) {
    type.Field("circles", &Level075Controller::circles);
    type.Field("shadow", &Level075Controller::shadow);
    type.Field("_blocked", &Level075Controller::_blocked);
}

// The members of a ring as the template writes them.
constexpr auto LEVEL075_CONTROLLER_CIRCLE_MEMBERS =
    std::make_tuple(Member("cells", &Level075Controller::Circle::cells));

namespace engine {
void FieldCodec<Level075Controller::Circle>::Read(const nlohmann::json& j,
                                                  Level075Controller::Circle& v, ReadContext& ctx,
                                                  const std::string& p) {
    ReadRecord(j, v, ctx, p, "ring", LEVEL075_CONTROLLER_CIRCLE_MEMBERS);
}

nlohmann::json FieldCodec<Level075Controller::Circle>::Write(const Level075Controller::Circle& v) {
    return WriteRecord(v, LEVEL075_CONTROLLER_CIRCLE_MEMBERS);
}
}  // namespace engine

// The seven turns run 1, 0, 5, 2, 8, 6, 0, so slow turns of 0, 6, 8, 2, 5, 0, 1 bring the digits
// home.
void Level075Controller::Start() {
    for (int id : SCRAMBLE) RotateCircle(id, true);
}

// Sets _blocked but doesn't test it, so callers ask Blocked() first. Null cells are skipped and
// the cycle closes over the gap. An unknown id gives an empty ring: nothing moves, yet a slow turn
// still waits and checks, which frees the board again.
void Level075Controller::RotateCircle(int id, bool fast) {
    _blocked = true;
    std::vector<Level075Cell*> ring;
    if (id >= 0 && id < static_cast<int>(circles.size()))
        for (const engine::Ref<Level075Cell>& ref : circles[static_cast<size_t>(id)].cells)
            if (Level075Cell* cell = ref.get()) ring.push_back(cell);
    const size_t n = ring.size();
    if (n >= 2) {
        if (fast) {
            // Forward: each digit goes on to the next cell, the last one round to the first.
            engine::GameObject* last = ring[n - 1]->digit.get();
            // Saved before the loop overwrites this cell. Values 1, 2, 3 become 3, 1, 2 by walking
            // from the end; walking from the start would copy the first digit into every cell.
            const int lastValue = ring[n - 1]->digitValue;
            for (size_t i = n - 1; i > 0; --i)
                ring[i]->TakeDigit(ring[i - 1]->digit.get(), ring[i - 1]->digitValue);
            ring[0]->TakeDigit(last, lastValue);
        } else {
            // Backward: each digit goes back to the cell before, the first one round to the last.
            engine::GameObject* first = ring[0]->digit.get();
            const int firstValue = ring[0]->digitValue;
            // The mirror walk, from the start: 3, 1, 2 becomes 1, 2, 3, exactly undoing a forward
            // turn.
            for (size_t i = 0; i + 1 < n; ++i)
                ring[i]->TakeDigit(ring[i + 1]->digit.get(), ring[i + 1]->digitValue);
            ring[n - 1]->TakeDigit(first, firstValue);
        }
        for (Level075Cell* cell : ring) {
            engine::GameObject* digit = cell->digit.get();
            if (!digit) continue;
            engine::Transform* at = digit->transform();
            // An earlier glide would otherwise go on pulling the digit while it is placed anew.
            engine::KillTweens(at);
            if (fast)
                at->SetLocalPosition({0, 0, 0});
            else
                engine::tween::LocalMove(at, {0, 0, 0}, TURN_TIME);
        }
    }
    if (fast) {
        _blocked = false;
        return;
    }
    engine::Sequence wait(scene());
    // The 0.4 s wait outlasts the 0.3 s glide, so the board is judged with the digits at rest.
    wait.AppendInterval(CHECK_WAIT).AppendCallback([this] { Check(); });
    wait.SetTarget(this);
}

// Compares values, not digit objects, so two digits of equal value may stand in for each other.
bool Level075Controller::Solved() const {
    for (const Circle& circle : circles)
        for (const engine::Ref<Level075Cell>& ref : circle.cells)
            if (const Level075Cell* cell = ref.get(); cell && !cell->Valid()) return false;
    return true;
}

void Level075Controller::Check() {
    if (!Solved()) {
        _blocked = false;
        return;
    }
    Leave();
}

void Level075Controller::Leave() {
    // Blocked for good: the board is on its way out.
    if (engine::SpriteRenderer* under = shadow.get()) {
        // Held as a Ref and tested when the fade ends, 1.5 s later, in case the object has gone by
        // then.
        engine::Ref<engine::GameObject> object(under->gameObject());
        engine::tween::Fade(under, 0.0f, LEAVE_TIME).OnComplete([object] {
            if (engine::GameObject* gone = object.get()) gone->SetActive(false);
        });
    }
    Room::PlaySound("Success");
    Room::PlaySound("Wind");
    engine::tween::LocalMoveY(transform(), LEAVE_HEIGHT, LEAVE_TIME)
        .SetEase(engine::Ease::InBack, LEAVE_OVERSHOOT)
        .OnComplete([] { Room::Open(); });
}
