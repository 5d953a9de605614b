/*
 * Works out the drag threshold once, in Awake, from the screen's density and the design values,
 * and writes it to the event system. A later change of density is not followed.
 */
#include "game/Interaction/DragTresholdFixer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

// The header names this struct as a friend, which lets the registration reach the private fields.
struct DragTresholdFixerReflection {
    static void Describe(engine::TypeBuilder<DragTresholdFixer>& type) {
        type.Field("_designDpi", &DragTresholdFixer::_designDpi);
        type.Field("_designTreshold", &DragTresholdFixer::_designTreshold);
    }
};

KH_REGISTER(DragTresholdFixer) {
    DragTresholdFixerReflection::Describe(type);
}

int DragTresholdFixer::ScaledThreshold(float dpi, float designDpi, int designThreshold) {
    // Written as negated comparisons so that NaN, which fails every comparison, also ends here.
    if (!(dpi > 0) || !(designDpi > 0)) return 0;
    // In double, so 470 dpi gives exactly 23.5 and rounds to 24; nearbyint rounds halves to even
    // in the default rounding mode.
    const double scaled = static_cast<double>(dpi) * designThreshold / designDpi;
    // With the defaults, 450 dpi gives 450 x 15 / 300 = 22.5, which rounds to 22.
    return static_cast<int>(std::nearbyint(scaled));
}

void DragTresholdFixer::Awake() {
    // Checked before the call, because ScaledThreshold would return 0 and overwrite the threshold
    // already set.
    if (!(_designDpi > 0)) {
        engine::Log::WarningOnce(transform()->path() +
                                 ": DragTresholdFixer _designDpi must be above 0, found " +
                                 std::to_string(_designDpi) + "; drag threshold left as it is");
        return;
    }
    const float dpi = scene().System<engine::Input>().dpi();
    scene().System<engine::EventSystem>().pixelDragThreshold =
        ScaledThreshold(dpi, _designDpi, _designTreshold);
}
