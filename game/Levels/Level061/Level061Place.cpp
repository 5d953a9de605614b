/*
 * Keeps one socket's state in its renderer's enabled flag: a visible mark means the socket holds a
 * ball. There is no separate flag to keep in step, so anything else that toggles the renderer also
 * changes what IsActive reports.
 */
#include "game/Levels/Level061/Level061Place.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Level061Place) {
    type.Field("_renderer", &Level061Place::_renderer);
    type.Field("_collider", &Level061Place::_collider);
}

void Level061Place::Awake() {
    // References that are already set win; the object's own components only fill the gaps.
    if (!_renderer)
        _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (!_collider) _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
}

bool Level061Place::IsActive() const {
    const engine::SpriteRenderer* mark = _renderer.get();
    return mark && mark->enabled();
}

void Level061Place::Activate() {
    if (auto* mark = Room::Required(*this, _renderer, "_renderer")) mark->SetEnabled(true);
}

void Level061Place::Deactivate() {
    if (auto* mark = Room::Required(*this, _renderer, "_renderer")) mark->SetEnabled(false);
}

bool Level061Place::Overlaps(engine::Vec3 position) const {
    const engine::Collider2D* collider = _collider.get();
    // Only x and y count, so a ball carried at another depth still hits.
    return collider && collider->OverlapPoint({position.x, position.y});
}

void Level061Place::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!IsActive()) return;
    Deactivate();
    Room::PlaySound("Pip");
    Room::AdvanceHelp();
}
