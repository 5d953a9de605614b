/*
 * Builds a scene object around its transform, takes in components and forwards messages to them.
 * Both ways of adding a component end in Attach, which takes ownership and, on an active object
 * that is not being constructed, registers, wakes and enables a behaviour at once. SetActive
 * changes only the object's own flag and leaves the effective state and the callbacks to
 * Lifecycle.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), _scene(&scene) {
    auto t = std::make_unique<Transform>();
    t->_gameObject = this;
    _transform = t.get();
    // The list owns the transform like any other component; _transform is only a shortcut to it.
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    Transform* p = _transform->parent();
    // An object without a parent counts as having an active one.
    Lifecycle::Refresh(*this, !p || p->gameObject()->activeInHierarchy());
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    if (dynamic_cast<Transform*>(c.get())) {
        Log::Error("\"" + _transform->path() + "\" already has its transform");
        return;
    }
    c->_gameObject = this;
    ++_scene->_hierarchyVersion;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    // The behaviour stays unawoken here; Lifecycle wakes it when the object becomes active.
    if (_constructing || !_activeInHierarchy) return;
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        // Set before Awake runs, so that an activation change made inside Awake cannot wake it a
        // second time.
        b->_awoken = true;
        _scene->RegisterForUpdate(b);
        b->Awake();
        // Checked again because Awake may have disabled or destroyed the behaviour or deactivated
        // the object.
        if (b->_enabled && _activeInHierarchy && !b->_destroyed) Lifecycle::Enable(*b);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) {
        Log::Error("component type \"" + type.name + "\" cannot be created");
        return nullptr;
    }
    auto c = type.factory();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : _components)
        if (c->type().IsA(type)) return c.get();
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    // Works on a copy of the list, since an invoked method may add components and reallocate
    // _components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : _components) targets.emplace_back(c.get());
    bool any = false;
    // Invoke stands left of || so that an earlier hit does not skip the remaining components.
    for (auto& ref : targets)
        if (Component* c = ref.get()) any = c->Invoke(method, arg) || any;
    return any;
}

}  // namespace engine

namespace engine::codec_detail {
std::string ObjectName(const Object* o) {
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->transform()->path();
    if (auto* c = dynamic_cast<const Component*>(o))
        return c->gameObject()->transform()->path() + ":" + c->type().name;
    return {};
}
}  // namespace engine::codec_detail
