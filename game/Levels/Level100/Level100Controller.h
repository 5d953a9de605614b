// Room 100, the last room: the track board that slides in from the side once the switch beside
// the door is flipped. A ball rests on one of its points; the points are joined by straight
// tracks, and some of them sit on the turning disc in the middle and go round with it. A swipe
// on the ball sends it along the track leaving its point in that direction; a track that runs
// onto the disc is there only while the disc stands at its quarter turn. The ball brought to the
// goal point sends the board away and the last door opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class Level100Center;

class Level100Controller : public engine::Behaviour {
    KH_COMPONENT(Level100Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 100;
    static constexpr float SHOW_TIME = 1;
    static constexpr float SECONDS_PER_UNIT = 0.5f;  // the ball's pace along a track
    static constexpr float MATCH_DEGREES = 45;       // how far a swipe may miss a track
    static constexpr float HELP_DELAY = 1;

    // One straight track; the ball runs it either way.
    struct Link {
        engine::Ref<engine::GameObject> pointLeft;
        engine::Ref<engine::GameObject> pointRight;
        bool dynamic = false;          // there only at one position of the disc
        int32_t requiredRotation = 0;  // that position, in quarter turns
    };

    std::vector<Link> links;                            // every track, in the order they are tried
    engine::Ref<engine::GameObject> ball;               // the ball's object
    engine::Ref<engine::GameObject> initialBallPoint;   // where the ball starts
    engine::Ref<engine::GameObject> requiredBallPoint;  // the goal
    engine::Ref<Level100Center> rotatingPart;           // the turning disc
    engine::Ref<engine::Collider2D> buttonCollider;     // of the switch that shows the board
    engine::Ref<engine::GameObject> _currentBallPoint;  // where the ball is, or is heading
    std::vector<Link> _linksCache;                      // the tracks usable from there

    // Flips the board in from the side (bound to the switch in the template).
    void Show();
    // Sends the ball along the first track leaving its point within MATCH_DEGREES of `angle`
    // (degrees, counter-clockwise from +x); the board waits while it runs.
    void MoveBall(float angle);
    // The two directions are at most MATCH_DEGREES apart, the short way round.
    static bool CompareAngles(float angleLeft, float angleRight);
    // The ball has arrived: the goal sends the board away, any other point lets the player on.
    void CompleteBallMovement();

protected:
    void Awake() override;
};

namespace engine {
template <>
struct FieldCodec<Level100Controller::Link> {
    static void Read(const nlohmann::json& j, Level100Controller::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level100Controller::Link& v);
};
}  // namespace engine
