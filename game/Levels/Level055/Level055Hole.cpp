#include "game/Levels/Level055/Level055Hole.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Level055Hole) {
    type.Field("handleRenderer", &Level055Hole::handleRenderer);
    type.Field("handleCollider", &Level055Hole::handleCollider);
}

void Level055Hole::OnEntityUsed() {
    Room::PlaySound("Button");
    // The key is in: from now on a touch here is a touch on the crank in front.
    if (auto* own = GetComponent<engine::BoxCollider2D>()) own->SetEnabled(false);
    engine::Ref<engine::BoxCollider2D> crank = handleCollider;
    if (engine::SpriteRenderer* handle = Room::Required(*this, handleRenderer, "handleRenderer"))
        engine::tween::Fade(handle, 1, SHOW_TIME).OnComplete([crank] {
            if (engine::BoxCollider2D* collider = crank.get()) collider->SetEnabled(true);
        });
    Room::AdvanceHelp(HELP_DELAY);
}
