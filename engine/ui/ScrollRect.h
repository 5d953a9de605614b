// A scroll view: content larger than its viewport, moved by dragging and the mouse wheel, with
// inertia after a fling and an elastic (or hard) stop at the ends. The content is a direct
// child of the viewport. Normalized positions run 0..1: 0 shows the left or bottom end, 1 the
// right or top end. Drags come from the pointer system in screen pixels (origin lower-left).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/NamedEnum.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
KH_NAMED_ENUM(ScrollMovementType, "Unrestricted", "Elastic", "Clamped")

class ScrollRect final : public Behaviour {
    KH_COMPONENT(ScrollRect, Behaviour)

public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 20;     // canvas units per wheel step
    UiEvent<Vec2> onValueChanged;     // the normalized position after it moved

    RectTransform* viewRect() const;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOn(0, value); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOn(1, value); }

    Vec2 velocity() const { return _velocity; }  // canvas units per second
    void SetVelocity(Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    // Pointer events (screen pixels). A drag that does not start inside the viewport's plane
    // is ignored.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void EndDrag();
    // Mouse wheel: y above zero is the wheel rolled away from the player (shows what is above).
    void Scroll(Vec2 wheelDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds2 {
        Rect view, content;
    };
    Bounds2 CurrentBounds() const;
    Vec2 CalculateOffset(const Bounds2& b, Vec2 delta) const;
    bool ScreenToViewLocal(Vec2 screen, Vec2& local) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPositionOn(int axis, float value);
    float NormalizedOn(const Bounds2& b, int axis) const;
    void ReportIfMoved();

    Vec2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vec2 _pointerStart;
    Vec2 _contentStart;
    Vec2 _prevPosition;
    Rect _prevContentBounds;
    Rect _prevViewBounds;
};

}  // namespace engine
