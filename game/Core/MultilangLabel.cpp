/*
 * Fills a text widget from the catalog: Start finds the widget and the catalog, registers with the
 * game manager if there is one, then calls OnLanguageChanged itself, which does nothing until both
 * are set.
 */
#include "game/Core/MultilangLabel.h"

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"

KH_REGISTER(MultilangLabel) {
    type.Field("translationKey", &MultilangLabel::translationKey);
    type.Method("OnLanguageChanged", &MultilangLabel::OnLanguageChanged);
}

void MultilangLabel::Start() {
    _label = GetComponent<engine::Text>();
    languageManager = &scene().System<engine::Platform>().texts();
    if (GameManager* game = GameManager::Instance()) game->RegisterMultilanguageLabel(this);
    OnLanguageChanged();
}

void MultilangLabel::OnLanguageChanged() {
    if (!_label || !languageManager) return;
    _label->text = languageManager->Get(translationKey);
}
