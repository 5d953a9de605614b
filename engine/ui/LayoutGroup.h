// Base of the components that arrange their children's rectangles (the level-select grid).
// Layout asks a group for the size its children need (for size fitters), then lets it place
// them. Only active children with a RectTransform take part, in child order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class RectTransform;

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
template <>
struct FieldCodec<RectOffset> {
    static void Read(const nlohmann::json& j, RectOffset& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const RectOffset& v) { return {v.left, v.right, v.top, v.bottom}; }
};

class LayoutGroup : public Behaviour {
    KH_COMPONENT(LayoutGroup, Behaviour)

public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    std::vector<RectTransform*> RectChildren() const;

    // Sizes along an axis (0 horizontal, 1 vertical), in canvas units.
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    // Places the children inside the group's current rectangle.
    virtual void SetLayout() = 0;

protected:
    LayoutGroup() = default;
    // The offset from the group's top or left edge of a block `requiredSpace` long (padding
    // excluded) placed by the child alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
};

}  // namespace engine
