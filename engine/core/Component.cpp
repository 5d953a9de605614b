/*
 * Reaches a component's transform and scene through its game object, and calls registered methods
 * by name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

TypeInfo& Component::StaticType() {
    static TypeInfo& t =
        RegisterType<Component, Component>("Component", [](TypeBuilder<Component>&) {});
    return t;
}

// Both accessors need an attached component: _gameObject starts null and is not checked.
Transform* Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }

bool Component::Invoke(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = type().FindMethod(method);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

}  // namespace engine
