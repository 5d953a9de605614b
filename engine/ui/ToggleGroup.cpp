/*
 * Switches the other members off when one toggle comes on, and settles the starting state. Toggles
 * register when enabled and unregister when disabled, so a disabled toggle is neither counted nor
 * switched.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

KH_REGISTER(ToggleGroup) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Returns a copy without expired references, so a handler that enables or disables a toggle can
// change _toggles while a caller loops.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& t : _toggles)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

void ToggleGroup::Register(Toggle* t) {
    std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r; });
    // Registering twice keeps a single entry; new toggles go to the end, and that order decides
    // which is first in Start.
    if (std::none_of(_toggles.begin(), _toggles.end(), [t](const auto& r) { return r.get() == t; }))
        _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return AnyTogglesOnExcept(nullptr);
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle* except) const {
    for (Toggle* t : Members())
        if (t != except && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : Members()) {
        if (t == toggle) continue;
        // Off directly: the group is what keeps one on, so it may switch the others off.
        if (t->_isOn) {
            t->_isOn = false;
            if (notify) t->onValueChanged.Invoke(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Members()) {
        if (!t->_isOn) continue;
        // Written directly because Set would refuse to turn off the last toggle when
        // allowSwitchOff is false.
        t->_isOn = false;
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    // A group that must keep one on starts with exactly one on: the first on, or the first.
    if (allowSwitchOff) return;
    const auto members = Members();
    if (members.empty()) return;
    const auto on = ActiveToggles();
    // With A off and B and C on, B is kept and C goes off. Nothing is reported, since notify is
    // false.
    Toggle* keep = on.empty() ? members.front() : on.front();
    if (on.empty()) keep->_isOn = true;
    NotifyToggleOn(keep, false);
}

}  // namespace engine
