/*
 * Looks up types by name in one shared registry, and fields, methods and ancestry by walking the
 * base chain from the most derived type up. A derived entry therefore hides a base entry of the
 * same name.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address, which works because each registered type has a single static
    // TypeInfo.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so static initialisers in other files can register in any order.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo* type) {
    // The first type keeps a contested name; adding the same type again is silent.
    auto [it, inserted] = _types.emplace(type->name, type);
    if (!inserted && it->second != type)
        Log::Error("two component types are registered as \"" + type->name + "\"");
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : _types) out.push_back(t);
    return out;
}

}  // namespace engine
