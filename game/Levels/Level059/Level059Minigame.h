// Room 059: the dart wall. A finger held on the wall brings up a sight that floats above it,
// bobbing slowly up and down; letting go throws the top dart of the hand where the sight is,
// into every target under it (one dart each while darts last). Once every dart's last throw
// was a bull's-eye, the lower right target slides down out of its niche.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Camera;
class CircleCollider2D;
class GameObject;
}  // namespace engine
class Level059Dart;

class Level059Minigame : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
    KH_COMPONENT(Level059Minigame, engine::Behaviour)

public:
    static constexpr float SIGHT_LIFT = 0.5f;       // the sight's middle, above the finger
    static constexpr float SIGHT_SWING = 1.0f / 3;  // up and down from there
    static constexpr float SIGHT_SPEED = 1.5f;      // radians of the bob per second
    static constexpr float SIGHT_DEPTH = -1;        // the sight's local z
    static constexpr float DART_DEPTH = -2;         // world z of a thrown dart
    static constexpr float BULL_RADIUS = 0.14f;     // from a target's centre, a bull's-eye
    static constexpr int SLIDING_TARGET = 3;        // the target that slides away
    static constexpr float SLIDE_DEPTH = -3;
    static constexpr float SLIDE_HEIGHT = -0.6f;
    static constexpr float SLIDE_TIME = 0.5f;

    engine::Ref<engine::GameObject> crosshair;  // the sight; hidden while no finger is down
    std::vector<engine::Ref<engine::CircleCollider2D>> targets;
    std::vector<engine::Ref<Level059Dart>> darts;             // every dart of the room
    std::vector<engine::Ref<engine::GameObject>> dartsIcons;  // the darts in hand, on the rack

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // A dart picked back off a target goes on top of the hand.
    void ReturnDart(Level059Dart* dart);
    int DartsInHand() const { return static_cast<int>(_availableDarts.size()); }
    // After every hit: when every dart's last throw was a bull's-eye, the sliding target goes.
    void Check();
    // The sight's place over a finger at `finger` (world) with the bob at `phase`, in the
    // sight's parent space.
    static engine::Vec3 SightPosition(engine::Vec3 fingerLocal, float phase);
    // The bob's phase a frame of `deltaTime` later: it runs from -pi and starts again at pi.
    static float NextPhase(float phase, float deltaTime);
    // Whether `point` is a bull's-eye of `target` (within BULL_RADIUS of its centre).
    static bool IsBullsEye(const engine::CircleCollider2D& target, engine::Vec3 point);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData) const;
    void RefreshIcons();

    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _fingerPosition;                            // world
    std::vector<engine::Ref<Level059Dart>> _availableDarts;  // the hand; its back is the top
    float _time = 0;                                         // phase of the sight's bob, radians
    bool _solved = false;
};
