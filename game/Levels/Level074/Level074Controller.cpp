/*
 * Turns the rings of the dial by handing figures from slot to slot, and opens the room when the
 * slots all hold their colour. Slot records change at once, while the figures glide after them.
 * The locked flag spans a slow turn: RotateCircle sets it, and Check, run when the glide ends,
 * clears it or keeps it for good.
 */
#include "game/Levels/Level074/Level074Controller.h"

#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level074/Level074Position.h"

KH_REGISTER(Level074Controller) {
    type.Field("circles", &Level074Controller::circles);
    type.Field("locked", &Level074Controller::locked);
    // RotateCircle is overloaded, so the cast picks the one-argument button version for the
    // template.
    type.Method("RotateCircle",
                static_cast<void (Level074Controller::*)(int)>(&Level074Controller::RotateCircle));
}

// The members of a ring as the template writes them.
constexpr auto LEVEL074_CONTROLLER_CIRCLE_MEMBERS =
    std::make_tuple(Member("positions", &Level074Controller::Circle::positions));

namespace engine {
void FieldCodec<Level074Controller::Circle>::Read(const nlohmann::json& j,
                                                  Level074Controller::Circle& v, ReadContext& ctx,
                                                  const std::string& p) {
    ReadRecord(j, v, ctx, p, "ring", LEVEL074_CONTROLLER_CIRCLE_MEMBERS);
}

nlohmann::json FieldCodec<Level074Controller::Circle>::Write(const Level074Controller::Circle& v) {
    return WriteRecord(v, LEVEL074_CONTROLLER_CIRCLE_MEMBERS);
}
}  // namespace engine

void Level074Controller::Start() {
    // Fast turns skip Check, so the scramble cannot open the room. It turns ring 0 twice, ring 1
    // three times and ring 2 once.
    for (int id : SCRAMBLE) RotateCircle(id, true);
}

void Level074Controller::RotateCircle(int id) {
    RotateCircle(id, false);
    Room::PlaySound("Flip");
}

void Level074Controller::RotateCircle(int id, bool fast) {
    if (locked) return;
    std::vector<Level074Position*> ring;
    // An unknown id leaves the list empty, and missing slots are left out, so figures pass
    // straight over such a gap.
    if (id >= 0 && id < static_cast<int>(circles.size()))
        for (const engine::Ref<Level074Position>& ref : circles[static_cast<size_t>(id)].positions)
            if (Level074Position* slot = ref.get()) ring.push_back(slot);
    const size_t n = ring.size();
    // Returns before the lock is taken; nothing later would release it for a ring with nothing to
    // turn.
    if (n < 2) return;
    locked = true;
    // Each figure goes on to the next slot, the last one round to the first.
    engine::GameObject* last = ring[n - 1]->figure.get();
    const Type lastType = ring[n - 1]->currentType;
    // Runs from the end so that each slot is read before it is overwritten; only the last figure
    // needs saving. With A, B, C in slots 0 to 2, slot 2 takes B, slot 1 takes A, and slot 0 then
    // takes the saved C.
    for (size_t i = n - 1; i > 0; --i)
        ring[i]->TakeFigure(ring[i - 1]->figure.get(), ring[i - 1]->currentType);
    ring[0]->TakeFigure(last, lastType);
    if (fast) {
        for (Level074Position* slot : ring)
            if (engine::GameObject* figure = slot->figure.get()) {
                // A running glide would go on moving the figure after it has been put at the
                // slot's centre.
                engine::KillTweens(figure->transform());
                figure->transform()->SetLocalPosition({0, 0, 0});
            }
        locked = false;
        return;
    }
    // The first slot's glide ends the turn; the others end with it.
    engine::Ref<Level074Controller> self(this);
    // The unsigned index is tested before it is lowered, so the loop covers n - 1 down to 0
    // without wrapping. Slot 0's glide, the one that carries the check, is started last.
    for (size_t i = n; i-- > 0;) {
        engine::GameObject* figure = ring[i]->figure.get();
        if (!figure) continue;
        engine::Transform* at = figure->transform();
        engine::KillTweens(at);
        engine::Tween glide = engine::tween::LocalMove(at, {0, 0, 0}, TURN_TIME);
        if (i == 0)
            glide.OnComplete([self] {
                if (Level074Controller* dial = self.get()) dial->Check();
            });
    }
    // With slot 0 empty there is no glide to call Check, and the dial would stay locked; so it is
    // called directly.
    if (!ring[0]->figure) Check();
    Room::AdvanceHelp(HELP_DELAY);
}

// Compares the recorded colours, not where the figures stand, so it can be true while they still
// glide. Check waits for the glide for that reason.
bool Level074Controller::Solved() const {
    for (const Circle& circle : circles)
        for (const engine::Ref<Level074Position>& ref : circle.positions)
            if (const Level074Position* slot = ref.get(); slot && !slot->Valid()) return false;
    return true;
}

void Level074Controller::Check() {
    if (!Solved()) {
        // Ends the turn that RotateCircle locked; the buttons work again from here.
        locked = false;
        return;
    }
    // Solved: the dial stays locked, so its buttons turn nothing while it leaves.
    Room::PlaySound("Success");
    Room::PlaySound("Wind");
    engine::GameObject* dial = gameObject();
    engine::tween::Scale(transform(), 0, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([dial] {
            dial->SetActive(false);
            Room::Open();
        });
}
