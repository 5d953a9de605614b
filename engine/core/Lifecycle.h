// The lifecycle calls of behaviours as objects are activated, deactivated and destroyed.
#pragma once

namespace engine {

class Behaviour;
class GameObject;

class Lifecycle {
public:
    // Recomputes activeInHierarchy for the object and its subtree under a parent that is (or is
    // not) active, calling Awake/OnEnable/OnDisable where it changes.
    static void Refresh(GameObject& object, bool parentActive);
    // A behaviour on an active object was enabled or disabled.
    static void Enable(Behaviour& b);
    static void Disable(Behaviour& b);
    // End of frame: OnDisable over the subtree, then OnDestroy over it.
    static void DestroyCallbacks(GameObject& object);
    static void DestroyCallbacks(Behaviour& b);
    static void SetActiveFlag(GameObject& object, bool value);

private:
    static void BecameActive(GameObject& object);
    static void BecameInactive(GameObject& object);
    static void DisableTree(GameObject& object);
    static void OnDestroyTree(GameObject& object);
};

}  // namespace engine
