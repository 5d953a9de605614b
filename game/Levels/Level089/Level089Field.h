// Room 089: the panel of sign buttons that slides in over the door. Each button steps through the
// same row of signs; with every button on the sign the plaque above the door gives it, the panel
// slides away and the door opens. The player may close the panel and bring it back: the buttons
// keep what they show.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level089Cell;

class Level089Field : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level089Field, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 89;
    static constexpr float SLIDE_TIME = 1;
    static constexpr float HIDDEN_X = 5;  // local x of the panel out of sight
    static constexpr float SHOW_HELP_DELAY = 1.5f;
    static constexpr float SOLVED_WAIT = 1;
    static constexpr float HIDDEN_WAIT = 1;

    std::vector<std::shared_ptr<engine::Sprite>> _icons;  // the signs, in the order they come
    std::vector<engine::Ref<Level089Cell>> _cells;
    engine::Ref<engine::Collider2D> _buttonCollider;      // the wall box that shows the panel
    engine::Ref<engine::SpriteRenderer> _buttonRenderer;  // its light, on once solved
    bool _completed = false;

    // Bound to the wall box: the panel slides in (once solved, only the walkthrough moves on).
    void Show();
    // Bound to the panel's close button: the panel slides out and is put away.
    void Hide();
    // The panel slides out; the wall box takes taps again once it is gone.
    void Hide(bool turnoff);
    std::shared_ptr<engine::Sprite> GetIconByIndex(int index) const;
    int GetIconsCount() const { return static_cast<int>(_icons.size()); }
    // Every button on its sign: the panel leaves and the room opens.
    void Check();

private:
    engine::Routine Opening();
};
