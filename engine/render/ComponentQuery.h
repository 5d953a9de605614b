// Component lookups for the per-frame walks of drawing and layout. They match through the
// reflection types (pointer comparisons up the base chain) instead of dynamic_cast, whose
// failing casts compare type names character by character and made those walks several times
// slower. Every component type is registered, so its type() names its own class.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* FindComponent(const GameObject& o) {
    const TypeInfo& want = T::StaticType();
    for (const auto& c : o.components())
        if (c->type().IsA(want)) return static_cast<T*>(c.get());
    return nullptr;
}

// The component as T when it is one, else null.
template <class T>
T* ComponentAs(Component* c) {
    return c && c->type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* ComponentAs(const Component* c) {
    return c && c->type().IsA(T::StaticType()) ? static_cast<const T*>(c) : nullptr;
}

}  // namespace engine
