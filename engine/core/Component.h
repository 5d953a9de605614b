// A component: a piece of behaviour or data attached to a game object. Transform is the one
// component every object has; everything with a lifecycle derives from Behaviour.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    using Base = Component;
    static TypeInfo& StaticType();
    virtual const TypeInfo& type() const { return StaticType(); }

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    Scene& scene() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

    // Calls the named registered method on this component if it has one; returns whether it did.
    bool Invoke(std::string_view method, const MethodArg& arg = {});

    // Called on each component of an object right after the object moved to another parent
    // (interface layout keeps its anchored place or its world place, as the move asked).
    virtual void OnTransformParentChanged(bool worldPositionStays) { (void)worldPositionStays; }

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

}  // namespace engine
