#include "game/Levels/Level012/Level012String.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level012/Level012Controller.h"

KH_REGISTER(Level012String) {
    type.Field("id", &Level012String::id);
    type.Field("controller", &Level012String::controller);
    type.Field("renderer2d", &Level012String::renderer2d);
    type.Field("collider2d", &Level012String::collider2d);
}

void Level012String::Awake() {
    renderer2d = GetComponent<engine::SpriteRenderer>();
    collider2d = GetComponent<engine::Collider2D>();
}

void Level012String::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level012Controller* box = Room::Required(*this, controller, "controller");
    if (!box || box->locked()) return;
    if (!box->ExecuteString(this)) return;
    Room::AdvanceHelp();
    Play();
}

void Level012String::Play() {
    // The ringing glow widens the string's collider with it: off while it rings, so a ringing
    // string never catches a touch meant for its neighbour.
    if (engine::Collider2D* collider = collider2d.get()) collider->SetEnabled(false);
    Room::PlaySound("String");
    // A string played again while it still rings starts its ring afresh.
    engine::KillTweens(gameObject());
    engine::Transform* t = transform();
    engine::tween::ScaleX(t, 3, SWELL_TIME);
    engine::SpriteRenderer* glow = renderer2d.get();
    if (glow) engine::tween::Fade(glow, 0.5f, SWELL_TIME);
    engine::Ref<Level012String> self(this);
    engine::tween::ScaleX(t, 0.5f, RING_TIME).SetDelay(SWELL_TIME).OnComplete([self] {
        if (!self) return;
        if (engine::Collider2D* collider = self->collider2d.get()) collider->SetEnabled(true);
    });
    if (glow) engine::tween::Fade(glow, 0, RING_TIME).SetDelay(SWELL_TIME);
}
