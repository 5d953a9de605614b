/*
 * Opens and closes the achievements panel by sliding one transform, with _shown deciding whether a
 * call to Show or Hide has an effect. Show activates the panel's object, syncs the
 * AchievementController entries beneath it and slides it in. Hide slides it out and deactivates it
 * only when that slide completes.
 */
#include "game/Services/AchievementsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Services/AchievementController.h"
#include "game/UI/PanelSlide.h"

KH_REGISTER(AchievementsPanel) {
    type.Field("panel", &AchievementsPanel::panel);
    type.Method("Show", &AchievementsPanel::Show);
    type.Method("Hide", &AchievementsPanel::Hide);
}

engine::Ref<AchievementsPanel> AchievementsPanel::_instance;

namespace {
engine::Tween SlideTo(engine::Transform* t, float y) {
    return SlidePanelTo(t, y, AchievementsPanel::SLIDE);
}

void Tap() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Tap");
}
}  // namespace

void AchievementsPanel::Awake() {
    // The first instance to wake takes the slot; a later one leaves it alone while it is set.
    if (!_instance) _instance = this;
    if (panel)
        panel->gameObject()->SetActive(false);
    else
        engine::Log::WarningOnce("AchievementsPanel " + transform()->path() + ": panel is not set");
}

void AchievementsPanel::Show() {
    if (_shown || !panel) return;
    _shown = true;
    Tap();
    // A Hide may still be sliding the panel out, and its completion would switch off the panel
    // just reopened.
    engine::KillTweens(panel.get());
    panel->gameObject()->SetActive(true);
    for (AchievementController* entry :
         panel->gameObject()->GetComponentsInChildren<AchievementController>(true))
        entry->Sync();
    if (GameManager* game = GameManager::Instance()) game->ShowHover();
    SlideTo(panel.get(), SHOWN_Y);
}

void AchievementsPanel::Hide() {
    if (!_shown || !panel) return;
    _shown = false;
    Tap();
    if (GameManager* game = GameManager::Instance()) game->HideHover();
    engine::KillTweens(panel.get());
    // The completion runs after Hide has returned, so it holds its own reference and tests it in
    // case the object is gone by then.
    engine::Ref<engine::GameObject> object = panel->gameObject();
    SlideTo(panel.get(), HIDDEN_Y).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}
