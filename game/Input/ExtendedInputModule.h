// The game's touch input module: turns the device's touches (or, without touch, the left mouse
// button standing in for one finger) into pointer events, and in help mode filters them: a press
// gets through only near the current help frame's touch points or the pause button, and nothing
// gets through while a help frame is switching. The help manager switches the filter.
//
// The press, release, hover and drag steps are the engine pointer module's; this module picks
// touch or mouse, keeps the mouse positions and supplies the filter (CanProcessEvent).
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/PointerInputModule.h"
#include "engine/render/NamedEnum.h"

class ExtendedInputModule : public engine::PointerInputModule {
    KH_COMPONENT(ExtendedInputModule, engine::PointerInputModule)

public:
    enum class Mode { Normal = 0, Help = 1 };

    // A press this close (world units) to a touch point or to the pause button passes the filter.
    static constexpr float HELP_TOUCH_RADIUS = 0.4f;

    Mode inputFilterMode = Mode::Normal;

    bool forceModuleActive() const { return m_ForceModuleActive; }
    void SetForceModuleActive(bool value) { m_ForceModuleActive = value; }
    bool allowActivationOnStandalone() const { return m_ForceModuleActive; }
    void SetAllowActivationOnStandalone(bool value) { m_ForceModuleActive = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void Process() override;
    void DeactivateModule() override;
    // "Input: Touch" or "Input: Faked", then the pointer records (touch) or the mouse's record.
    std::string ToString() const override;

    // The help filter; public so the help layer and tests can ask it directly.
    bool CanProcessEvent(engine::Vec2 position, bool pressed) override;
    // Whether a screen position is near one of the current help frame's touch points.
    bool AtHelpTouchPoint(engine::Vec2 position) const;

    engine::Vec2 menuButtonPosition() const { return _menuButtonPosition; }

protected:
    // A tap that pressed at a touch point of a frame that advances on touch advances the
    // walkthrough once the room has taken it: the room's object under the finger gets the tap
    // as in free play, and no button has to sit over it.
    void ProcessTouchPress(engine::PointerEventData& pointerEvent, bool pressed,
                           bool released) override;

    // Where the pause button sits, in world units.
    engine::Vec2 _menuButtonPosition{-2.08f, -2.68f};
    engine::Vec2 m_LastMousePosition;
    engine::Vec2 m_MousePosition;
    bool m_ForceModuleActive = false;

private:
    friend struct ExtendedInputModuleReflection;
};

// Templates name the values ("Help") or give their numbers.
namespace engine {
KH_NAMED_ENUM(::ExtendedInputModule::Mode, "Normal", "Help")
}  // namespace engine
