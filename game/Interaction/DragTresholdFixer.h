// Scales the pointer drag threshold with the screen's pixel density, so that a drag starts
// after the same physical finger travel on every phone. Sits on the event system's object.
#pragma once

#include "engine/core/Behaviour.h"

class DragTresholdFixer : public engine::Behaviour {
    KH_COMPONENT(DragTresholdFixer, engine::Behaviour)

public:
    // dpi / designDpi x designThreshold pixels, to the nearest integer with halves going to the
    // even neighbour; 0 for a screen that reports no density (or a density below 0).
    static int ScaledThreshold(float dpi, float designDpi, int designThreshold);

protected:
    void Awake() override;

private:
    friend struct DragTresholdFixerReflection;

    float _designDpi = 300;
    int _designTreshold = 15;  // pixels at the design density
};
