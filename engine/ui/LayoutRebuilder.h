// Brings the interface layout up to date at once (before reading positions that depend on a
// grid that was just filled, as a list scrolled to a button does).
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Lays out the whole interface tree `rect` belongs to: its root canvas fitted to the
    // camera, then every rectangle, fitter and group below it.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
