/*
 * Moves a content rectangle behind a view by dragging, wheel, inertia or a normalized position.
 * Input methods shift the content at once, while LateUpdate applies the elastic return and
 * inertia, samples the drag speed and reports changes. Limits are judged in the view's local
 * space: CurrentBounds measures both rectangles, and CalculateOffset gives the correction that
 * brings the content back. The _prev fields hold the last reported state, which also serves as the
 * base for measuring speed.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

KH_REGISTER(ScrollRect) {
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.Field("elasticity", &ScrollRect::elasticity);
    type.Field("inertia", &ScrollRect::inertia);
    type.Field("decelerationRate", &ScrollRect::decelerationRate);
    type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    type.Field("onValueChanged", &ScrollRect::onValueChanged);
    type.Method("StopMovement", &ScrollRect::StopMovement);
}

namespace {
float& On(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Of(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float MinOn(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float MaxOn(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}
float SizeOn(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// A critically damped spring towards target (the elastic return at the ends).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A smooth time of zero would divide by zero below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {  // overshot
        output = target;
        velocity = 0;
    }
    return output;
}

// How far the content follows a drag beyond its end: less and less, never past one view.
float RubberDelta(float overStretching, float viewSize) {
    // With a view of 100, a pull of 100 beyond the end shows as (1 - 1 / 1.55) * 100, about 35.
    // The sign of the pull is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return FindComponent<RectTransform>(*gameObject());
}

ScrollRect::Bounds2 ScrollRect::CurrentBounds() const {
    Bounds2 b;
    const RectTransform* view = viewRect();
    const RectTransform* c = content.get();
    if (!view || !c) return b;
    b.view = view->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    const Transform* vt = view->transform();
    // Converted to the view's space so that both rectangles can be compared directly.
    for (Vec3& p : corners) p = vt->InverseTransformPoint(p);
    Rect r = Rect::Enclosing(std::begin(corners), std::end(corners));
    // Content smaller than the view counts as view-sized, grown around its pivot.
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = SizeOn(b.view, axis) - SizeOn(r, axis);
        if (excess <= 0) continue;
        // Keeps the pivot's place: content from 0 to 40 with pivot 0 in a view of 100 gets its
        // centre at 20 + 30 = 50 and so spans 0 to 100.
        const float center =
            (MinOn(r, axis) + MaxOn(r, axis)) * 0.5f - excess * (Of(pivot, axis) - 0.5f);
        const float size = SizeOn(b.view, axis);
        if (axis == 0) {
            r.x = center - size * 0.5f;
            r.width = size;
        } else {
            r.y = center - size * 0.5f;
            r.height = size;
        }
    }
    b.content = r;
    return b;
}

// Returns what must be added after moving the content by delta so that it covers the view again.
// With a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap on the left and
// gives -20. Unrestricted movement and disabled axes give zero.
Vec2 ScrollRect::CalculateOffset(const Bounds2& b, Vec2 delta) const {
    Vec2 offset;
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float min = MinOn(b.content, axis) + Of(delta, axis);
        const float max = MaxOn(b.content, axis) + Of(delta, axis);
        const float maxOffset = MaxOn(b.view, axis) - max;
        const float minOffset = MinOn(b.view, axis) - min;
        // Horizontally the left end wins, vertically the top one, when both are off.
        if (axis == 0) {
            if (minOffset < -0.001f)
                offset.x = minOffset;
            else if (maxOffset > 0.001f)
                offset.x = maxOffset;
        } else {
            if (maxOffset > 0.001f)
                offset.y = maxOffset;
            else if (minOffset < -0.001f)
                offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::NormalizedOn(const Bounds2& b, int axis) const {
    const float contentSize = SizeOn(b.content, axis), viewSize = SizeOn(b.view, axis);
    // Nothing is hidden, so the division below would be by zero or nearly so; the answer is just
    // one end or the other.
    if (contentSize <= viewSize + 1e-4f)
        return MinOn(b.view, axis) > MinOn(b.content, axis) ? 1.0f : 0.0f;
    // 0 is the left or bottom end and 1 the right or top. A view of 0 to 100 over content of -50
    // to 250 gives 50 / 200 = 0.25. The result is not clamped, so overstretched content falls
    // outside 0 to 1.
    return (MinOn(b.view, axis) - MinOn(b.content, axis)) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(CurrentBounds(), 0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(CurrentBounds(), 1);
}

Vec2 ScrollRect::normalizedPosition() const {
    const Bounds2 b = CurrentBounds();
    return {NormalizedOn(b, 0), NormalizedOn(b, 1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedPositionOn(0, value.x);
    SetNormalizedPositionOn(1, value.y);
}

void ScrollRect::SetNormalizedPositionOn(int axis, float value) {
    RectTransform* c = content.get();
    if (!c || !viewRect()) return;
    const Bounds2 b = CurrentBounds();
    const float hidden = SizeOn(b.content, axis) - SizeOn(b.view, axis);
    // The inverse of NormalizedOn: 0.25 of 200 hidden units puts the content's lower edge 50 below
    // the view's.
    const float contentMin = MinOn(b.view, axis) - value * hidden;
    Vec3 local = c->transform()->localPosition();
    const float target = (axis == 0 ? local.x : local.y) + contentMin - MinOn(b.content, axis);
    float& current = axis == 0 ? local.x : local.y;
    if (std::fabs(current - target) > 0.01f) {
        current = target;
        c->transform()->SetLocalPosition(local);
        // Without this, leftover inertia would carry the content away from the place just set.
        On(_velocity, axis) = 0;
        ReportIfMoved();
    }
}

// Fails without a view or a camera and then leaves local unwritten, so callers must check the
// result.
bool ScrollRect::ScreenToViewLocal(Vec2 screen, Vec2& local) const {
    const RectTransform* view = viewRect();
    if (!view) return false;
    const Canvas* canvas = Canvas::Of(*gameObject());
    const Camera* cam = canvas ? canvas->camera() : Camera::main(scene());
    if (!cam) return false;
    const float distance = canvas ? canvas->rootCanvas()->planeDistance : 0;
    const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, distance});
    local = view->transform()->InverseTransformPoint(world).xy();
    return true;
}

// Expects content to be set; the callers check it. An axis that may not scroll keeps its current
// position.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    const Vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::BeginDrag(Vec2 screenPoint) {
    if (!isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!ScreenToViewLocal(screenPoint, local)) return;
    _velocity = {};
    // Taken in the view's space, which does not move with the content, so dragging does not
    // disturb its own measurement.
    _pointerStart = local;
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::Drag(Vec2 screenPoint) {
    if (!_dragging || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!ScreenToViewLocal(screenPoint, local)) return;
    const Bounds2 b = CurrentBounds();
    // Computed from the start of the drag rather than added up per event, so corrections at the
    // ends do not accumulate.
    Vec2 position = _contentStart + (local - _pointerStart);
    // The bounds describe the content where it is now, so the delta is taken from the current
    // position, not from the drag's start.
    const Vec2 offset = CalculateOffset(b, position - content->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        // The position was just brought back to the end; this lets it go past again by the damped
        // amount. For an offset of -100 in a view of 200 it ends about 43 beyond.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::EndDrag() {
    // The velocity is left in place, so LateUpdate can carry on with inertia.
    _dragging = false;
}

void ScrollRect::Scroll(Vec2 wheelDelta) {
    if (!isActiveAndEnabled() || !content) return;
    Vec2 delta{wheelDelta.x, -wheelDelta.y};
    if (vertical && !horizontal) {  // a sideways wheel scrolls a vertical list too
        // The stronger direction wins: a wheel of (3, 1) over a vertical list moves it by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == ScrollMovementType::Clamped)
        position += CalculateOffset(CurrentBounds(), position - content->anchoredPosition());
    // Makes the next LateUpdate use a three times longer smooth time, for a softer elastic return.
    _scrolling = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // Movement made while disabled must not be taken for drag speed.
    if (content) _prevPosition = content->anchoredPosition();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _scrolling = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c || !viewRect()) return;
    const float dt = scene().time().unscaledDeltaTime();
    const Bounds2 b = CurrentBounds();
    const Vec2 offset = CalculateOffset(b, {});
    // A zero step would change nothing, and during a drag the pointer alone places the content.
    if (dt > 0 && !_dragging && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = On(_velocity, axis);
            if (movementType == ScrollMovementType::Elastic && Of(offset, axis) != 0) {
                const float from = Of(position, axis);
                On(position, axis) = SmoothDamp(from, from + Of(offset, axis), v,
                                                _scrolling ? elasticity * 3 : elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at a rate
                // of 0.5, two steps of half a second halve the speed just as one full second does.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                On(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == ScrollMovementType::Clamped)
            position += CalculateOffset(b, position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        // Must run before ReportIfMoved, which overwrites _prevPosition; after it the difference
        // would be zero.
        const Vec2 fresh = (c->anchoredPosition() - _prevPosition) / dt;
        // Smooths out uneven pointer events: a frame of 0.02 s blends in 20% of the new speed, and
        // from 0.1 s on it replaces the old one.
        _velocity = Vec2::Lerp(_velocity, fresh, std::min(1.0f, dt * 10));
    }
    ReportIfMoved();
    _scrolling = false;
}

void ScrollRect::ReportIfMoved() {
    const RectTransform* c = content.get();
    if (!c) return;
    const Bounds2 b = CurrentBounds();
    const Vec2 position = c->anchoredPosition();
    if (b.view == _prevViewBounds && b.content == _prevContentBounds && position == _prevPosition)
        return;
    // Stored before the listeners run, so one that moves the content again is compared with this
    // state and does not repeat the same report.
    _prevViewBounds = b.view;
    _prevContentBounds = b.content;
    _prevPosition = position;
    onValueChanged.Invoke({NormalizedOn(b, 0), NormalizedOn(b, 1)});
}

}  // namespace engine
