// A method bound in a template to an event of a widget (a button's click, a toggle's change):
// {"target": "@Path:Type", "method": "Name", "arg": optional value}. Calls go through the
// reflection registry, so any registered method of any component can be bound.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {

struct MethodBinding {
    Ref<Component> target;
    std::string method;
    MethodArg arg;  // the argument written in the template; empty when none was given

    // Calls the method with the template's argument. False when the target is gone (destroyed)
    // or has no such method; a binding to a destroyed target does nothing, silently.
    bool Invoke() const { return Invoke(MethodArg{}); }
    // The template's argument wins over the event's own value (a toggle's new state) when both
    // are there, so a binding can fix the value it passes.
    bool Invoke(const MethodArg& eventArg) const;

    explicit operator bool() const { return target && !method.empty(); }
};

template <>
struct FieldCodec<MethodBinding> {
    static void Read(const nlohmann::json& j, MethodBinding& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const MethodBinding& v);
};

}  // namespace engine
