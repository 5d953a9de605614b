/*
 * Handles taps on one cell and draws its state. A tap marks the cell selected and shrinks the
 * ball, and the end of the shrink hands the cell to the controller's SelectCell. The controller
 * answers through Deselect once a pair is complete, and through Mark when it checks the square.
 */
#include "game/Levels/Level020/Level020Cell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level020/Level020Controller.h"

KH_REGISTER(Level020Cell) {
    type.Field("ball", &Level020Cell::ball);
    type.Field("ok", &Level020Cell::ok);
    type.Field("controller", &Level020Cell::controller);
    type.Field("selected", &Level020Cell::selected);
}

// Fills in just the references not already set, going by child order.
void Level020Cell::Awake() {
    const auto& children = transform()->children();
    if (!ball && !children.empty())
        ball = engine::Ref<engine::SpriteRenderer>(
            children[0]->GetComponent<engine::SpriteRenderer>());
    if (!ok && children.size() > 1) ok = engine::Ref<engine::GameObject>(children[1]->gameObject());
}

void Level020Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level020Controller* square = Room::Required(*this, controller, "controller");
    // `selected` stays true from the tap until Deselect, so a second tap cannot pair a cell with
    // itself.
    if (selected || !square || square->Solved()) return;
    selected = true;
    Room::PlaySound("Button");
    Room::AdvanceHelp(HELP_DELAY);
    engine::SpriteRenderer* picture = Room::Required(*this, ball, "ball");
    if (!picture) return;
    engine::Ref<Level020Cell> self(this);
    engine::tween::Scale(picture->transform(), engine::Vec3{CHOSEN_SCALE, CHOSEN_SCALE, 1},
                         SCALE_TIME)
        .OnComplete([self] {
            if (!self) return;
            if (Level020Controller* c = self->controller.get()) c->SelectCell(self.get());
        });
}

void Level020Cell::Deselect() {
    if (engine::SpriteRenderer* picture = ball.get())
        engine::tween::Scale(picture->transform(), engine::Vec3{1, 1, 1}, SCALE_TIME);
    selected = false;
}

void Level020Cell::Mark(bool correct) {
    // An incorrect cell fades back to full alpha, which undoes an earlier mark.
    if (engine::SpriteRenderer* picture = ball.get())
        engine::tween::Fade(picture, correct ? Level020Controller::MARKED_ALPHA : 1,
                            Level020Controller::MARK_TIME);
    Room::SetActive(ok.get(), correct);
}
