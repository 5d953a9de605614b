/*
 * Plays the light sequence on the cells and checks the player's entries against it. A tap locks
 * the button and queues the fades of all lights at once with growing delays; the end of the last
 * fade unlocks it. Level008Cell uses the same locked flag around its own flash and then passes its
 * id to EnterValue, which counts the correct ones in currentIndex.
 */
#include "game/Levels/Level008/Level008Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level008/Level008Cell.h"

KH_REGISTER(Level008Button) {
    type.Field("cells", &Level008Button::cells);
    type.Field("stateOn", &Level008Button::stateOn);
    type.Field("stateOff", &Level008Button::stateOff);
    type.Field("locked", &Level008Button::locked);
    type.Field("sequence", &Level008Button::sequence);
    type.Field("currentIndex", &Level008Button::currentIndex);
    type.Method("Lock", &Level008Button::Lock);
    type.Method("Unlock", &Level008Button::Unlock);
}

void Level008Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    Lock();
    ShowPressed(true);
    PlaySequence();
}

void Level008Button::PlaySequence() {
    const int length = static_cast<int>(sequence.size());
    // The fades outlast this call, so the callback holds a Ref and does nothing if the button is
    // gone by then.
    engine::Ref<Level008Button> self(this);
    auto release = [self] {
        if (!self) return;
        // Entry starts over after each playing; cells entered before it no longer count.
        self->currentIndex = 0;
        self->ShowPressed(false);
        self->Unlock();
    };
    engine::SpriteRenderer* last = nullptr;
    for (int k = 0; k < length; ++k) {
        const int id = sequence[k];
        engine::SpriteRenderer* light =
            id >= 0 && id < static_cast<int>(cells.size()) ? cells[id].get() : nullptr;
        if (!light) {
            engine::Log::WarningOnce(transform()->path() + ": Level008Button has no cell " +
                                     std::to_string(id) + " to light");
            // A skipped light still keeps its place in time, because the delays are reckoned from
            // k.
            continue;
        }
        // Each light fades in as the one before it starts to fade out.
        engine::tween::Fade(light, 1, FLASH_STEP).SetDelay(FLASH_STEP * k).OnStart([] {
            // Played from the tween's start, since the whole sequence is queued in one go and a
            // direct call would sound every light now.
            Room::PlaySound("Impulse");
        });
        // For k = 2 the light fades in from 1.4 s and out from 2.1 s, when k = 3 begins. The
        // default seven lights are done after 5.6 s.
        engine::Tween out =
            engine::tween::Fade(light, 0, FLASH_STEP).SetDelay(FLASH_STEP * k + FLASH_STEP);
        if (k == length - 1) {
            out.OnComplete(release);
            last = light;
        }
    }
    // A sequence without a last light to wait for (none in the template) ends at once.
    if (!last) release();
}

void Level008Button::EnterValue(int id) {
    if (sequence.empty() || currentIndex >= static_cast<int>(sequence.size())) return;
    if (id != sequence[currentIndex]) {
        // The wrong id is not tried as a new first entry: with a sequence starting 0, 2, entering
        // 0 and 0 again leaves currentIndex at 0, not at 1.
        currentIndex = 0;
        Room::Shake(1, 0.2f);
        Room::PlaySound("Error");
        return;
    }
    if (++currentIndex < static_cast<int>(sequence.size())) return;
    StopLock();
    Room::Open();
}

void Level008Button::ShowPressed(bool pressed) {
    if (engine::GameObject* on = stateOn.get()) on->SetActive(pressed);
    if (engine::GameObject* off = stateOff.get()) off->SetActive(!pressed);
}

void Level008Button::StopLock() {
    SetEnabled(false);
    // A cell's tap looks only at locked, not at whether this button is enabled, so each cell found
    // on a light's own object is disabled as well.
    for (const auto& light : cells)
        if (light)
            if (auto* cell = light->GetComponent<Level008Cell>()) cell->SetEnabled(false);
}
