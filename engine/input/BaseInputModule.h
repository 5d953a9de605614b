// Base of the components that turn device input into events for the scene's event system. The
// event system calls UpdateModule on every enabled module each frame, asks IsModuleSupported
// and ShouldActivateModule to pick the active one, calls ActivateModule / DeactivateModule
// when that changes, and Process on the active one. Subclasses that override OnEnable or
// OnDisable call these versions, which enrol the module with the event system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/AxisEventData.h"
#include "engine/input/BaseEventData.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class EventSystem;
class Input;
class PointerEventData;

class BaseInputModule : public Behaviour {
    KH_COMPONENT(BaseInputModule, Behaviour)

public:
    ~BaseInputModule() override;

    virtual void Process() = 0;
    virtual bool IsModuleSupported() { return true; }
    // The base says yes while the module is active and enabled.
    virtual bool ShouldActivateModule() { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) { return false; }
    virtual std::string ToString() const;

    EventSystem& eventSystem() const;
    Input& input() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The first hit that has an object (the list comes sorted, topmost first).
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // Left/Right/Up/Down by the larger component; None inside the dead zone.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object that is an ancestor of both (or one of them), or null.
    static GameObject* FindCommonRoot(GameObject* g1, GameObject* g2);

    // Moves the pointer's hover to newEnterTarget: exit to the objects it leaves, from the old
    // target up to (not including) the common ancestor, then enter from the new target up to
    // it. With a null target every hovered object gets exit.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData,
                                   GameObject* newEnterTarget);

    // Reused event records (reset for each use).
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    // Sends update-selected to the selected object; true when a handler used it.
    bool SendUpdateEventToSelectedObject();

    std::vector<RaycastResult> _raycastResultCache;

private:
    std::unique_ptr<AxisEventData> _axisEventData;
    std::unique_ptr<BaseEventData> _baseEventData;
};

}  // namespace engine
