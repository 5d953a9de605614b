/*
 * Derives an element's rectangle and local position from its parent's rectangle, its anchors,
 * pivot and sizeDelta. Setters change the stored values and call Refresh, which updates this
 * element and goes down to the children only if the rectangle changed. The anchored position is
 * not stored: it is the Transform's local position minus _reference, so the two must always be
 * updated together.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ComponentQuery.h"

namespace engine {

// Registered with their setters instead of as plain fields, so writing one also updates the
// rectangle.
KH_REGISTER(RectTransform) {
    type.Property<Vec2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    type.Property<Vec2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    type.Property<Vec2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    type.Property<Vec2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    type.Property<Vec2>("anchoredPosition", &RectTransform::anchoredPosition,
                        &RectTransform::SetAnchoredPosition);
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
float& AxisRef(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// Looks at the direct parent only; an object without a RectTransform in between breaks the chain.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    return p ? FindComponent<RectTransform>(*p->gameObject()) : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    const RectTransform* p = parentRect();
    return p ? p->_rect : Rect{};  // outside an interface tree the anchors meet at the origin
}

Vec2 RectTransform::anchoredPosition() const {
    return transform()->localPosition().xy() - _reference;
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2{_sizeDelta.x * (1 - _pivot.x), _sizeDelta.y * (1 - _pivot.y)};
}

bool RectTransform::UpdateSelf(bool keepLocal) {
    const Rect p = ParentRectValue();
    const Vec2 aMin = p.min() + Mul(p.size(), _anchorMin);
    const Vec2 aMax = p.min() + Mul(p.size(), _anchorMax);
    const Vec2 size = aMax - aMin + _sizeDelta;
    // For a parent spanning -100 to 100 with both anchors at 1, the anchor point is 100. With
    // anchors at 0 and 1, a pivot of 0.5 puts it at 0.
    const Vec2 reference = aMin + Mul(aMax - aMin, _pivot);
    if (reference != _reference) {
        Transform* t = transform();
        const Vec3 local = t->localPosition();
        if (!keepLocal) {
            // Must be measured from the old _reference, before it is replaced below; otherwise the
            // element would lose its anchored position.
            const Vec2 anchored = local.xy() - _reference;
            t->SetLocalPosition({reference.x + anchored.x, reference.y + anchored.y, local.z});
        }
        _reference = reference;
    }
    const Rect r{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // A new pivot shifts the rectangle even at the same size, so it counts as a change and reaches
    // the children too.
    const bool changed = r != _rect;
    _rect = r;
    return changed;
}

void RectTransform::RefreshChildren() {
    for (Transform* c : transform()->children())
        if (auto* rt = FindComponent<RectTransform>(*c->gameObject())) rt->Refresh();
}

void RectTransform::Refresh() {
    if (UpdateSelf()) RefreshChildren();
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
    if (UpdateSelf(worldPositionStays)) RefreshChildren();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    _anchorMin = v;
    Refresh();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    _anchorMax = v;
    Refresh();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 v) {
    _pivot = v;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    _sizeDelta = v;
    Refresh();
}

// Moves the pivot without altering the rectangle, so the children need no refresh.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    Transform* t = transform();
    const Vec3 local = t->localPosition();
    const Vec3 target{_reference.x + v.x, _reference.y + v.y, local.z};
    if (target != local) t->SetLocalPosition(target);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower-left corner, keeping the upper-right one.
    const Vec2 offset = v - offsetMin();
    // With a pivot of 0.5 and an offset of 10, the size shrinks by 10 and the pivot moves by 5:
    // the lower-left corner moves 10, the upper-right stays.
    _sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() +
                        Vec2{offset.x * (1 - _pivot.x), offset.y * (1 - _pivot.y)});
    Refresh();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    _sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + Vec2{offset.x * _pivot.x, offset.y * _pivot.y});
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Vec2 parentSize = ParentRectValue().size();
    // Takes off what the anchors already span: for a size of 300 in a parent of 400 with anchors
    // at 0 and 1, sizeDelta becomes -100.
    AxisRef(_sizeDelta, a) = size - Get(parentSize, a) * (Get(_anchorMax, a) - Get(_anchorMin, a));
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    AxisRef(_anchorMin, axis) = anchor;
    AxisRef(_anchorMax, axis) = anchor;
    AxisRef(_sizeDelta, axis) = size;
    Refresh();  // the anchor point moved: measure the position from the new one
    Vec2 anchored = anchoredPosition();
    const float pivot = Get(_pivot, axis);
    // Distance from the edge to the pivot, negative from the top or right. An inset of 10 and size
    // 100 from the top with pivot 0.5 give -10 - 50 = -60.
    AxisRef(anchored, axis) = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    SetAnchoredPosition(anchored);
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    const Mat4& m = transform()->localToWorldMatrix();
    corners[0] = m.MultiplyPoint({_rect.xMin(), _rect.yMin(), 0});
    corners[1] = m.MultiplyPoint({_rect.xMin(), _rect.yMax(), 0});
    corners[2] = m.MultiplyPoint({_rect.xMax(), _rect.yMax(), 0});
    corners[3] = m.MultiplyPoint({_rect.xMax(), _rect.yMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    return Rect::Enclosing(std::begin(c), std::end(c));
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const {
    // Tested in local space, so a rotated or scaled element is hit by its true shape, not by its
    // world box.
    return _rect.Contains(transform()->InverseTransformPoint(world).xy());
}

}  // namespace engine
