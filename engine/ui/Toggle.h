// An on/off widget. Its graphic shows while it is on. What a tap does depends on who owns the
// value:
//   Flip        the toggle owns it: a tap flips it and reports the new value;
//   NotifyOnly  a handler owns it: a tap only reports the value asked for (the opposite of the
//               current one) and the handler decides, setting it with SetIsOnWithoutNotify;
//   Ignore      the object's own tap handler does everything; the toggle only shows the value.
// In a group, turning one toggle on turns the others off.
#pragma once

#include "engine/render/NamedEnum.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

enum class ToggleClickMode { Flip, NotifyOnly, Ignore };
KH_NAMED_ENUM(ToggleClickMode, "Flip", "NotifyOnly", "Ignore")

class Toggle : public Selectable {
    KH_COMPONENT(Toggle, Selectable)

public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on
    ToggleClickMode clickMode = ToggleClickMode::Flip;

    bool isOn() const { return _isOn; }
    // Changes the value and reports it when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    // Changes the value without reporting it (a handler that owns the value sets it so).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    // Set in the template; SetGroup moves it to another group at run time.
    Ref<ToggleGroup> group;
    void SetGroup(ToggleGroup* newGroup);

    // What a tap on it does (see the click modes).
    void Press();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    bool _isOn = false;
    Ref<ToggleGroup> _registeredIn;
};

}  // namespace engine
