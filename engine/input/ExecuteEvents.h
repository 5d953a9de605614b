// Sending an event to an object's handlers, or to the first object up its ancestry that has one.
//
//   ExecuteEvents::Execute(target, pointerData, ExecuteEvents::pointerClickHandler);
//   GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data,
//   ExecuteEvents::pointerDownHandler); GameObject* tapTarget =
//   ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
//
// A component receives events when it implements the interface and, for a behaviour, is active
// and enabled (any other component: when its object is active).
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventInterfaces.h"

namespace engine {

// One kind of event: the interface that takes it, the data it carries and the call.
template <class Handler, class Data>
struct EventFunction {
    void (*invoke)(Handler& handler, Data& eventData);
};

namespace ExecuteEvents {

namespace detail {
bool ShouldSendToComponent(const Component& c);
void ReportHandlerFailure(const Component& c, const char* what);
}  // namespace detail

#define KH_EVENT_FUNCTION(name, Handler, Data, call)     \
    inline constexpr EventFunction<Handler, Data> name { \
        [](Handler& h, Data& d) { h.call(d); }           \
    }

KH_EVENT_FUNCTION(pointerEnterHandler, IPointerEnterHandler, PointerEventData, OnPointerEnter);
KH_EVENT_FUNCTION(pointerExitHandler, IPointerExitHandler, PointerEventData, OnPointerExit);
KH_EVENT_FUNCTION(pointerDownHandler, IPointerDownHandler, PointerEventData, OnPointerDown);
KH_EVENT_FUNCTION(pointerUpHandler, IPointerUpHandler, PointerEventData, OnPointerUp);
KH_EVENT_FUNCTION(pointerClickHandler, IPointerClickHandler, PointerEventData, OnPointerClick);
KH_EVENT_FUNCTION(initializePotentialDrag, IInitializePotentialDragHandler, PointerEventData,
                  OnInitializePotentialDrag);
KH_EVENT_FUNCTION(beginDragHandler, IBeginDragHandler, PointerEventData, OnBeginDrag);
KH_EVENT_FUNCTION(dragHandler, IDragHandler, PointerEventData, OnDrag);
KH_EVENT_FUNCTION(endDragHandler, IEndDragHandler, PointerEventData, OnEndDrag);
KH_EVENT_FUNCTION(dropHandler, IDropHandler, PointerEventData, OnDrop);
KH_EVENT_FUNCTION(scrollHandler, IScrollHandler, PointerEventData, OnScroll);
KH_EVENT_FUNCTION(updateSelectedHandler, IUpdateSelectedHandler, BaseEventData, OnUpdateSelected);
KH_EVENT_FUNCTION(selectHandler, ISelectHandler, BaseEventData, OnSelect);
KH_EVENT_FUNCTION(deselectHandler, IDeselectHandler, BaseEventData, OnDeselect);
KH_EVENT_FUNCTION(moveHandler, IMoveHandler, AxisEventData, OnMove);
KH_EVENT_FUNCTION(submitHandler, ISubmitHandler, BaseEventData, OnSubmit);
KH_EVENT_FUNCTION(cancelHandler, ICancelHandler, BaseEventData, OnCancel);

#undef KH_EVENT_FUNCTION

// The components of `target` that take events of type Handler now, in component order.
template <class Handler>
void GetEventList(const GameObject* target, std::vector<Handler*>& out) {
    out.clear();
    if (!target) return;
    for (const auto& c : target->components())
        if (auto* h = dynamic_cast<Handler*>(c.get()))
            if (detail::ShouldSendToComponent(*c)) out.push_back(h);
}

template <class Handler>
bool CanHandleEvent(const GameObject* target) {
    if (!target) return false;
    for (const auto& c : target->components())
        if (dynamic_cast<Handler*>(c.get()) && detail::ShouldSendToComponent(*c)) return true;
    return false;
}

// Calls every handler on `target`; true when there was at least one. A handler that throws is
// logged and the others still run.
template <class Handler, class Data>
bool Execute(GameObject* target, std::type_identity_t<Data>& eventData,
             EventFunction<Handler, Data> function) {
    std::vector<Handler*> handlers;
    GetEventList<Handler>(target, handlers);
    for (Handler* h : handlers) {
        try {
            function.invoke(*h, eventData);
        } catch (const std::exception& e) {
            detail::ReportHandlerFailure(dynamic_cast<const Component&>(*h), e.what());
        }
    }
    return !handlers.empty();
}

// The nearest object from `root` up its ancestry that has a handler, or null.
template <class Handler>
GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (CanHandleEvent<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends the event to the nearest object up the ancestry that takes it; returns that object.
template <class Handler, class Data>
GameObject* ExecuteHierarchy(GameObject* root, std::type_identity_t<Data>& eventData,
                             EventFunction<Handler, Data> function) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (Execute(t->gameObject(), eventData, function)) return t->gameObject();
    return nullptr;
}

}  // namespace ExecuteEvents
}  // namespace engine
