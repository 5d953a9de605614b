// Room 048: one hole of the token board. A tap hands the hole to the board (which selects the
// token in it, or moves the selected token here along a groove); `Flip` slides the token over
// to a linked hole, and the board checks the top row once it has settled.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level048Controller;

class Level048Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level048Cell, engine::Behaviour)

public:
    static constexpr float MOVE_TIME = 0.3f;     // the token slides along the groove
    static constexpr float SETTLE_TIME = 0.25f;  // ... and grows back to its size in the hole

    engine::Ref<engine::SpriteRenderer> currentPoint;  // the token in this hole, or none
    std::vector<engine::Ref<Level048Cell>> links;      // the holes a groove leads to from here
    std::shared_ptr<engine::Sprite> requiredPoint;     // the token this hole wants, or none
    engine::Ref<Level048Controller> controller;
    engine::Vec3 zeroPosition{0.116f, -0.058f, 0};  // where a token sits inside a hole

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // A groove leads from this hole to `cell`.
    bool LinkedWith(const Level048Cell* cell) const;
    // The hole wants no token, or holds the very token it wants.
    bool Valid() const;
    // Moves this hole's token over to `target`; the board stays locked until it has settled.
    void Flip(Level048Cell& target);
};
