#include "engine/core/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Lifecycle::Refresh(GameObject& object, bool parentActive) {
    const bool now = object._activeSelf && parentActive;
    if (now == object._activeInHierarchy) return;  // nothing below changes either
    object._activeInHierarchy = now;
    if (!object._constructing) {
        if (now) BecameActive(object);
        else BecameInactive(object);
    }
    // Callbacks may have re-parented or (de)activated things; walk what is there now.
    const auto children = object._transform->children();
    for (Transform* child : children) {
        if (child->parent() != object._transform) continue;
        Refresh(*child->gameObject(), object._activeInHierarchy);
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
    object.scene().QueueStart(&b);
    b.OnEnable();
}

void Lifecycle::Disable(Behaviour& b) {
    if (!b._onEnableCalled) return;
    b._onEnableCalled = false;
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
