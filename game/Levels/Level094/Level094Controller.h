// Room 094: the laser panel over the door. Its emitter's beam is traced through the mirrors each
// time one is put down; with both targets lit the targets show it, the panel slides away and the
// door opens. While a mirror is in hand every beam is off.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level094Mirror;
class Level094Receiver;
class Level094Source;

class Level094Controller : public engine::Behaviour {
    KH_COMPONENT(Level094Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 94;
    static constexpr int TARGETS = 2;
    static constexpr float LEAVE_DELAY = 1;  // the lit targets show before the panel goes
    static constexpr float LEAVE_TIME = 1;
    static constexpr float LEAVE_X = 10;  // local x the solved panel slides to

    std::vector<engine::Ref<Level094Source>> _sources;  // every emitter, for hiding the beams
    engine::Ref<Level094Source> _initialSource;         // the panel's own emitter
    int _receiversActivated = 0;                        // targets lit by the current trace
    engine::Ref<engine::SpriteRenderer> _receiver00Renderer;
    engine::Ref<engine::SpriteRenderer> _receiver01Renderer;
    std::shared_ptr<engine::Sprite> _activatedSprite;  // both targets, once solved
    bool _solved = false;

    // Traces the beams from the emitter and opens the room when both targets are lit.
    void Raycast();
    // Every beam off, no target lit.
    void Reset();
    // A beam reached this target. Each target counts once however many beams reach it.
    void ActivateReceiver(engine::GameObject* target);
    // Whether the mirror is lit for the first time in this trace (it then sends the light on).
    bool LightMirror(const Level094Receiver* mirror);

    // One mirror in hand at a time: whether `mirror` may be taken now (and it is taken).
    bool Take(Level094Mirror* mirror);
    // The mirror in hand is put down.
    void PutDown(Level094Mirror* mirror);

protected:
    void Start() override;

private:
    void Leave();

    std::vector<const engine::GameObject*> _litTargets;
    std::vector<const Level094Receiver*> _litMirrors;
    engine::Ref<Level094Mirror> _held;
};
