// A short notice over the main menu (a level that could not be opened): it fades in, stays a few
// seconds and fades out; a tap on it closes it at once. Its text is a self-translating label, so
// it reads right in either language, also after a switch while it is up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

class MenuNotice : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(MenuNotice, engine::Behaviour)

public:
    static constexpr float FADE = 0.3f;
    static constexpr float SHOWN_FOR = 3.5f;  // seconds fully shown, enough to read two lines

    engine::Ref<engine::CanvasGroup> panel;  // switched off while no notice is up

    void Show();
    void Hide();
    bool Shown() const;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Tween _fade;
};
