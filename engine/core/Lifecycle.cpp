#include "engine/core/Lifecycle.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Sets the new activeInHierarchy over a subtree and lists the objects whose state changed, in
// hierarchy order, so that every object already reads its new state when the first callback runs
// (a parent's Awake sees its children active, as they will be).
void Propagate(GameObject& object, bool parentActive, std::vector<Ref<GameObject>>& changed,
               std::vector<bool>& states) {
    const bool now = object.activeSelf() && parentActive;
    if (now == object.activeInHierarchy()) return;  // nothing below changes either
    Lifecycle::SetActiveFlag(object, now);
    changed.emplace_back(&object);
    states.push_back(now);
    for (Transform* child : object.transform()->children())
        Propagate(*child->gameObject(), now, changed, states);
}
}  // namespace

void Lifecycle::SetActiveFlag(GameObject& object, bool value) {
    object._activeInHierarchy = value;
    ++object.scene()._hierarchyVersion;
}

void Lifecycle::Refresh(GameObject& object, bool parentActive) {
    std::vector<Ref<GameObject>> changed;
    std::vector<bool> states;
    Propagate(object, parentActive, changed, states);
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* o = changed[i].get();
        // A callback earlier in the walk may have changed this object again; it has then had
        // its own callbacks already.
        if (!o || o->_constructing || o->_activeInHierarchy != states[i]) continue;
        if (states[i])
            BecameActive(*o);
        else
            BecameInactive(*o);
    }
}

void Lifecycle::BecameActive(GameObject& object) {
    Scene& scene = object.scene();
    // Index loop: Awake may add components.
    for (size_t i = 0; i < object._components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object._components[i].get());
        if (!b || b->_destroyed) continue;
        if (!b->_awoken) {
            b->_awoken = true;
            scene.RegisterForUpdate(b);
            b->Awake();
            if (!object._activeInHierarchy) return;
        }
        if (b->_enabled && !b->_onEnableCalled) {
            Enable(*b);
            if (!object._activeInHierarchy) return;
        }
    }
}

void Lifecycle::BecameInactive(GameObject& object) {
    Scene& scene = object.scene();
    for (size_t i = 0; i < object._components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object._components[i].get());
        if (!b) continue;
        scene.routines().StopAllOwnedBy(b);
        if (b->_onEnableCalled) Disable(*b);
    }
}

void Lifecycle::Enable(Behaviour& b) {
    GameObject& object = *b.gameObject();
    if (!b._awoken) {  // added while the object was inactive, now active: wake it first
        b._awoken = true;
        object.scene().RegisterForUpdate(&b);
        b.Awake();
        if (!object.activeInHierarchy() || !b._enabled) return;
    }
    if (b._onEnableCalled) return;
    b._onEnableCalled = true;
    ++object.scene()._hierarchyVersion;
    object.scene().QueueStart(&b);
    b.OnEnable();
}

void Lifecycle::Disable(Behaviour& b) {
    if (!b._onEnableCalled) return;
    b._onEnableCalled = false;
    ++b.scene()._hierarchyVersion;
    b.OnDisable();
}

void Lifecycle::DisableTree(GameObject& object) {
    if (object._activeInHierarchy && !object._constructing) {
        for (size_t i = 0; i < object._components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(object._components[i].get()))
                if (!b->_destroyed) Disable(*b);
    }
    const auto children = object._transform->children();
    for (Transform* child : children) DisableTree(*child->gameObject());
}

void Lifecycle::OnDestroyTree(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object._components[i].get()))
            if (!b->_destroyed) {
                b->_destroyed = true;
                object.scene().routines().StopAllOwnedBy(b);
                object.scene().UnregisterFromUpdate(b);
                if (b->_awoken) b->OnDestroy();
            }
    const auto children = object._transform->children();
    for (Transform* child : children) OnDestroyTree(*child->gameObject());
}

void Lifecycle::DestroyCallbacks(GameObject& object) {
    DisableTree(object);
    OnDestroyTree(object);
}

void Lifecycle::DestroyCallbacks(Behaviour& b) {
    if (b._destroyed) return;
    Disable(b);
    b._destroyed = true;
    b.scene().routines().StopAllOwnedBy(&b);
    b.scene().UnregisterFromUpdate(&b);
    if (b._awoken) b.OnDestroy();
}

}  // namespace engine
