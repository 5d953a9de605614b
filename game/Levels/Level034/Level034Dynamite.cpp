/*
 * Carries out the blast in one call and leaves the ending to a tween: the door's sprite is
 * swapped, this object switched off and the room's transform shaken. The tween's callback then
 * opens the room through the controller that was current at the blast.
 */
#include "game/Levels/Level034/Level034Dynamite.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/LevelController.h"
#include "game/Core/Room.h"

KH_REGISTER(Level034Dynamite) {
    type.Field("door", &Level034Dynamite::door);
    type.Field("brokenSprite", &Level034Dynamite::brokenSprite);
}

void Level034Dynamite::OnEntityUsed() {
    if (engine::SpriteRenderer* picture = Room::Required(*this, door, "door")) {
        if (brokenSprite)
            picture->sprite = brokenSprite;
        else
            engine::Log::WarningOnce(transform()->path() +
                                     ": Level034Dynamite has no brokenSprite");
    }
    // The function runs on after this. The shake belongs to the room's transform and its callback
    // captures nothing of this object.
    gameObject()->SetActive(false);
    Room::PlaySound("Explosion");
    if (LevelController* level = Room::Current()) {
        // The blast shakes the whole room; the door opens once the room is still again.
        engine::Transform* room = level->transform();
        engine::Ref<LevelController> opened(level);
        engine::tween::ShakePosition(room, SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                     SHAKE_RANDOMNESS, false)
            .OnComplete([opened, room] {
                // room is a bare pointer to the controller's transform, so it is touched only
                // after this test.
                if (!opened) return;
                // Clears whatever offset the shake ended on.
                room->SetLocalPosition({0, 0, 0});
                opened->OpenRoom();
            });
    }
    Room::AdvanceHelp();
}
