/*
 * Computes the size a grid needs and places its children in equal cells. The size queries depend
 * only on the child count and settings, except the flexible height, which reads the current width,
 * so the width must be final first. Placement recounts columns and rows from the current
 * rectangle, aligns the used block, then writes each child's anchors, size and position.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

KH_REGISTER(GridLayoutGroup) {
    type.Field("cellSize", &GridLayoutGroup::cellSize);
    type.Field("spacing", &GridLayoutGroup::spacing);
    type.Field("startCorner", &GridLayoutGroup::startCorner);
    type.Field("startAxis", &GridLayoutGroup::startAxis);
    type.Field("constraint", &GridLayoutGroup::constraint);
    type.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Division rounded up: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows. A divisor of zero or
// less gives 0, which covers an empty grid whose column count is the child count.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

float GridLayoutGroup::SizeFor(int axis, bool preferred) const {
    const int count = static_cast<int>(RectChildren().size());
    // At least one column or row, so a zero or negative setting cannot become a divisor.
    const int fixed = std::max(1, constraintCount);
    int cells = 0;
    if (axis == 0) {
        if (constraint == GridConstraint::FixedColumnCount)
            cells = fixed;
        else if (constraint == GridConstraint::FixedRowCount)
            cells = CeilDiv(count, fixed);
        else
            cells =
                preferred ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))) : 1;
        // There is one gap fewer than cells: 4 cells of 100 with gaps of 10 take 110 * 4 - 10 =
        // 430 plus padding.
        const float size = padding.horizontal() + (cellSize.x + spacing.x) * cells - spacing.x;
        // With no cells the formula would subtract a gap that does not exist; the padding is the
        // lower limit.
        return std::max(padding.horizontal(), size);
    }
    if (constraint == GridConstraint::FixedColumnCount) {
        cells = CeilDiv(count, fixed);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cells = fixed;
    } else {
        // As many columns as the current width holds.
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0;
        const float step = cellSize.x + spacing.x;
        // The gap is added to the width because the last column has none after it: 320 holds (320
        // + 10) / 110 = 3 columns of 100. The 0.001 keeps rounding from losing a column that fits
        // exactly.
        const int columns =
            step <= 0
                ? count
                : std::max(1, static_cast<int>(std::floor(
                                  (width - padding.horizontal() + spacing.x + 0.001f) / step)));
        cells = CeilDiv(count, columns);
    }
    const float size = padding.vertical() + (cellSize.y + spacing.y) * cells - spacing.y;
    return std::max(padding.vertical(), size);
}

float GridLayoutGroup::MinSize(int axis) const {
    return SizeFor(axis, false);
}
float GridLayoutGroup::PreferredSize(int axis) const {
    return SizeFor(axis, true);
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const auto children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Rect r = self->rect();
    const int fixed = std::max(1, constraintCount);

    int cellCountX = 1, cellCountY = 1;
    auto fit = [](float length, float pad, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1,
                        static_cast<int>(std::floor((length - pad + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == GridConstraint::FixedColumnCount) {
        cellCountX = fixed;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellCountY = fixed;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = fit(r.width, padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(r.height, padding.vertical(), cellSize.y, spacing.y);
    }

    // Relies on the order of GridCorner: odd values are the right corners, values from 2 up the
    // lower ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        perMainAxis = cellCountX;
        // The block is counted from cells really used, so 2 children in a 3-column grid are
        // aligned as 2 columns.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, perMainAxis));
    }
    const Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                        actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == GridAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the used block: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* c = children[static_cast<size_t>(i)];
        c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left,
                                         start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top,
                                         start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
