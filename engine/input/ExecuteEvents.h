// Sending an event to an object's handlers, or to the first object up its ancestry that has one.
//
//   ExecuteEvents::Execute(target, pointerData, ExecuteEvents::pointerClickHandler);
//   GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data,
//   ExecuteEvents::pointerDownHandler); GameObject* tapTarget =
//   ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
//
// A component receives events when it implements the interface and, for a behaviour, is active
// and enabled (any other component: when its object is active). Component types that cannot
// implement the interface themselves (the widgets of the interface module, which is built before
// this one) take events through a bridge registered for their type (see AddBridge).
#pragma once

#include <exception>
#include <memory>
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

// A handler made on the spot for a component of a bridged type, forwarding to it.
template <class Handler>
struct HandlerBridge {
    const TypeInfo* componentType;
    std::unique_ptr<Handler> (*make)(Component& component);
};

template <class Handler>
std::vector<HandlerBridge<Handler>>& Bridges() {
    static std::vector<HandlerBridge<Handler>> bridges;
    return bridges;
}

// From a static initialiser: components of `type` (and types derived from it) take Handler's
// events through the handler `make` returns for them.
template <class Handler>
bool AddBridge(const TypeInfo& type, std::unique_ptr<Handler> (*make)(Component&)) {
    Bridges<Handler>().push_back({&type, make});
    return true;
}

namespace detail {
template <class Handler>
const HandlerBridge<Handler>* FindBridge(const Component& c) {
    for (const auto& b : Bridges<Handler>())
        if (c.type().IsA(*b.componentType)) return &b;
    return nullptr;
}
}  // namespace detail

template <class Handler>
bool CanHandleEvent(const GameObject* target) {
    if (!target) return false;
    for (const auto& c : target->components())
        if ((dynamic_cast<Handler*>(c.get()) || detail::FindBridge<Handler>(*c)) &&
            detail::ShouldSendToComponent(*c))
            return true;
    return false;
}

// Calls every handler on `target` in component order; true when there was at least one. A
// handler that throws is logged and the others still run.
template <class Handler, class Data>
bool Execute(GameObject* target, std::type_identity_t<Data>& eventData,
             EventFunction<Handler, Data> function) {
    if (!target) return false;
    // Handlers may add components while they run: the list is fixed first.
    struct Entry {
        Component* component;
        Handler* handler;
        const HandlerBridge<Handler>* bridge;
    };
    std::vector<Entry> entries;
    for (const auto& c : target->components()) {
        Handler* h = dynamic_cast<Handler*>(c.get());
        const HandlerBridge<Handler>* b = h ? nullptr : detail::FindBridge<Handler>(*c);
        if ((h || b) && detail::ShouldSendToComponent(*c)) entries.push_back({c.get(), h, b});
    }
    for (const Entry& e : entries) {
        try {
            if (e.handler) {
                function.invoke(*e.handler, eventData);
            } else {
                std::unique_ptr<Handler> bridged = e.bridge->make(*e.component);
                function.invoke(*bridged, eventData);
            }
        } catch (const std::exception& ex) {
            detail::ReportHandlerFailure(*e.component, ex.what());
        }
    }
    return !entries.empty();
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
