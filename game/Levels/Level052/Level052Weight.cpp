/*
 * Moves a weight one step per tap and keeps its chain stretched to the beam. A tap changes
 * heightIndex at once while a tween carries the transform there; the tween's completion clears
 * locked and asks the controller to check. LateUpdate measures the chain from wherever the weight
 * is in that frame, so it follows steps and hoist alike.
 */
#include "game/Levels/Level052/Level052Weight.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level052/Level052Controller.h"

KH_REGISTER(Level052Weight) {
    type.Field("heightIndex", &Level052Weight::heightIndex);
    type.Field("deltaHeight", &Level052Weight::deltaHeight);
    type.Field("topHeight", &Level052Weight::topHeight);
    type.Field("locked", &Level052Weight::locked);
    type.Field("requiredIndex", &Level052Weight::requiredIndex);
    type.Field("controller", &Level052Weight::controller);
    type.Field("chain", &Level052Weight::chain);
    type.Field("chainTop", &Level052Weight::chainTop);
    type.Method("Hide", &Level052Weight::Hide);
}

int Level052Weight::NextIndex(int index) {
    // With six steps, 5 gives 6 and wraps to 0; -3 gives -2, which is below the range and also
    // becomes 0.
    const int next = index + 1;
    return next >= STEPS || next < 0 ? 0 : next;
}

void Level052Weight::Start() {
    // No move is under way at the start, and a flag left set would refuse every tap.
    locked = false;
}

void Level052Weight::LateUpdate() {
    // The chain reaches up from the ring to the beam and no further, at every height.
    engine::SpriteRenderer* links = chain.get();
    if (!links) return;
    const float foot = transform()->localPosition().y + links->transform()->localPosition().y;
    // With the default heights and links at offset 0, step 2 puts the foot at 2.5 and the chain is
    // 4.5 - 2.5 = 2 long. A foot above chainTop gives 0 instead of a negative length.
    links->SetSize({links->size().x, std::max(0.0f, chainTop - foot)});
}

void Level052Weight::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    Room::PlaySound("Creak");
    locked = true;
    heightIndex = NextIndex(heightIndex);
    engine::Ref<Level052Weight> self(this);
    engine::tween::LocalMoveY(transform(), HeightOf(heightIndex), MOVE_TIME).OnComplete([self] {
        if (!self) return;
        self->locked = false;
        if (Level052Controller* beam = Room::Required(*self, self->controller, "controller"))
            beam->Check();
    });
    Room::AdvanceHelp(HELP_DELAY);
}

void Level052Weight::Hide() {
    // A step still under way gives in to the hoist rather than fighting it.
    engine::KillTweens(transform());
    // Only the transform goes up; heightIndex keeps the step that solved the room.
    engine::tween::LocalMoveY(transform(), topHeight, MOVE_TIME);
}
