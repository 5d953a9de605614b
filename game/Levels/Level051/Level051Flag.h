// Room 051: one flag on the signal line. A tap folds it away (it fades out), turns it to the next
// pattern of its list (the first again after the last) and lets it unfold (fade back in); while
// it changes it takes no taps. Once it hangs still again the line checks every flag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level051Controller;

class Level051Flag : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level051Flag, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 0.2f;   // each way: out, then back in with the new pattern
    static constexpr float HELP_DELAY = 0.5f;  // the walkthrough's next tap, once the flag is back

    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // the patterns it turns through, in order
    int currentIndex = 0;      // the pattern shown (the template gives the first)
    std::string requiredName;  // the name of the pattern that is right for this flag
    engine::Ref<engine::SpriteRenderer> renderer;  // the flag's cloth
    bool locked = false;                           // the flag is changing
    engine::Ref<Level051Controller> controller;

    // The pattern after `index` in a list of `count`: the first again after the last.
    static int NextIndex(int index, int count);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Hangs still and shows the pattern that is right for it.
    bool Correct() const;

protected:
    void Start() override;

private:
    void ShowPicture();
    void TurnOver();
};
