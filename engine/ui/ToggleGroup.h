// Toggles of which at most one is on (tabs, exclusive options). Unless switching off is
// allowed, one of them stays on: the first when none is on at start.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Behaviour {
    KH_COMPONENT(ToggleGroup, Behaviour)

public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    bool AnyTogglesOnExcept(const Toggle* except) const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // `toggle` came on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool notify);
    std::vector<Toggle*> Members() const;

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
