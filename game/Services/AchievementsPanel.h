// The achievements panel, opened from the main menu over the dark cover: it slides in, shows
// every artefact's progress as stored, and slides away on its close button.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class AchievementsPanel : public engine::Behaviour {
    KH_COMPONENT(AchievementsPanel, engine::Behaviour)

public:
    static constexpr float SHOWN_Y = 100;
    static constexpr float HIDDEN_Y = 800;
    static constexpr float SLIDE = 0.5f;

    static AchievementsPanel* Instance() { return _instance.get(); }

    engine::Ref<engine::Transform> panel;  // slides; switched off while hidden

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }

protected:
    void Awake() override;

private:
    static engine::Ref<AchievementsPanel> _instance;
    bool _shown = false;
};
