// The root of every level: its number, its door and walkthrough, opening the room when the
// puzzle is solved, and the shake that rooms play on a wrong answer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Help/HelpRecord.h"

namespace engine {
class SpriteRenderer;
class Template;
}  // namespace engine

class LevelController : public engine::Behaviour {
    KH_COMPONENT(LevelController, engine::Behaviour)

public:
    // Set by the loading routine right after the level is built, never by the template.
    int id = 0;
    bool roomOpened = false;
    double _startTime = 0;  // unscaled seconds at the level's first frame
    // The door picture that fades away when the room opens; a level may have none.
    engine::Ref<engine::SpriteRenderer> door;
    bool helpAvailable = false;
    std::vector<HelpRecord> help;  // kept with the template; the walkthrough is helpController
    // The walkthrough of this level; its presence decides whether help mode can start.
    std::shared_ptr<engine::Template> helpController;

    // Opens the door and finishes the level; a room opens once, later calls are ignored.
    void OpenRoom();
    // Shakes the whole level for `duration` seconds, `power` world units at most, and leaves it
    // back at local (0, 0, 0).
    void Shake(float duration, float power);

    int GetID() const { return id; }
    bool isRoomOpened() const { return roomOpened; }
    // The door has opened and is still fading: the level is not yet recorded as completed.
    bool CompletionPending() const { return roomOpened && !_completed; }
    // The player leaves while the door fades: the level is recorded as completed now, without
    // the celebration, which would play over the leaving. Nothing when no completion is pending.
    void CompleteOnLeave();
    // Whole seconds since the level started, a half going to the even neighbour.
    int Duration() const;

protected:
    void Start() override;

private:
    void SetRoomOpened();

    bool _completed = false;  // recorded as completed, by the door's fade or on leaving
};
