/*
 * Shows one sprite at a time on a screen that fades between them. A tap with the target item
 * selected runs UseEntity, which fades the screen out, steps the index and calls Activate; that
 * sets the sprite and fades it in. The collider is off from the use until the fade-in ends, so the
 * index moves one step per use.
 */
#include "game/Levels/Level056/Level056Tip.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level056Tip) {
    type.Field("sprites", &Level056Tip::sprites);
    type.Field("renderer", &Level056Tip::renderer);
    type.Field("_currentIndex", &Level056Tip::_currentIndex);
    type.Field("collider", &Level056Tip::collider);
    type.Field("targetEntity", &Level056Tip::targetEntity);
}

void Level056Tip::Activate() {
    engine::SpriteRenderer* screen = Room::Required(*this, renderer, "renderer");
    if (!screen) return;
    // An index outside the list or an empty entry leaves the old sprite, and the screen still
    // fades in.
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(sprites.size()) &&
        sprites[_currentIndex])
        screen->sprite = sprites[_currentIndex];
    engine::Ref<engine::BoxCollider2D> taps = collider;
    engine::tween::Fade(screen, 1, FADE_TIME).OnComplete([taps] {
        if (engine::BoxCollider2D* c = taps.get()) c->SetEnabled(true);
    });
}

void Level056Tip::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // An unset target is refused first, so it can never match a null selection.
    if (!targetEntity || Room::SelectedItem() != targetEntity.get()) return;
    UseEntity();
}

void Level056Tip::UseEntity() {
    if (engine::BoxCollider2D* c = collider.get()) c->SetEnabled(false);
    Room::PlaySound("Pip");
    engine::SpriteRenderer* screen = Room::Required(*this, renderer, "renderer");
    if (screen) {
        // The fade may outlast this component, so the callback holds a Ref and checks it before
        // touching any member.
        engine::Ref<Level056Tip> self(this);
        engine::tween::Fade(screen, 0, FADE_TIME).OnComplete([self] {
            Level056Tip* tip = self.get();
            if (!tip) return;
            const int count = static_cast<int>(tip->sprites.size());
            // With three sprites, index 2 goes to (2 + 1) % 3 = 0; an empty list gives 0 without a
            // modulo by zero.
            tip->_currentIndex = count > 0 ? (tip->_currentIndex + 1) % count : 0;
            tip->Activate();
        });
    }
    Room::AdvanceHelp(HELP_DELAY);
}
