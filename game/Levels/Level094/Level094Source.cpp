#include "game/Levels/Level094/Level094Source.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level094/Level094Controller.h"
#include "game/Levels/Level094/Level094Receiver.h"

KH_REGISTER(Level094Source) {
    type.Field("_direction", &Level094Source::_direction);
    type.Field("_source", &Level094Source::_source);
    type.Field("_laser", &Level094Source::_laser);
    type.Field("_controller", &Level094Source::_controller);
}

void Level094Source::Reset() {
    if (engine::SpriteRenderer* beam = _laser.get()) beam->SetEnabled(false);
}

void Level094Source::UpdateRay() {
    const engine::Transform* start = Room::Required(*this, _source, "_source");
    Level094Controller* panel = Room::Required(*this, _controller, "_controller");
    if (!start || !panel) return;
    const engine::Vec3 from = start->position();
    const engine::Vec2 origin{from.x, from.y};
    const int mask = engine::LayerMask::GetMask(scene(), {BEAM_LAYER});
    const engine::RaycastHit2D hit =
        scene().System<engine::Physics2D>().Raycast(origin, _direction, RANGE, mask);
    if (!hit) return;

    engine::GameObject* met = hit.collider->gameObject();
    if (auto* mirror = met->GetComponent<Level094Receiver>()) {
        // The light goes on through the mirror's outlets before this beam is drawn; a mirror
        // already lit in this trace sends nothing more, so beams between mirrors cannot loop.
        if (panel->LightMirror(mirror)) mirror->Hit();
    } else if (met->name.find(TARGET_NAME) != std::string::npos) {
        panel->ActivateReceiver(met);
    }

    engine::SpriteRenderer* beam = Room::Required(*this, _laser, "_laser");
    if (!beam) return;
    beam->SetEnabled(true);
    beam->SetSize({BEAM_WIDTH, hit.distance});
    engine::Transform* at = beam->transform();
    // At the start point in the plane, at the beam's own depth (behind the mirrors).
    at->SetPosition({from.x, from.y, at->position().z});
    const engine::Vec2 along = hit.point - origin;
    const float degrees = std::atan2(along.y, along.x) * 180.0f / 3.14159265f - 90.0f;
    at->SetEulerAngles({0, 0, degrees});
}
