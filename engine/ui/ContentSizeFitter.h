// Sizes its own rectangle to what its content needs: the layout group on the same object (a
// scrolled list grows with its buttons), else its image's sprite or its text.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/NamedEnum.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
KH_NAMED_ENUM(FitMode, "Unconstrained", "MinSize", "PreferredSize")

class ContentSizeFitter final : public Behaviour {
    KH_COMPONENT(ContentSizeFitter, Behaviour)

public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (layout calls this before placing the children).
    void SetLayout();
};

}  // namespace engine
