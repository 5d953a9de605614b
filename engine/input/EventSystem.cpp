/*
 * Keeps a scene's selected object, its current input module and the lists of enrolled modules and
 * raycasters. Each frame EarlyUpdate syncs the devices, updates the enabled modules, settles which
 * one is current and lets it process input. RaycastAll collects hits from the enabled raycasters
 * and orders them topmost first for the caller. Modules and raycasters are held through Ref, which
 * can turn null, so entries are tested before use.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BaseInputModule.h"
#include "engine/input/BaseRaycaster.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"

namespace engine {

EventSystem::EventSystem(Scene& scene) : SceneSystem(scene), _input(scene.System<Input>()) {}

EventSystem::~EventSystem() = default;

// --- BaseEventData helpers that need the event system

BaseInputModule* BaseEventData::currentInputModule() const {
    return _eventSystem->currentInputModule();
}
GameObject* BaseEventData::selectedObject() const {
    return _eventSystem->currentSelectedGameObject();
}
void BaseEventData::SetSelectedObject(GameObject* selected) {
    _eventSystem->SetSelectedGameObject(selected, *this);
}

// --- Selection

BaseEventData& EventSystem::DummyData() {
    _dummyData.Reset();
    return _dummyData;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    SetSelectedGameObject(selected, DummyData());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // A select or deselect handler that asks for another selection lands here: the request is
    // logged and dropped, so the outer change finishes undisturbed.
    if (_selecting) {
        Log::Error("EventSystem.SetSelectedGameObject: \"" +
                   (selected ? selected->transform()->path() : std::string("none")) +
                   "\" asked for while a selection change is running");
        return;
    }
    if (_currentSelected.get() == selected) return;
    _selecting = true;
    ExecuteEvents::Execute(_currentSelected.get(), eventData, ExecuteEvents::deselectHandler);
    // Deselect handlers still find the old object in _currentSelected; select handlers find the
    // new one.
    _currentSelected = selected;
    ExecuteEvents::Execute(_currentSelected.get(), eventData, ExecuteEvents::selectHandler);
    _selecting = false;
}

// --- Hit testing

bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    const BaseRaycaster* lm = lhs.module.get();
    const BaseRaycaster* rm = rhs.module.get();
    // Raycaster priority outranks the hits' own fields: a hit from priority 10 precedes one from
    // priority 5 whatever their depths. Two hits of the same raycaster go straight to the fields
    // below.
    if (lm != rm && lm && rm) {
        if (lm->sortOrderPriority() != rm->sortOrderPriority())
            return lm->sortOrderPriority() > rm->sortOrderPriority();
        if (lm->renderOrderPriority() != rm->renderOrderPriority())
            return lm->renderOrderPriority() > rm->renderOrderPriority();
    }
    if (lhs.sortingLayer != rhs.sortingLayer) return lhs.sortingLayer > rhs.sortingLayer;
    if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
    if (lhs.depth != rhs.depth) return lhs.depth > rhs.depth;
    // Unlike the fields above, the smaller value wins here: the nearer hit comes first.
    if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
    return lhs.index < rhs.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    // Indexing checks the size on each turn, so a raycaster added during the loop cannot leave a
    // stale iterator.
    for (size_t i = 0; i < _raycasters.size(); ++i) {
        BaseRaycaster* r = _raycasters[i].get();
        if (r && r->isActiveAndEnabled()) r->Raycast(eventData, raycastResults);
    }
    std::stable_sort(raycastResults.begin(), raycastResults.end(), &RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return _current && _current->IsPointerOverGameObject(pointerId);
}

// --- Modules

void EventSystem::AddInputModule(BaseInputModule* module) {
    // Enrolling twice has no effect, and list order matters: EarlyUpdate gives the first willing
    // module precedence.
    if (std::none_of(_modules.begin(), _modules.end(),
                     [module](const auto& m) { return m.get() == module; }))
        _modules.emplace_back(module);
}

void EventSystem::RemoveInputModule(BaseInputModule* module) {
    std::erase_if(_modules,
                  [module](const Ref<BaseInputModule>& m) { return !m || m.get() == module; });
    // With no current module left, the next EarlyUpdate may fall back to one that did not ask to
    // be active.
    if (_current.get() == module) {
        // A module switched off while active lets go of what it held (hover, presses).
        _current.reset();
        module->DeactivateModule();
    }
}

void EventSystem::AddRaycaster(BaseRaycaster* raycaster) {
    if (std::none_of(_raycasters.begin(), _raycasters.end(),
                     [raycaster](const auto& r) { return r.get() == raycaster; }))
        _raycasters.emplace_back(raycaster);
}

void EventSystem::RemoveRaycaster(BaseRaycaster* raycaster) {
    std::erase_if(_raycasters,
                  [raycaster](const Ref<BaseRaycaster>& r) { return !r || r.get() == raycaster; });
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (_current.get() == module) return;
    // The old module lets go before the new one starts, and _current already names the new one
    // when ActivateModule runs.
    if (BaseInputModule* old = _current.get()) old->DeactivateModule();
    _current = module;
    if (module) module->ActivateModule();
}

void EventSystem::EarlyUpdate() {
    _input.Sync();  // the device state of this frame, whichever system runs first
    // Modules may enable or disable modules while they run: walk a copy.
    const std::vector<Ref<BaseInputModule>> alive = _modules;
    for (const auto& m : alive)
        if (BaseInputModule* p = m.get(); p && p->isActiveAndEnabled()) p->UpdateModule();

    // The first willing module wins even over the current one, so a module earlier in the list
    // takes over as soon as it asks.
    BaseInputModule* chosen = nullptr;
    for (const auto& m : alive) {
        BaseInputModule* p = m.get();
        if (p && p->isActiveAndEnabled() && p->IsModuleSupported() && p->ShouldActivateModule()) {
            chosen = p;
            break;
        }
    }
    // Only when nothing is current is a supported module chosen without asking for it; otherwise
    // the current one stays on when none is willing.
    if (!chosen && !_current)
        for (const auto& m : alive)
            if (BaseInputModule* p = m.get();
                p && p->isActiveAndEnabled() && p->IsModuleSupported()) {
                chosen = p;
                break;
            }
    if (chosen) ChangeEventModule(chosen);
    // The input that made a module take over is processed by it in the same frame.
    if (BaseInputModule* current = _current.get(); current && current->isActiveAndEnabled())
        current->Process();
}

std::string EventSystem::ToString() const {
    std::string s = "Selected: ";
    const GameObject* selected = _currentSelected.get();
    s += selected ? selected->transform()->path() : "none";
    s += "\n";
    if (const BaseInputModule* current = _current.get())
        s += current->ToString();
    else
        s += "No module";
    return s;
}

}  // namespace engine
