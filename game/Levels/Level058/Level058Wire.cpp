/*
 * Takes the gap through its stages by switching colliders. Picking up the coil turns on this
 * object's own collider; using the wire turns that off and fades the new piece in, and the end of
 * the fade turns on the colliders of the two joints.
 */
#include "game/Levels/Level058/Level058Wire.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level058Wire) {
    type.Field("wireEntity", &Level058Wire::wireEntity);
    type.Field("isoLeftCollider", &Level058Wire::isoLeftCollider);
    type.Field("isoRightCollider", &Level058Wire::isoRightCollider);
}

void Level058Wire::OnStart() {
    Entity* coil = Room::Required(*this, wireEntity, "wireEntity");
    if (!coil) return;
    engine::Ref<Level058Wire> self(this);
    coil->SetOnPushAction([self] {
        if (!self) return;
        if (auto* collider = self->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    });
}

void Level058Wire::OnEntityUsed() {
    Room::PlaySound("Electricity");
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::Ref<engine::Collider2D> left = isoLeftCollider;
    engine::Ref<engine::Collider2D> right = isoRightCollider;
    // Holds references to the joints' colliders, not to this object. The same action serves as the
    // fade's completion or, with no sprite to fade, is called directly.
    auto bareJoints = [left, right] {
        if (engine::Collider2D* joint = left.get()) joint->SetEnabled(true);
        if (engine::Collider2D* joint = right.get()) joint->SetEnabled(true);
    };
    if (auto* piece = GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(piece, 1, FADE_TIME).OnComplete(bareJoints);
    else
        bareJoints();
    Room::AdvanceHelp(HELP_DELAY);
}
