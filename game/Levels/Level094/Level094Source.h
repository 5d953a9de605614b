// Room 094: one beam emitter: the panel's own emitter, or one of a mirror's outlets. Traced, it
// casts its beam from its start point along its fixed direction up to 10 units and draws it to
// the first thing it meets: a mirror sends the light on through its own outlets first, a target
// is counted as lit. A beam that meets nothing is not drawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class Level094Controller;

class Level094Source : public engine::Behaviour {
    KH_COMPONENT(Level094Source, engine::Behaviour)

public:
    static constexpr int ROOM = 94;
    static constexpr float RANGE = 10;  // world units a beam reaches
    static constexpr float BEAM_WIDTH = 0.16f;
    static constexpr const char* BEAM_LAYER = "Default";
    static constexpr const char* TARGET_NAME = "Receiver";  // in a target's object name

    engine::Vec2 _direction{1, 0};               // the beam's direction in the world
    engine::Ref<engine::Transform> _source;      // where the beam starts
    engine::Ref<engine::SpriteRenderer> _laser;  // the beam's picture, stretched from its foot
    engine::Ref<Level094Controller> _controller;

    // Traces this beam (and, through the mirrors it meets, the beams they send on).
    void UpdateRay();
    // Hides the beam.
    void Reset();
};
