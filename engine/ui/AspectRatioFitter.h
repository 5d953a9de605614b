// Keeps its rectangle at a width-to-height ratio: one side follows the other, or the largest
// rectangle of that ratio inside the parent (FitInParent), or the smallest around it
// (EnvelopeParent). The interface area keeps the camera's clamped aspect so.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/NamedEnum.h"

namespace engine {

enum class AspectMode {
    None,
    WidthControlsHeight,
    HeightControlsWidth,
    FitInParent,
    EnvelopeParent
};
KH_NAMED_ENUM(AspectMode, "None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent",
              "EnvelopeParent")

class AspectRatioFitter final : public Behaviour {
    KH_COMPONENT(AspectRatioFitter, Behaviour)

public:
    AspectMode aspectMode = AspectMode::None;

    float aspectRatio() const { return _aspectRatio; }
    // Width over height; kept above a tiny positive value.
    void SetAspectRatio(float ratio);

    // Applies the ratio now (layout runs it every frame).
    void SetLayout();

private:
    float _aspectRatio = 1;
};

}  // namespace engine
