// The interface widgets take pointer and navigation events through bridges (the widget module
// is built before this one and cannot name the handler interfaces): a selectable shows its
// pressed look while a finger holds it, buttons and toggles react to taps and submit, a scroll
// view follows drags and the mouse wheel.
#include <memory>

#include "engine/input/ExecuteEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Adapts pointer and navigation events to the calls that the interface widgets offer. For each
// pair of handler interface and widget type, Bridge gives ExecuteEvents a factory that wraps a
// component in a small adapter. The adapters hold nothing but a reference to their widget, so
// whatever must last from press to release, or from the start of a drag to its end, lives in the
// widget. Press, release, click and drag answer to the left button alone; submit, scroll and
// pointer exit are not filtered.
bool IsLeft(const PointerEventData& d) {
    return d.button == PointerEventData::InputButton::Left;
}

// Pressed while the finger that pressed it is down over it.
class SelectableEvents final : public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IPointerEnterHandler,
                               public IPointerExitHandler {
public:
    explicit SelectableEvents(Selectable& s) : _s(s) {}
    void OnPointerDown(PointerEventData& d) override {
        if (IsLeft(d) && _s.IsInteractable()) _s.SetPressed(true);
    }
    // There is no IsInteractable check here: a widget switched off while held would otherwise keep
    // its pressed look.
    void OnPointerUp(PointerEventData& d) override {
        if (IsLeft(d)) _s.SetPressed(false);
    }
    void OnPointerEnter(PointerEventData& d) override {
        // The look comes back only if the press began on this same object; a pointer pressed
        // elsewhere and slid over it changes nothing.
        if (d.pointerPress() == _s.gameObject() && _s.IsInteractable()) _s.SetPressed(true);
    }
    void OnPointerExit(PointerEventData&) override { _s.SetPressed(false); }

private:
    // Not owned: the widget must outlive the adapter.
    Selectable& _s;
};

// Works for a widget type with a Press() method, no common base needed. Submit carries no button,
// so it presses without the left-button test.
template <class Widget>
class PressEvents final : public IPointerClickHandler, public ISubmitHandler {
public:
    explicit PressEvents(Widget& w) : _w(w) {}
    void OnPointerClick(PointerEventData& d) override {
        if (IsLeft(d)) _w.Press();
    }
    void OnSubmit(BaseEventData&) override { _w.Press(); }

private:
    Widget& _w;
};

class ScrollEvents final : public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
public:
    explicit ScrollEvents(ScrollRect& s) : _s(s) {}
    // Stops the content before a drag has begun, so it halts even if none follows.
    void OnInitializePotentialDrag(PointerEventData& d) override {
        if (IsLeft(d)) _s.StopMovement();
    }
    void OnBeginDrag(PointerEventData& d) override {
        if (IsLeft(d)) _s.BeginDrag(d.position);
    }
    void OnDrag(PointerEventData& d) override {
        if (IsLeft(d)) _s.Drag(d.position);
    }
    void OnEndDrag(PointerEventData& d) override {
        if (IsLeft(d)) _s.EndDrag();
    }
    void OnScroll(PointerEventData& d) override { _s.Scroll(d.scrollDelta); }

private:
    ScrollRect& _s;
};

// The unary plus turns the captureless lambda into a plain function pointer. The static_cast is
// unchecked and relies on the component being a Widget, the type it is registered under.
template <class Handler, class Events, class Widget>
void Bridge() {
    ExecuteEvents::AddBridge<Handler>(
        Widget::StaticType(), +[](Component& c) -> std::unique_ptr<Handler> {
            return std::make_unique<Events>(static_cast<Widget&>(c));
        });
}

bool RegisterWidgetBridges() {
    // A class with several interfaces is registered once for each, since a factory returns just
    // one handler type.
    Bridge<IPointerDownHandler, SelectableEvents, Selectable>();
    Bridge<IPointerUpHandler, SelectableEvents, Selectable>();
    Bridge<IPointerEnterHandler, SelectableEvents, Selectable>();
    Bridge<IPointerExitHandler, SelectableEvents, Selectable>();
    Bridge<IPointerClickHandler, PressEvents<Button>, Button>();
    Bridge<ISubmitHandler, PressEvents<Button>, Button>();
    Bridge<IPointerClickHandler, PressEvents<Toggle>, Toggle>();
    Bridge<ISubmitHandler, PressEvents<Toggle>, Toggle>();
    Bridge<IInitializePotentialDragHandler, ScrollEvents, ScrollRect>();
    Bridge<IBeginDragHandler, ScrollEvents, ScrollRect>();
    Bridge<IDragHandler, ScrollEvents, ScrollRect>();
    Bridge<IEndDragHandler, ScrollEvents, ScrollRect>();
    Bridge<IScrollHandler, ScrollEvents, ScrollRect>();
    return true;
}

// Its initialiser is what performs the registration, so AddBridge and the StaticType() calls must
// work during static initialisation.
[[maybe_unused]] const bool widgetBridgesRegistered = RegisterWidgetBridges();

}  // namespace

}  // namespace engine
