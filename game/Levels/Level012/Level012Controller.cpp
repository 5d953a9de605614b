/*
 * Plays a melody and checks the player's repeat of it. PlaySequence locks the controller and
 * starts one routine per note; the last routine unlocks it. The strings then hand themselves to
 * ExecuteString, which advances currentStringIndex on a match, resets it on a mismatch and opens
 * the room when the melody is complete.
 */
#include "game/Levels/Level012/Level012Controller.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/Core/Room.h"
#include "game/Levels/Level012/Level012String.h"

KH_REGISTER(Level012Controller) {
    type.Field("strings", &Level012Controller::strings);
    type.Field("sequence", &Level012Controller::sequence);
    type.Field("currentStringIndex", &Level012Controller::currentStringIndex);
    type.Field("onSprite", &Level012Controller::onSprite);
    type.Field("offSprite", &Level012Controller::offSprite);
    type.Field("renderer2d", &Level012Controller::renderer2d);
    type.Property<bool>("locked", &Level012Controller::locked, &Level012Controller::SetLocked);
    type.Method("PlaySequence", &Level012Controller::PlaySequence);
}

void Level012Controller::Awake() {
    renderer2d = GetComponent<engine::SpriteRenderer>();
}

void Level012Controller::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    PlaySequence();
}

void Level012Controller::PlaySequence() {
    if (_locked) return;
    _locked = true;
    // Playing the melody again drops a half-finished entry.
    currentStringIndex = 0;
    ShowSprite(onSprite);
    const int length = static_cast<int>(sequence.size());
    // The routines all start now and each waits out its own offset: with three notes they sound at
    // 0, 1 and 2 s, and the lock is released as the third begins.
    for (int k = 0; k < length; ++k) StartRoutine(PlayNote(k, k == length - 1));
    // A melody with no notes (none in the template) has nothing to wait for.
    if (length == 0) {
        engine::Log::WarningOnce(transform()->path() + ": Level012Controller has no melody");
        _locked = false;
        ShowSprite(offSprite);
    }
}

engine::Routine Level012Controller::PlayNote(int k, bool last) {
    co_await engine::Seconds(NOTE_STEP * static_cast<float>(k));
    if (Level012String* string = sequence[k].get()) string->Play();
    // Once solved, the lock must stay on, so the last note leaves it alone.
    if (last && !_solved) {
        _locked = false;
        ShowSprite(offSprite);
    }
}

bool Level012Controller::ExecuteString(Level012String* musicString) {
    const int length = static_cast<int>(sequence.size());
    // The length test comes first, so an empty melody or a finished entry never reads past the
    // end.
    if (currentStringIndex < length && musicString == sequence[currentStringIndex].get()) {
        if (++currentStringIndex == length) {
            _locked = true;
            _solved = true;
            Room::Open();
        }
        return true;
    }
    // The wrong string is not retried as a first note: for a melody A, B, plucking A, A leaves the
    // index at 0, not 1.
    currentStringIndex = 0;
    Room::Shake(SHAKE_TIME, SHAKE_POWER);
    Room::PlaySound("Error");
    return false;
}

void Level012Controller::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* picture = renderer2d.get(); picture && sprite)
        picture->sprite = sprite;
}
