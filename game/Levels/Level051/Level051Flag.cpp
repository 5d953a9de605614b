/*
 * Changes a flag to its next pattern on a tap: the cloth fades out, TurnOver swaps the picture
 * while it is invisible, and the cloth fades in again. The locked flag spans both fades, so
 * further taps are ignored and Correct answers false until the end. The settle step must unlock
 * before it calls the line's Check, or this flag would still count as wrong and its last turn
 * could not solve the line.
 */
#include "game/Levels/Level051/Level051Flag.h"

#include "engine/render/RenderTweens.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level051/Level051Controller.h"

KH_REGISTER(Level051Flag) {
    type.Field("sprites", &Level051Flag::sprites);
    type.Field("currentIndex", &Level051Flag::currentIndex);
    type.Field("requiredName", &Level051Flag::requiredName);
    type.Field("renderer", &Level051Flag::renderer);
    type.Field("locked", &Level051Flag::locked);
    type.Field("controller", &Level051Flag::controller);
}

int Level051Flag::NextIndex(int index, int count) {
    if (count <= 0) return 0;
    const int next = index + 1;
    // With three pictures the index runs 0, 1, 2 and back to 0; a negative one such as -5 also
    // lands on 0.
    return next >= count || next < 0 ? 0 : next;
}

void Level051Flag::Start() {
    ShowPicture();
    locked = false;
}

void Level051Flag::ShowPicture() {
    engine::SpriteRenderer* cloth = Room::Required(*this, renderer, "renderer");
    // With an index out of range the cloth keeps the picture it had.
    if (!cloth || currentIndex < 0 || currentIndex >= static_cast<int>(sprites.size())) return;
    cloth->sprite = sprites[currentIndex];
}

bool Level051Flag::Correct() const {
    // A flag still changing is not judged by the pattern it is about to leave.
    if (locked || currentIndex < 0 || currentIndex >= static_cast<int>(sprites.size())) return false;
    const std::shared_ptr<engine::Sprite>& shown = sprites[currentIndex];
    return shown && shown->name() == requiredName;
}

void Level051Flag::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    engine::SpriteRenderer* cloth = Room::Required(*this, renderer, "renderer");
    if (!cloth) return;
    Room::PlaySound("Cloth");
    locked = true;
    engine::Ref<Level051Flag> self(this);
    engine::tween::Fade(cloth, 0, FADE_TIME).OnComplete([self] {
        if (self) self->TurnOver();
    });
    Room::AdvanceHelp(HELP_DELAY);
}

void Level051Flag::TurnOver() {
    currentIndex = NextIndex(currentIndex, static_cast<int>(sprites.size()));
    ShowPicture();
    engine::SpriteRenderer* cloth = renderer.get();
    engine::Ref<Level051Flag> self(this);
    auto settle = [self] {
        if (!self) return;
        self->locked = false;
        if (Level051Controller* line = Room::Required(*self, self->controller, "controller"))
            line->Check();
    };
    // With the renderer gone there is no fade to wait for, and without settling here the flag
    // would stay locked.
    if (!cloth) {
        settle();
        return;
    }
    engine::tween::Fade(cloth, 1, FADE_TIME).OnComplete(settle);
}
