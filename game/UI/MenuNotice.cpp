/*
 * Runs a notice as a chain of two fades kept in _fade: 0.3 s in, 3.5 s of waiting, 0.3 s out, then
 * the panel is switched off, 4.1 s in all.
 */
#include "game/UI/MenuNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

KH_REGISTER(MenuNotice) {
    type.Field("panel", &MenuNotice::panel);
    type.Method("Show", &MenuNotice::Show);
    type.Method("Hide", &MenuNotice::Hide);
}

void MenuNotice::Awake() {
    if (panel)
        panel->gameObject()->SetActive(false);
    else
        engine::Log::WarningOnce("MenuNotice at \"" + transform()->path() +
                                 "\": the field panel is not set; no notice is shown");
}

bool MenuNotice::Shown() const {
    return panel && panel->gameObject()->activeSelf();
}

void MenuNotice::Show() {
    engine::CanvasGroup* group = panel.get();
    if (!group) return;
    // Without this, the fade-out of an earlier notice could switch the panel off under the new
    // one.
    _fade.Kill();
    group->gameObject()->SetActive(true);
    group->alpha = 0;
    engine::Ref<MenuNotice> self = this;
    _fade = engine::tween::Fade(group, 1, FADE).OnComplete([self] {
        if (!self) return;
        // Stored in the same field, so Show and Hide can also cancel the wait and the fade-out.
        self->_fade =
            engine::tween::Fade(self->panel.get(), 0, FADE).SetDelay(SHOWN_FOR).OnComplete([self] {
                if (self && self->panel) self->panel->gameObject()->SetActive(false);
            });
    });
}

void MenuNotice::Hide() {
    _fade.Kill();
    if (panel) panel->gameObject()->SetActive(false);
}

void MenuNotice::OnPointerClick(engine::PointerEventData&) {
    Hide();
}
