/*
 * Owns the objects and drives each frame: systems, starts, updates, routines, late updates,
 * rendering, then destruction. Objects live in a flat list while transforms form the tree, and
 * creating or freeing an object keeps both in step. Destroy only queues weak references, which are
 * worked off near the end of Tick. Behaviours wait in a start queue and an update list that may
 * change while they are being walked, so those loops go by index.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    // Objects go first (their OnDestroy may still talk to systems), then routines, then systems.
    while (!_roots.empty()) {
        // FreeObject takes the root out of _roots, which is what ends this loop. Roots created by
        // a callback are picked up too.
        GameObject* root = _roots.back()->gameObject();
        Lifecycle::DestroyCallbacks(*root);
        FreeObject(root);
    }
    _routines.StopAll();
    while (!_systems.empty()) _systems.pop_back();
}

GameObject* Scene::NewObject(std::string name, Transform* parent, bool constructing) {
    ++_hierarchyVersion;
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    // The object remembers its slot in _objects so that FreeObject can remove it without a search.
    raw->_sceneIndex = _objects.size();
    raw->_constructing = constructing;
    _objects.push_back(std::move(obj));
    Transform* t = raw->_transform;
    t->_parent = parent;
    (parent ? parent->_children : _roots).push_back(t);
    raw->_activeInHierarchy = !parent || parent->gameObject()->activeInHierarchy();
    return raw;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject* Scene::CreateObjectUnderConstruction(std::string name, Transform* parent) {
    GameObject* o = NewObject(std::move(name), parent, true);
    o->_activeInHierarchy = false;  // recomputed when construction finishes
    return o;
}

void Scene::FinishConstruction(GameObject* root) {
    // Clear the flags first so that Awake of one object may already use the others.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_constructing = false;
        // Every object of the tree is set inactive before Refresh gets the parent's state, or true
        // for a root.
        o->_activeInHierarchy = false;
        for (Transform* c : o->_transform->children()) stack.push_back(c->gameObject());
    }
    Transform* p = root->_transform->parent();
    Lifecycle::Refresh(*root, !p || p->gameObject()->activeInHierarchy());
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyRequested) return;
    object->_destroyRequested = true;
    // Queued as a weak reference, so an object freed earlier, for example along with its parent,
    // is skipped later.
    _destroyQueue.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("a transform cannot be destroyed; destroy its object instead");
        return;
    }
    // The same component may be queued twice; once the first entry has freed it, the second reads
    // as null.
    _componentDestroyQueue.emplace_back(component);
}

void Scene::FlushDestroys() { ProcessDestroys(); }

void Scene::ProcessDestroys() {
    // Callbacks may request more destructions, so passes repeat until both queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        ++_hierarchyVersion;
        // The queue is moved out first, so a callback can add to the member queue without
        // disturbing this walk.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject* owner = c->gameObject();
            if (auto* b = dynamic_cast<Behaviour*>(c)) Lifecycle::DestroyCallbacks(*b);
            // The callback may itself have led to the component being freed, so the reference is
            // checked again before owner is touched.
            if (!ref) continue;
            auto& list = owner->_components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            if (!o) continue;
            Lifecycle::DestroyCallbacks(*o);
            if (ref) FreeObject(o);
        }
    }
}

void Scene::FreeObject(GameObject* object) {
    // A copy, because each recursive call erases its own transform from the parent's child list.
    const auto children = object->_transform->children();
    for (Transform* c : children) FreeObject(c->gameObject());
    Transform* t = object->_transform;
    auto& list = t->_parent ? t->_parent->_children : _roots;
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
    t->_parent = nullptr;
    // The update list holds raw pointers, so behaviours must leave it before their memory goes.
    for (const auto& c : object->_components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterFromUpdate(b);
    // The last object fills the gap: with five objects, freeing index 1 moves the one at 4 to 1
    // and updates its index. The order of _objects therefore isn't creation order.
    const size_t index = object->_sceneIndex;
    if (index + 1 != _objects.size()) {
        std::swap(_objects[index], _objects.back());
        _objects[index]->_sceneIndex = index;
    }
    _objects.pop_back();  // frees the object and its components
}

void Scene::RegisterForUpdate(Behaviour* b) {
    if (b->_updateIndex >= 0) return;
    b->_updateIndex = static_cast<int>(_updateList.size());
    _updateList.push_back(b);
}

void Scene::UnregisterFromUpdate(Behaviour* b) {
    if (b->_updateIndex < 0) return;
    // Leaves a null hole instead of erasing, so other behaviours' indices and a running RunUpdates
    // loop stay valid.
    _updateList[static_cast<size_t>(b->_updateIndex)] = nullptr;
    b->_updateIndex = -1;
    ++_updateHoles;
}

// Closes the holes while keeping the order, then renumbers: in [A, null, B], B goes from index 2
// to 1. It must not run inside RunUpdates, whose count and position would no longer fit.
void Scene::CompactUpdateList() {
    if (_updateHoles == 0) return;
    std::erase(_updateList, nullptr);
    for (size_t i = 0; i < _updateList.size(); ++i) _updateList[i]->_updateIndex = static_cast<int>(i);
    _updateHoles = 0;
}

void Scene::QueueStart(Behaviour* b) {
    if (b->_started || b->_startQueued) return;
    b->_startQueued = true;
    _startQueue.emplace_back(b);
}

void Scene::RunStarts() {
    // Behaviours enabled by a Start in this pass start in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        // Start may grow the queue and move its storage, so the entry is fetched by index and the
        // size is read anew each round.
        Behaviour* b = _startQueue[i].get();
        if (!b) continue;
        // Cleared even when the behaviour is skipped as inactive, so that it can be queued again
        // later.
        b->_startQueued = false;
        if (b->_started || b->_destroyed || !b->isActiveAndEnabled()) continue;
        // Set before the call, so that QueueStart ignores this behaviour if Start leads back to
        // it.
        b->_started = true;
        b->Start();
    }
    _startQueue.clear();
}

void Scene::RunUpdates(bool late) {
    const size_t count = _updateList.size();  // behaviours woken during the loop wait a frame
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = _updateList[i];
        // Holes are skipped, as are behaviours still waiting for Start. One that joins the list
        // during Update is thus passed over by the late pass of the same frame.
        if (!b || !b->_started || !b->_enabled || !b->_onEnableCalled ||
            !b->gameObject()->_activeInHierarchy)
            continue;
        if (late) b->LateUpdate();
        else b->Update();
    }
}

void Scene::Tick(float realSeconds) {
    _time.Advance(realSeconds);
    // By index, since a system may create another through System<T>() and so grow the list; the
    // newcomer is reached in the same loop.
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EarlyUpdate();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->PhysicsUpdate();
    RunStarts();
    RunUpdates(false);
    _routines.RunFrameStep();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->PostUpdate();
    RunUpdates(true);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Render();
    _routines.RunEndOfFrame();
    // Destruction comes before compaction, so the holes it leaves are closed in the same frame.
    ProcessDestroys();
    CompactUpdateList();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FrameEnd();
}

void Scene::Advance(float seconds) {
    const float step = _time.fixedStep() > 0 ? _time.fixedStep() : 1.0f / 60.0f;
    // Rounds to whole frames but runs at least one: 0.5 seconds at a step of 1/60 gives 30 ticks,
    // and 0 seconds still gives one.
    const long frames = std::max(1L, std::lround(seconds / step));
    for (long i = 0; i < frames; ++i) Tick(step);
}

namespace {
bool Visible(const GameObject* o, bool includeInactive) {
    return includeInactive || o->activeInHierarchy();
}

// Depth first, parent before children, siblings in order. A match that is hidden doesn't end the
// search.
GameObject* FindByName(Transform* t, std::string_view name, bool includeInactive) {
    GameObject* o = t->gameObject();
    if (o->name == name && Visible(o, includeInactive)) return o;
    for (Transform* c : t->children())
        if (GameObject* f = FindByName(c, name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (Transform* r : _roots)
            if (GameObject* f = FindByName(r, nameOrPath, includeInactive)) return f;
        return nullptr;
    }
    while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    // "/Interface/MainMenu" has lost its leading slash here and splits into the root "Interface"
    // and the rest "MainMenu".
    const auto slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    // Roots may share a name, so when one lacks the path or its target is hidden, the next is
    // tried.
    for (Transform* r : _roots) {
        if (r->gameObject()->name != rootName) continue;
        if (Transform* t = r->Find(rest); t && Visible(t->gameObject(), includeInactive))
            return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    // Goes through the flat list, not the tree, so which of several tagged objects comes first can
    // change after a destruction.
    for (const auto& o : _objects)
        if (o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects)
        if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

}  // namespace engine
