/*
 * Holds an on/off value and keeps it in step with an optional group. Both setters go through Set,
 * which checks the group's rule, stores the value, has the group switch its other members off and
 * then reports. Enabling joins the group and disabling leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

KH_REGISTER(Toggle) {
    // Loading uses the quiet setter, so reading a stored value does not invoke the handlers.
    type.Property<bool>("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Field("graphic", &Toggle::graphic);
    type.Field("clickMode", &Toggle::clickMode);
    type.Field("group", &Toggle::group);
    type.Method("Press", &Toggle::Press);
    type.Method("SetIsOn", &Toggle::SetIsOn);
    type.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leaves the group recorded at registration, because the public group field may have been
    // assigned since.
    if (ToggleGroup* old = _registeredIn.get()) old->Unregister(this);
    _registeredIn.reset();
    group = newGroup;
    if (newGroup && isActiveAndEnabled()) {
        newGroup->Register(this);
        _registeredIn = newGroup;
        if (_isOn) newGroup->NotifyToggleOn(this, true);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) {
        g->Register(this);
        _registeredIn = g;
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = _registeredIn.get()) g->Unregister(this);
    _registeredIn.reset();
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    ToggleGroup* g = group.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that must keep one on stays on.
    if (grouped && !value && !g->allowSwitchOff && !g->AnyTogglesOnExcept(this)) return;
    // Stored before anyone is told: when B replaces A, A's handlers get false while B already
    // reads as on, and B's own report comes last.
    _isOn = value;
    if (grouped && value) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    switch (clickMode) {
        case ToggleClickMode::Flip:
            SetIsOn(!_isOn);
            break;
        case ToggleClickMode::NotifyOnly:
            onValueChanged.Invoke(!_isOn);
            break;
        case ToggleClickMode::Ignore:
            break;
    }
}

}  // namespace engine
