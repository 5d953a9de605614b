/*
 * Sends a tapped part to its socket and reports it to the controller on landing. The collider is
 * switched off first, the flight then runs by tween, and picture, sound and help step are set
 * going at once without waiting for it.
 */
#include "game/Levels/Level072/Level072Part.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level072/Level072Controller.h"

KH_REGISTER(Level072Part) {
    type.Field("targetPosition", &Level072Part::targetPosition);
    type.Field("targetSprite", &Level072Part::targetSprite);
    type.Field("collider2d", &Level072Part::collider2d);
    type.Field("renderer2d", &Level072Part::renderer2d);
    type.Field("controller", &Level072Part::controller);
}

void Level072Part::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::Collider2D* collider = collider2d.get();
    // The collider's enabled flag doubles as the mark that this part is already taken; a second
    // click stops here, so one part is not counted twice.
    if (collider && !collider->enabled()) return;
    if (collider) collider->SetEnabled(false);
    // Counted only once it sits in its socket, so the puzzle never comes before the last part.
    engine::Ref<Level072Controller> counter = controller;
    engine::tween::LocalMove(transform(), targetPosition, FLIGHT_TIME)
        .SetEase(engine::Ease::InExpo)
        .OnComplete([counter] {
            if (Level072Controller* puzzle = counter.get()) puzzle->PlaceElement();
        });
    // The picture changes at take-off, while the part is still flying.
    if (targetSprite)
        if (engine::SpriteRenderer* picture = renderer2d.get()) picture->sprite = targetSprite;
    Room::PlaySound("WindShort");
    Room::AdvanceHelp(FLIGHT_TIME);
}
