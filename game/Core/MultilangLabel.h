// A text widget that shows the text of one localization key and relabels itself when the player
// switches the language.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class TextCatalog;
}  // namespace engine

class MultilangLabel : public engine::Behaviour {
    KH_COMPONENT(MultilangLabel, engine::Behaviour)

public:
    engine::TextCatalog* languageManager = nullptr;  // taken when the label first becomes active
    engine::Ref<engine::Text> _label;
    std::string translationKey;

    void OnLanguageChanged();

protected:
    void Start() override;
};
