// The hint character of the interface: a picture with a speech balloon that some rooms use to
// greet the player with a hint. Off except between Show and the end of Hide.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Master : public engine::Behaviour {
    KH_COMPONENT(Master, engine::Behaviour)

public:
    static Master* Instance() { return _instance.get(); }

    engine::Ref<engine::Text> helpLabel;
    engine::Ref<engine::Image> balloonImage;
    engine::Ref<engine::Image> viewImage;
    // The colours set in the scene, taken when the character is created; Show restores them.
    engine::Color defaultTextColor;
    engine::Color defaultViewColor;
    engine::Color defaultBallonColor;

    // Shows the character with the text of the key; while shown it just replaces the text.
    void Show(const std::string& helpID);
    // Fades the balloon, picture and text out over 1 s, then switches the character off.
    void Hide();

protected:
    void Awake() override;

private:
    static engine::Ref<Master> _instance;
};
