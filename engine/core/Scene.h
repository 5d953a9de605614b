// The scene: every object, the frame loop, the clock, randomness, routines and the systems.
// There is no global scene; everything reaches it through its objects.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class Behaviour;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    RoutineScheduler& routines() { return _routines; }

    // A new active object (a root when parent is null).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Template building: the object and what is added to it get no lifecycle calls until
    // FinishConstruction(root) runs them for the whole tree, as if it had been activated.
    GameObject* CreateObjectUnderConstruction(std::string name, Transform* parent);
    void FinishConstruction(GameObject* root);

    // Destruction takes effect at the end of the frame (OnDisable, then OnDestroy, then gone).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Runs pending destructions now (tests, shutdown).
    void FlushDestroys();

    // By name, or by path from a root ("/Interface/MainMenu" or "Interface/MainMenu").
    // Only active objects are found, unless includeInactive.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<Transform*>& roots() const { return _roots; }
    size_t objectCount() const { return _objects.size(); }
    // Goes up whenever the hierarchy's shape changes: an object made, moved, reordered, shown,
    // hidden or destroyed, a component added, enabled, disabled or removed. Systems that keep
    // what they found in a walk of the scene walk it again only when this moved on.
    std::uint64_t hierarchyVersion() const { return _hierarchyVersion; }

    // One frame of the game: `realSeconds` of wall clock since the last one.
    void Tick(float realSeconds);
    // Steps as many frames as `seconds` of fixed step take (headless runs and tests).
    void Advance(float seconds);

    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class Lifecycle;

    GameObject* NewObject(std::string name, Transform* parent, bool constructing);
    void RegisterForUpdate(Behaviour* b);
    void UnregisterFromUpdate(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroys();
    void FreeObject(GameObject* object);
    void CompactUpdateList();

    Time _time;
    Random _random;
    RoutineScheduler _routines{_time};
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::uint64_t _hierarchyVersion = 0;
    std::vector<Behaviour*> _updateList;
    size_t _updateHoles = 0;
    std::vector<Ref<Behaviour>> _startQueue;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::unordered_map<std::type_index, SceneSystem*> _systemsByType;
};

template <class T>
T& Scene::System() {
    auto it = _systemsByType.find(typeid(T));
    if (it != _systemsByType.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    _systemsByType.emplace(typeid(T), sys.get());
    _systems.push_back(std::move(sys));
    return ref;
}

template <class T>
T* Scene::FindSystem() const {
    auto it = _systemsByType.find(typeid(T));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Transform* r : _roots)
        if (T* t = r->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* r : _roots) {
        auto sub = r->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace engine
