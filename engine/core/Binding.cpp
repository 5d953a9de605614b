/*
 * Calls a bound method through the type registry and converts bindings from and to JSON. Read
 * checks the keys, method, argument and target first, then stores the method and argument and
 * leaves the target to the context's reference resolver. Invoke looks the method up by name on
 * each call, using the target's actual type.
 */
#include "engine/core/Binding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

bool MethodBinding::Invoke(const MethodArg& eventArg) const {
    Component* c = target.get();
    if (!c) return false;
    const MethodInfo* m = c->type().FindMethod(method);
    if (!m) {
        // Bindings from templates are checked when loaded; this one was made in code.
        Log::WarningOnce("binding on \"" + codec_detail::ObjectName(c) + "\" names no method \"" +
                         method + "\"");
        return false;
    }
    // The test is whether an argument was given, not its value: a template's false still wins over
    // an event's true.
    const bool hasOwnArg = !std::holds_alternative<std::monostate>(arg);
    m->call(*c, hasOwnArg ? arg : eventArg);
    return true;
}

void FieldCodec<MethodBinding>::Read(const nlohmann::json& j, MethodBinding& v, ReadContext& ctx,
                                     const std::string& p) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "a binding {\"target\": \"@Path\", \"method\": \"Name\"}",
                                j);
        return;
    }
    // Errors are collected instead of returning at the first, so one load reports every problem in
    // the binding.
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "method" && key != "arg") {
            ctx.Error(p + "/" + key, "unknown key \"" + key + "\" in a binding");
            ok = false;
        }
    }
    const auto method = j.find("method");
    if (method == j.end()) {
        ctx.Error(p, "binding without a \"method\"");
        ok = false;
    } else if (!method->is_string() || method->get_ref<const std::string&>().empty()) {
        codec_detail::WrongType(ctx, p + "/method", "a method name", *method);
        ok = false;
    }
    MethodArg arg;
    if (const auto a = j.find("arg"); a != j.end()) {
        // Integers are tested before numbers in general, because is_number is true for both: 3
        // becomes an int and 3.5 a float. A null argument counts as none.
        if (a->is_boolean())
            arg = a->get<bool>();
        else if (a->is_number_integer())
            arg = a->get<int>();
        else if (a->is_number())
            arg = a->get<float>();
        else if (a->is_string())
            arg = a->get<std::string>();
        else if (!a->is_null()) {
            codec_detail::WrongType(ctx, p + "/arg", "a boolean, number or string", *a);
            ok = false;
        }
    }
    const auto target = j.find("target");
    if (target == j.end()) {
        ctx.Error(p, "binding without a \"target\"");
        ok = false;
    } else if (!target->is_string() || target->get_ref<const std::string&>().rfind('@', 0) != 0) {
        // rfind with position 0 looks only at the first character, so this is a "starts with @"
        // test.
        codec_detail::WrongType(ctx, p + "/target", "a reference \"@Path:Type\"", *target);
        ok = false;
    }
    // Nothing has been written to v yet, so a faulty binding leaves it as it was.
    if (!ok) return;
    v.method = method->get<std::string>();
    v.arg = std::move(arg);
    v.target.reset();
    RefTarget t;
    t.kind = RefTarget::Kind::Component;
    t.componentType = &Component::StaticType();
    t.method = v.method;
    // The callback holds v by reference, so v must stay at the same address until the resolver has
    // called it. An object that is not a Component leaves the target empty.
    ctx.ResolveReference(target->get_ref<const std::string&>(), p + "/target", t, [&v](Object* o) {
        v.target = Ref<Component>(dynamic_cast<Component*>(o));
    });
}

nlohmann::json FieldCodec<MethodBinding>::Write(const MethodBinding& v) {
    nlohmann::json j = nlohmann::json::object();
    // Like reference fields: the scene path of the target, for inspection.
    j["target"] = v.target ? nlohmann::json(codec_detail::ObjectName(v.target.get()))
                           : nlohmann::json(nullptr);
    j["method"] = v.method;
    std::visit(
        [&j](const auto& a) {
            // An empty argument writes no "arg" key, so Read gets back an empty one.
            if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) j["arg"] = a;
        },
        v.arg);
    return j;
}

}  // namespace engine
