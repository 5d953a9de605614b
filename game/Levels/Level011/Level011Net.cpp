/*
 * Turns time spent dragging into progress and opens the room when there is enough. Start collects
 * the child sprites and arms the object; each drag with the target item selected adds to progress
 * until Clear fades the parts. The end of the first part's fade hides the object and opens the
 * room.
 */
#include "game/Levels/Level011/Level011Net.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level011Net) {
    type.Field("targetEntity", &Level011Net::targetEntity);
    type.Field("progress", &Level011Net::progress);
    type.Field("speed", &Level011Net::speed);
    type.Field("active", &Level011Net::active);
}

void Level011Net::Start() {
    active = true;
    netParts.clear();
    for (engine::Transform* child : transform()->children())
        if (auto* part = child->gameObject()->GetComponent<engine::SpriteRenderer>())
            netParts.emplace_back(part);
}

void Level011Net::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Cleaning");
}

bool Level011Net::SweepingWithTarget() const {
    // The first test keeps an unset target from matching a null selection.
    return targetEntity && Room::SelectedItem() == targetEntity.get();
}

void Level011Net::OnDrag(engine::PointerEventData& /*eventData*/) {
    if (!active || !SweepingWithTarget()) return;
    // At speed 3 and a frame of 1/60 s, each drag event adds 0.05, so about 20 events reach 1.
    progress += speed * scene().time().deltaTime();
    if (progress >= 1) Clear();
}

void Level011Net::Clear() {
    // Cleared before the fades start, so further drag events return early and Clear runs once.
    active = false;
    engine::Ref<Level011Net> self(this);
    for (size_t k = 0; k < netParts.size(); ++k) {
        engine::SpriteRenderer* part = netParts[k].get();
        if (!part) continue;
        engine::Tween fade = engine::tween::Fade(part, 0, FADE_TIME);
        // The fades all last FADE_TIME, so one callback is enough and the room opens once.
        if (k == 0)
            fade.OnComplete([self] {
                if (!self) return;
                self->gameObject()->SetActive(false);
                Room::Open();
            });
    }
    Room::AdvanceHelp();
    // A web without parts has nothing to fade: it goes at once.
    if (netParts.empty() || !netParts[0]) {
        gameObject()->SetActive(false);
        Room::Open();
    }
}
