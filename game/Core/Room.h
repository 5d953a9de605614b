// What every room does, one line each: open the room being played, advance the help walkthrough,
// play a sound, greet the player with a tutorial message, and ask whether this room is the one
// being played. Each is silent when the part it needs is not there (no level in the menu, no
// audio manager, no help mode), as the game is silent about such things, so a room class reads
// like its puzzle:
//
//   void Level001Button::OnPointerClick(engine::PointerEventData&) {
//       Room::AdvanceHelp();
//       Room::PlaySound("Bell");
//       Room::Open();
//   }
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class Entity;
class LevelController;

namespace Room {

// The level being played, or null (the menu, or between two levels).
LevelController* Current();
// Whether room `id` is the one being played. A room component that is reused in a later room
// asks before showing its own room's tutorial.
bool IsPlaying(int id);

// Opens the room being played: the door fades and the level completes. A room opens once.
void Open();
// A solved puzzle panel leaves and the room opens: "Spell" now; after PANEL_LEAVE_DELAY the
// panel slides to local x = PANEL_AWAY_X over PANEL_LEAVE_TIME (ease-in-back) with "Wind" as it
// starts; at its end the panel is switched off, "Success" plays and the room opens.
inline constexpr float PANEL_LEAVE_DELAY = 1;
inline constexpr float PANEL_LEAVE_TIME = 1;
inline constexpr float PANEL_AWAY_X = 10;
void PanelLeaves(engine::GameObject& panel);
// Shakes the room being played for `duration` seconds, `power` world units at most (a wrong
// answer); it comes back to rest where it was.
void Shake(float duration, float power);

// The help walkthrough moves to its next frame after `delay` seconds; nothing outside help mode.
void AdvanceHelp(float delay = 0);

// Plays a sound effect by clip name on the audio manager's pool. Returns the lent source (a room
// that keeps it loops it, sets its volume, and stops it with its object), or null when there is
// no such clip or every source is busy.
engine::AudioSource* PlaySound(const std::string& name);

// Shows the tutorial message of `key`; once the player dismisses it, the message of `next` when
// one is given. Silent in help mode.
void ShowTutorial(const std::string& key, const std::string& next = {});
// The same with a step of the room's own once the message is dismissed.
void ShowTutorial(const std::string& key, std::function<void()> onDismissed);

// The item in the selected slot of the inventory bar, or null (nothing selected, no bar).
Entity* SelectedItem();

// Switches an object the template gives on or off; nothing when the template gives none.
void SetActive(engine::GameObject* object, bool active);

// The object or component a template field names, or null with one warning naming the room
// object and the field, for fields a room cannot do without:
//   if (auto* opened = Room::Required(*this, openedBox, "openedBox")) opened->SetActive(true);
template <class T>
T* Required(const engine::Component& owner, const engine::Ref<T>& field, std::string_view name) {
    if (T* target = field.get()) return target;
    engine::Log::WarningOnce(owner.transform()->path() + ": " + owner.type().name + " has no " +
                             std::string(name));
    return nullptr;
}

}  // namespace Room
