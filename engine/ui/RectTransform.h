// The box of an interface element inside its parent's box. Anchors are fractions of the
// parent's rectangle; the element's size is the anchors' span plus sizeDelta; its pivot sits at
// anchoredPosition from the anchor point (the point between the anchors chosen by the pivot).
// It drives the local x, y of the object's Transform; z, rotation and scale stay the
// Transform's own. The rectangle is in the object's local space with the pivot at the origin.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform final : public Component {
    KH_COMPONENT(RectTransform, Component)

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    Vec2 anchoredPosition() const;
    // Insets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const {
        return anchoredPosition() - Vec2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
    }
    Vec2 offsetMax() const;

    // Each setter re-derives the rectangle at once, and the children's when the size changed.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the size along one axis `size`, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    Rect rect() const { return _rect; }
    RectTransform* parentRect() const;

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    Rect WorldRect() const;  // the box around the world corners
    // Whether a world point (x, y) falls inside the rectangle.
    bool ContainsWorldPoint(Vec3 world) const;

    // Re-derives the rectangle and the position from the parent's current rectangle, and the
    // children's when this one's size changed (layout runs this for the whole tree).
    void Refresh();

    void OnTransformParentChanged(bool worldPositionStays) override;

private:
    friend class UiSystem;
    // Returns whether the rectangle changed. Keeps the anchored position unless keepLocal,
    // which keeps the local position (the object was moved keeping its world place).
    bool UpdateSelf(bool keepLocal = false);
    void RefreshChildren();
    Rect ParentRectValue() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    Vec2 _reference;  // the anchor point the local position was last measured from
    Rect _rect{-50, -50, 100, 100};
};

}  // namespace engine
