// Arranges its children in a grid of equal cells (the 100 level buttons): filled from a start
// corner along a start axis, with a fixed number of columns or rows or as many as fit.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/NamedEnum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
KH_NAMED_ENUM(GridCorner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
enum class GridAxis { Horizontal, Vertical };
KH_NAMED_ENUM(GridAxis, "Horizontal", "Vertical")
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
KH_NAMED_ENUM(GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")

class GridLayoutGroup final : public LayoutGroup {
    KH_COMPONENT(GridLayoutGroup, LayoutGroup)

public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    void SetLayout() override;

private:
    float SizeFor(int axis, bool preferred) const;
};

}  // namespace engine
