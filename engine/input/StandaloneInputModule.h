// The engine's ready-made input module: touches when there are any, otherwise the mouse (three
// buttons, hover, scroll), and keyboard navigation of the selected object (move with repeat,
// submit, cancel). No filter. Used by engine tests, tools and anything that is not the game.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/PointerInputModule.h"

namespace engine {

class StandaloneInputModule : public PointerInputModule {
    KH_COMPONENT(StandaloneInputModule, PointerInputModule)

public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10;  // move repeats per second while an axis is held
    float repeatDelay = 0.5f;          // before the first repeat in the same direction
    bool forceModuleActive = false;

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

protected:
    // The two axes, an axis whose key went down this frame snapped to -1 or 1.
    Vec2 GetRawMoveVector();
    // Move to the selected object when an axis is pressed or the repeat is due; true if used.
    virtual bool SendMoveEventToSelectedObject();
    // Submit / cancel to the selected object for the buttons that went down; true if used.
    virtual bool SendSubmitEventToSelectedObject();

private:
    Vec2 _lastMousePosition;
    Vec2 _mousePosition;
    double _prevActionTime = 0;
    Vec2 _lastMoveVector;
    int _consecutiveMoveCount = 0;
};

}  // namespace engine
