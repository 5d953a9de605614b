// The privacy consent dialog: asks for the player's agreement on the first start, and once more
// after a newer policy has been found; advertising starts only once the player has agreed.
// It also starts the background check for a newer policy.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/Services/PrivacySync.h"

namespace engine {
class GameObject;
class PrefsStore;
class Text;
class Transform;
}  // namespace engine

class PrivacyPolicyDialogController : public engine::Behaviour {
    KH_COMPONENT(PrivacyPolicyDialogController, engine::Behaviour)

public:
    static constexpr std::string_view PREFERENCES_KEY = "PrivacyPolicy.UserAgree";
    static constexpr std::string_view PREFERENCES_UPDATED_KEY = "PrivacyPolicy.Updated";
    // Where the panel rests when shown and where it goes when hidden (local height).
    static constexpr float SHOWN_Y = 0;
    static constexpr float HIDDEN_Y = 800;
    static constexpr float SLIDE = 0.5f;

    std::function<void()> _callbackHandler = [] {};
    engine::Ref<engine::Text> _text;  // the policy
    engine::Ref<engine::GameObject> _tabLocalPolicy;
    engine::Ref<engine::GameObject> _tabUpdatedNotification;
    engine::Ref<PrivacySync> _privacySync;
    engine::Ref<engine::Transform> _transform;  // the panel

    // Runs `callbackHandler` at once when the player has agreed to the current policy, else
    // when the player agrees in the dialog shown now.
    void RequestUserAgreement(std::function<void()> callbackHandler);
    // The agree button (on either page).
    void Agree();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartCheck();
    void OnSyncResponse(PrivacySync::ResponseCode code);
    void Show(bool updatedPage);
    engine::PrefsStore& Prefs() const;
};
