// The pointer-event machinery of a scene (scene.System<EventSystem>()): it holds the input
// modules and raycasters that are enabled, picks the active module and lets it process the
// frame's input in EarlyUpdate, hit-tests screen points, and keeps the selected object.
//
// Each frame: every module's UpdateModule; then the first module (in the order they were
// enabled) that IsModuleSupported and ShouldActivateModule becomes the active one (the one
// active before is deactivated); with none wanting to, the active one stays, or the first
// supported one is taken; then the active module's Process.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/BaseEventData.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;
class Input;
class PointerEventData;

class EventSystem final : public SceneSystem {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;

    Input& input() const { return _input; }

    // Pixels a pointer must travel from its press before a drag begins (the game scales it
    // with the screen density).
    int pixelDragThreshold = 10;
    // Whether modules send move, submit and cancel events.
    bool sendNavigationEvents = true;

    // --- Selection
    GameObject* currentSelectedGameObject() const { return _currentSelected.get(); }
    GameObject* firstSelectedGameObject() const { return _firstSelected.get(); }
    void SetFirstSelectedGameObject(GameObject* value) { _firstSelected = value; }
    // Sends deselect to the old object and select to the new one. A change requested from
    // inside a select or deselect handler is refused (logged).
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    bool alreadySelecting() const { return _selecting; }

    // --- Hit testing
    // Every enabled raycaster's hits under eventData.position, first the topmost.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    // Whether lhs comes before rhs: the raycaster with the higher priority first (the interface
    // before the room), then the higher sorting layer, the higher sorting order, the higher
    // interface depth, the nearer distance, the smaller index.
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);
    // Whether the pointer (a finger id or a mouse id of the pointer module) is over an object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // --- Modules
    BaseInputModule* currentInputModule() const { return _current.get(); }
    const std::vector<Ref<BaseInputModule>>& inputModules() const { return _modules; }
    const std::vector<Ref<BaseRaycaster>>& raycasters() const { return _raycasters; }
    // Called by modules and raycasters as they are enabled and disabled.
    void AddInputModule(BaseInputModule* module);
    void RemoveInputModule(BaseInputModule* module);
    void AddRaycaster(BaseRaycaster* raycaster);
    void RemoveRaycaster(BaseRaycaster* raycaster);

    void EarlyUpdate() override;

    std::string ToString() const;

private:
    void ChangeEventModule(BaseInputModule* module);
    BaseEventData& DummyData();

    Input& _input;
    std::vector<Ref<BaseInputModule>> _modules;
    std::vector<Ref<BaseRaycaster>> _raycasters;
    Ref<BaseInputModule> _current;
    Ref<GameObject> _currentSelected;
    Ref<GameObject> _firstSelected;
    bool _selecting = false;
    BaseEventData _dummyData{*this};
};

}  // namespace engine
