/*
 * Enrols input modules with the scene's event system and gives them helpers for hover, navigation
 * and selection events. The hover state lives in the caller's PointerEventData:
 * HandlePointerExitAndEnter compares it with the new target and sends exits before enters. The
 * axis and base event records are made on first use and shared between calls, so the contents
 * behind a returned reference last only until the next request.
 */
#include "engine/input/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"

namespace engine {

KH_REGISTER(BaseInputModule) {}

BaseInputModule::~BaseInputModule() = default;

EventSystem& BaseInputModule::eventSystem() const {
    return scene().System<EventSystem>();
}
Input& BaseInputModule::input() const {
    return scene().System<Input>();
}

void BaseInputModule::OnEnable() {
    eventSystem().AddInputModule(this);
}

void BaseInputModule::OnDisable() {
    if (auto* es = scene().FindSystem<EventSystem>()) es->RemoveInputModule(this);
}

std::string BaseInputModule::ToString() const {
    return std::string(type().name);
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& r : candidates)
        if (r.gameObject) return r;
    return {};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// Walks up from g1 and tests each ancestor against g2's chain, so the first match is the nearest.
GameObject* BaseInputModule::FindCommonRoot(GameObject* g1, GameObject* g2) {
    if (!g1 || !g2) return nullptr;
    for (Transform* t1 = g1->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = g2->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data,
                                                GameObject* newEnterTarget) {
    if (!newEnterTarget || !data.pointerEnter) {
        // Nothing under the pointer any more (or what it entered is gone): leave everything.
        const auto hovered = std::move(data.hovered);
        // Handlers run over the local list, so changes they make to data.hovered cannot upset the
        // loop.
        data.hovered.clear();
        for (const auto& h : hovered)
            ExecuteEvents::Execute(h.get(), data, ExecuteEvents::pointerExitHandler);
        if (!newEnterTarget) {
            data.pointerEnter.reset();
            return;
        }
    }
    if (data.pointerEnter.get() == newEnterTarget) return;

    // From /Panel/A to /Panel/B the common root is Panel: A gets exit, B gets enter and Panel
    // hears nothing. With no old target the root is null, and enters run to the top of the
    // hierarchy.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (commonRoot && commonRoot->transform() == t) break;
            ExecuteEvents::Execute(t->gameObject(), data, ExecuteEvents::pointerExitHandler);
            std::erase(data.hovered, Ref<GameObject>(t->gameObject()));
        }
    }
    data.pointerEnter = newEnterTarget;
    for (Transform* t = newEnterTarget->transform(); t; t = t->parent()) {
        if (commonRoot && commonRoot->transform() == t) break;
        ExecuteEvents::Execute(t->gameObject(), data, ExecuteEvents::pointerEnterHandler);
        data.hovered.emplace_back(t->gameObject());
    }
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (!_axisEventData) _axisEventData = std::make_unique<AxisEventData>(eventSystem());
    _axisEventData->Reset();
    _axisEventData->moveVector = {x, y};
    _axisEventData->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return *_axisEventData;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!_baseEventData) _baseEventData = std::make_unique<BaseEventData>(eventSystem());
    _baseEventData->Reset();
    return *_baseEventData;
}

bool BaseInputModule::SendUpdateEventToSelectedObject() {
    GameObject* selected = eventSystem().currentSelectedGameObject();
    if (!selected) return false;
    // GetBaseEventData clears the used flag first, so the result speaks for this dispatch alone.
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler);
    return data.used();
}

}  // namespace engine
