// The dark overlay behind dialogs: a tap on it closes the dialog in front, once that dialog has
// finished sliding in (its animator has reached "PauseDialogShow").
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class BlackHoverController : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(BlackHoverController, engine::Behaviour)

public:
    // The state every dialog's animator is in once it has come in.
    static constexpr const char* SHOWN_STATE = "PauseDialogShow";

    engine::Ref<engine::GameObject> pauseDialog;
    engine::Ref<engine::GameObject> helpDialog;
    engine::Ref<engine::GameObject> achievementDialog;  // not closed by a tap
    engine::Ref<engine::GameObject> rateDialog;
    engine::Ref<engine::GameObject> lastLevelDialog;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // What a tap does: closes the first dialog (pause, help, rate, last level) that is shown.
    void OnTap();

private:
    static bool IsShown(const engine::GameObject* dialog);
};
