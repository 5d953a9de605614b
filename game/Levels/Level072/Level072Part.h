// Room 072: one loose part of the wall mechanism. A tap sends it flying into its own socket;
// the third part in place brings down the disc puzzle.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Level072Controller;

class Level072Part : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level072Part, engine::Behaviour)

public:
    static constexpr float FLIGHT_TIME = 0.3f;

    engine::Vec3 targetPosition;                  // local position of its socket
    std::shared_ptr<engine::Sprite> targetSprite;  // its picture once placed; none keeps its own
    engine::Ref<engine::Collider2D> collider2d;
    engine::Ref<engine::SpriteRenderer> renderer2d;
    engine::Ref<Level072Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
