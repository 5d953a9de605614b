// A scene object: name, tag, layer, active flag, a transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

// Owns its components through unique_ptr, the transform included, so the raw pointers handed out
// by the lookups below do not keep a component alive.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Scene& scene() const { return *_scene; }
    Transform* transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    // The effective state: the object's own flag combined with that of its ancestors. An object
    // with activeSelf() true under an inactive parent returns false here.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroyRequested() const { return _destroyRequested; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    // On an active object that is not being constructed, a behaviour's Awake, and OnEnable if it
    // is enabled, run before this returns. Anything Awake needs must therefore come through the
    // constructor arguments, not through fields set on the result.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Returns null when the type has no factory.
    Component* AddComponent(const TypeInfo& type);

    // The dynamic_cast also matches classes derived from T. With several matches the one attached
    // first wins, and null means there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the named method on every component of this object that has it.
    // Returns whether any component had it.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

private:
    friend class Scene;
    friend class Transform;
    friend class Lifecycle;
    friend class Behaviour;
    // Common end of both AddComponent forms: takes ownership, sets the back pointer and starts the
    // lifecycle if the object's state allows it.
    void Attach(std::unique_ptr<Component> c);

    Scene* _scene;
    // Non-owning; points at the entry that the constructor puts into _components.
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    // Cached so that reading it needs no walk up the parents. Lifecycle::SetActiveFlag writes it
    // and also bumps the scene's hierarchy version, so it should not be assigned directly.
    bool _activeInHierarchy = true;
    bool _constructing = false;  // being built from a template: no lifecycle calls yet
    bool _destroyRequested = false;
    size_t _sceneIndex = 0;
};

// Component's lookup templates are defined here because their bodies need the complete GameObject.
// They simply search the owning object.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, as nothing below it can be active
    // in the hierarchy.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    // Depth first, starting with the object itself: a match deep under the first child is found
    // before one directly on the second child.
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Collects in the same order as GetComponentInChildren, each object before its children, and skips
// inactive branches unless asked not to.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (Transform* child : _transform->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at the object itself, so its own component wins over a parent's. Active state plays
    // no part here.
    for (Transform* t = _transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
