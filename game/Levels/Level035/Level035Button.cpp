/*
 * Steps a button through the console's colours, redraws its lens and has the console compare all
 * the buttons. A tap updates `index` before Check reads it, and Start draws the initial value so
 * that the lens agrees with it from the beginning.
 */
#include "game/Levels/Level035/Level035Button.h"

#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level035/Level035Controller.h"

KH_REGISTER(Level035Button) {
    type.Field("index", &Level035Button::index);
    type.Field("requiredIndex", &Level035Button::requiredIndex);
    type.Field("controller", &Level035Button::controller);
    type.Field("color", &Level035Button::color);
}

int Level035Button::NextIndex(int index, int count) {
    if (count <= 0) return 0;
    const int next = index + 1;
    // With 4 colours, 2 gives 3 and 3 gives 0; an index of -5 gives -4, which is below zero and
    // also becomes 0.
    return next >= count || next < 0 ? 0 : next;
}

void Level035Button::Start() {
    ShowColor();
}

void Level035Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level035Controller* console = Room::Required(*this, controller, "controller");
    // Without a console the count is 0, which puts index back to 0.
    index = NextIndex(index, console ? static_cast<int>(console->colors.size()) : 0);
    ShowColor();
    if (console) console->Check();
    Room::PlaySound("Button");
    Room::AdvanceHelp(HELP_DELAY);
}

void Level035Button::ShowColor() {
    Level035Controller* console = Room::Required(*this, controller, "controller");
    engine::SpriteRenderer* lens = Room::Required(*this, color, "color");
    if (!console || !lens) return;
    // An index outside the list leaves the lens as it was.
    if (index >= 0 && index < static_cast<int>(console->colors.size()))
        lens->sprite = console->colors[index];
}
