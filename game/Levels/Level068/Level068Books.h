// Room 068: the row of books on the shelf, pushed sideways by the finger; the box's key lies
// behind them. In the walkthrough, once pushed a little and let go, the books slide on to the
// end of the shelf by themselves.
#pragma once

#include "engine/render/NamedEnum.h"
#include "game/Interaction/DragBehaviour.h"

class Level068Books : public DragBehaviour {
    KH_COMPONENT(Level068Books, DragBehaviour)

public:
    enum class TargetDirection { Left = 0, Right = 1 };

    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float HELP_DELAY = 1.0f;

    TargetDirection targetDirection = TargetDirection::Left;  // the end of the shelf they go to
    bool _moved = false;  // pushed during the walkthrough, not yet let go

    // The local x the books slide to: the low limit for Left, the high one for Right.
    float TargetX() const;

protected:
    void OnDrag(engine::Transform* target) override;
    void OnDragCompleted(engine::Transform* target) override;
};

namespace engine {
KH_NAMED_ENUM(Level068Books::TargetDirection, "Left", "Right")
}  // namespace engine
