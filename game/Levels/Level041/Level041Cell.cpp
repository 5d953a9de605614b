/*
 * Turns a picture's name and starting angle into a list of open sides, and keeps that list in step
 * with each quarter turn. A tap locks the piece, updates `sides` at once and starts the tween;
 * when it ends, the controller checks the board and the lock is released. The controller's trace
 * writes `sidesUsage`, which ShowCurrent reads to set the glow, so ShowCurrent has to run before
 * the usage is cleared.
 */
#include "game/Levels/Level041/Level041Cell.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level041/Level041Controller.h"

KH_REGISTER(Level041Cell) {
    type.Field("sides", &Level041Cell::sides);
    type.Field("sidesUsage", &Level041Cell::sidesUsage);
    type.Field("rotation", &Level041Cell::rotation);
    type.Field("rotationVector", &Level041Cell::rotationVector);
    type.Field("canRotate", &Level041Cell::canRotate);
    type.Field("locked", &Level041Cell::locked);
    type.Field("controller", &Level041Cell::controller);
    type.Field("contact", &Level041Cell::contact);
    type.Field("tapSound", &Level041Cell::tapSound);
    type.Field("renderer2d", &Level041Cell::renderer2d);
    type.Field("litWire", &Level041Cell::litWire);
}

std::vector<int> Level041Cell::SidesOf(const std::string& spriteName, bool& rotatable) {
    rotatable = true;
    if (spriteName == "Key") {
        rotatable = false;
        return {0, 0, 1, 1};
    }
    if (spriteName == "Element01") return {1, 1, 1, 0};
    if (spriteName == "Element02") return {0, 1, 0, 1};
    if (spriteName == "Element03") return {1, 0, 0, 1};
    if (spriteName == "Lock") return {1, 0, 0, 0};
    return {0, 0, 0, 0};
}

// A corner {1, 0, 0, 1}, open at top and left, becomes {0, 0, 1, 1}, open at bottom and left.
std::vector<int> Level041Cell::TurnSides(const std::vector<int>& s) {
    return {s[RIGHT], s[BOTTOM], s[LEFT], s[TOP]};
}

void Level041Cell::Start() {
    SetUp();
}

void Level041Cell::SetUp() {
    // Both this piece's Start and the board's call here; a second run would wipe `sidesUsage` and
    // read the sides anew.
    if (_setUp) return;
    _setUp = true;
    if (!renderer2d) renderer2d = GetComponent<engine::SpriteRenderer>();
    const engine::SpriteRenderer* picture = renderer2d.get();
    const std::string name = picture && picture->sprite ? picture->sprite->name() : std::string();
    rotationVector = {};
    sides = SidesOf(name, canRotate);
    // A piece the template sets turned starts with its sides turned as far.
    const int turns =
        ((static_cast<int>(std::lround(transform()->localEulerAngles().z / 90.0f)) % 4) + 4) % 4;
    // The angle was rounded to quarter turns and folded into 0..3, so -90 gives 3, the same as
    // 270.
    for (int t = 0; t < turns; ++t) sides = TurnSides(sides);
    rotation = turns == 0 ? 4 : turns;
    sidesUsage.assign(4, 0);
}

void Level041Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!canRotate || locked) return;
    locked = true;
    Rotate();
}

void Level041Cell::Rotate() {
    Room::PlaySound("Pip");
    // Counting 1..4 makes the turn after 3 end at 360 degrees instead of going back to 0.
    rotation = rotation >= 4 ? 1 : rotation + 1;
    rotationVector = {0, 0, 90.0f * static_cast<float>(rotation)};
    // Changed before the tween ends, so a trace started by another piece meanwhile already uses
    // the new sides.
    sides = TurnSides(sides);
    if (engine::GameObject* glow = litWire.get()) glow->SetActive(false);  // traced again after
    engine::Ref<Level041Cell> self(this);
    engine::tween::LocalRotate(transform(), rotationVector, TURN_TIME,
                               engine::tween::RotateMode::FastBeyond360)
        .OnComplete([self] {
            if (!self) return;
            if (Level041Controller* board = Room::Required(*self, self->controller, "controller"))
                board->CheckPuzzle();
            self->locked = false;
        });
    Room::AdvanceHelp(HELP_DELAY);
}

bool Level041Cell::Carries() const {
    for (int used : sidesUsage)
        if (used) return true;
    return false;
}

void Level041Cell::ShowCurrent() {
    // The fixed feed is where the power comes in: it is always live.
    if (engine::GameObject* glow = litWire.get()) glow->SetActive(Carries() || !canRotate);
}
