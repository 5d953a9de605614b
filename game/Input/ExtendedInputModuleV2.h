// The desktop input module: mouse buttons as presses and drags, the wheel, and key navigation
// of the selected object (move with repeat, submit, cancel). No help filter.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/PointerInputModule.h"
#include "engine/render/NamedEnum.h"

class ExtendedInputModuleV2 : public engine::PointerInputModule {
    KH_COMPONENT(ExtendedInputModuleV2, engine::PointerInputModule)

public:
    enum class Mode { Normal = 0, Help = 1 };
    enum class InputMode { Mouse = 0, Buttons = 1 };

    Mode inputFilterMode = Mode::Normal;  // kept for symmetry with the touch module; not read

    InputMode inputMode() const { return InputMode::Mouse; }

    const std::string& horizontalAxis() const { return m_HorizontalAxis; }
    void SetHorizontalAxis(std::string value) { m_HorizontalAxis = std::move(value); }
    const std::string& verticalAxis() const { return m_VerticalAxis; }
    void SetVerticalAxis(std::string value) { m_VerticalAxis = std::move(value); }
    const std::string& submitButton() const { return m_SubmitButton; }
    void SetSubmitButton(std::string value) { m_SubmitButton = std::move(value); }
    const std::string& cancelButton() const { return m_CancelButton; }
    void SetCancelButton(std::string value) { m_CancelButton = std::move(value); }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void SetInputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    float repeatDelay() const { return m_RepeatDelay; }
    void SetRepeatDelay(float value) { m_RepeatDelay = value; }
    bool forceModuleActive() const { return m_ForceModuleActive; }
    void SetForceModuleActive(bool value) { m_ForceModuleActive = value; }
    bool allowActivationOnStandalone() const { return m_ForceModuleActive; }
    void SetAllowActivationOnStandalone(bool value) { m_ForceModuleActive = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

protected:
    // The two axes; an axis whose button went down this frame snapped to -1 or 1 by sign.
    engine::Vec2 GetRawMoveVector() const;
    // Sends a move to the selected object when an axis was pressed or its repeat is due.
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();

    engine::Vec2 _menuButtonPosition{-2.08f, -2.68f};
    double m_PrevActionTime = 0;
    engine::Vec2 m_LastMoveVector;
    int m_ConsecutiveMoveCount = 0;
    engine::Vec2 m_LastMousePosition;
    engine::Vec2 m_MousePosition;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;

private:
    friend struct ExtendedInputModuleV2Reflection;
};

// Templates name the values ("Help") or give their numbers.
namespace engine {
KH_NAMED_ENUM(::ExtendedInputModuleV2::Mode, "Normal", "Help")
}  // namespace engine
