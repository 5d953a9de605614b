#include "game/Input/ExtendedInputModule.h"

#include <sstream>

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Extensions/Ads/Impl/HouseAdOverlay.h"
#include "game/Help/HelpFrame.h"
#include "game/Help/HelpManager.h"

struct ExtendedInputModuleReflection {
    static void Describe(engine::TypeBuilder<ExtendedInputModule>& type) {
        type.Field("inputFilterMode", &ExtendedInputModule::inputFilterMode);
        type.Field("_menuButtonPosition", &ExtendedInputModule::_menuButtonPosition);
        type.Field("m_ForceModuleActive", &ExtendedInputModule::m_ForceModuleActive);
    }
};

KH_REGISTER(ExtendedInputModule) {
    ExtendedInputModuleReflection::Describe(type);
}

void ExtendedInputModule::UpdateModule() {
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = input().mousePosition();
}

bool ExtendedInputModule::IsModuleSupported() {
    return m_ForceModuleActive || input().touchSupported();
}

bool ExtendedInputModule::ShouldActivateModule() {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    if (m_ForceModuleActive) return true;
    engine::Input& in = input();
    if (in.touchSupported()) {
        for (const engine::Touch& t : in.touches())
            if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved ||
                t.phase == engine::TouchPhase::Stationary)
                return true;
        return false;
    }
    return in.GetMouseButtonDown(0) || (m_MousePosition - m_LastMousePosition).SqrLength() > 0;
}

void ExtendedInputModule::Process() {
    if (input().touchSupported())
        ProcessTouchEvents();
    else
        FakeTouches();
}

void ExtendedInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

std::string ExtendedInputModule::ToString() const {
    std::ostringstream s;
    if (input().touchSupported()) {
        s << "Input: Touch";
        for (const auto& [id, record] : pointerData()) s << "\n" << record->ToString();
    } else {
        s << "Input: Faked";
        if (auto it = pointerData().find(MOUSE_LEFT_ID); it != pointerData().end())
            s << "\n" << it->second->ToString();
    }
    return s.str();
}

bool ExtendedInputModule::CanProcessEvent(engine::Vec2 position, bool pressed) {
    if (inputFilterMode != Mode::Help) return true;
    // A full-screen ad covers the whole game and only its own close button reacts; the
    // walkthrough may already be waiting behind it, and its filter must not trap the player.
    if (Vandrel::Extensions::Ads::Impl::HouseAdOverlay::AnyShowing(scene())) return true;
    HelpManager* help = HelpManager::Instance();
    const HelpFrame* frame = help ? help->GetCurrentFrame() : nullptr;
    // Help filtering without a frame to show the way lets nothing through.
    if (!frame) return false;
    // While a frame switches every event is refused: moves, holds and releases too.
    if (help->Blocked()) return false;
    // Only the press is placed: a finger that pressed on a touch point may drag anywhere.
    if (!pressed) return true;

    if (AtHelpTouchPoint(position)) return true;
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return false;
    const engine::Vec2 world = camera->ScreenToWorldPoint({position.x, position.y, 0}).xy();
    return engine::Vec2::Distance(world, _menuButtonPosition) <= HELP_TOUCH_RADIUS;
}

bool ExtendedInputModule::AtHelpTouchPoint(engine::Vec2 position) const {
    HelpManager* help = HelpManager::Instance();
    const HelpFrame* frame = help ? help->GetCurrentFrame() : nullptr;
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!frame || !camera) return false;
    const engine::Vec2 world = camera->ScreenToWorldPoint({position.x, position.y, 0}).xy();
    for (const auto& point : frame->touchPoints) {
        const engine::RectTransform* p = point.get();
        if (!p) continue;
        if (engine::Vec2::Distance(world, p->transform()->position().xy()) <= HELP_TOUCH_RADIUS)
            return true;
    }
    return false;
}

void ExtendedInputModule::ProcessTouchPress(engine::PointerEventData& pointerEvent, bool pressed,
                                            bool released) {
    HelpManager* help = HelpManager::Instance();
    const bool helpTap = released && !pointerEvent.dragging && inputFilterMode == Mode::Help &&
                         help && help->FrameSwitchOnTouch() && !help->Blocked() &&
                         AtHelpTouchPoint(pointerEvent.pressPosition);
    PointerInputModule::ProcessTouchPress(pointerEvent, pressed, released);
    // The room answers first (a step it reports itself has already switched the frame: the
    // manager then takes no second switch).
    if (helpTap && HelpManager::Instance() == help) help->OnTouchPointClick(nullptr);
}
