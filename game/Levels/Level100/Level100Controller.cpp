/*
 * Moves the ball over a graph of points: a swipe's angle is tried against the tracks usable from
 * the current point, and the first match starts a tween whose end calls CompleteBallMovement. The
 * component's enabled flag marks the board as ready: MoveBall clears it, and the ball and the disc
 * ignore input until it is set again. The current point changes when a run starts, so during the
 * run it already names the destination.
 */
#include "game/Levels/Level100/Level100Controller.h"

#include <cmath>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level100/Level100Center.h"

KH_REGISTER(Level100Controller) {
    type.Field("links", &Level100Controller::links);
    type.Field("ball", &Level100Controller::ball);
    type.Field("initialBallPoint", &Level100Controller::initialBallPoint);
    type.Field("requiredBallPoint", &Level100Controller::requiredBallPoint);
    type.Field("rotatingPart", &Level100Controller::rotatingPart);
    type.Field("buttonCollider", &Level100Controller::buttonCollider);
    type.Field("_currentBallPoint", &Level100Controller::_currentBallPoint);
    type.Field("_linksCache", &Level100Controller::_linksCache);
    type.Method("Show", &Level100Controller::Show);
}

// The members of a track as the template writes them.
constexpr auto LEVEL100_CONTROLLER_TRACK_MEMBERS =
    std::make_tuple(Member("pointLeft", &Level100Controller::Link::pointLeft),
                    Member("pointRight", &Level100Controller::Link::pointRight),
                    Member("dynamic", &Level100Controller::Link::dynamic),
                    Member("requiredRotation", &Level100Controller::Link::requiredRotation));

namespace engine {
void FieldCodec<Level100Controller::Link>::Read(const nlohmann::json& j,
                                                Level100Controller::Link& v, ReadContext& ctx,
                                                const std::string& p) {
    ReadRecord(j, v, ctx, p, "track", LEVEL100_CONTROLLER_TRACK_MEMBERS);
}

nlohmann::json FieldCodec<Level100Controller::Link>::Write(const Level100Controller::Link& v) {
    return WriteRecord(v, LEVEL100_CONTROLLER_TRACK_MEMBERS);
}
}  // namespace engine

namespace {
// Moves `object` to `point` in the view's plane; it keeps its own depth, in front of the points.
engine::Vec3 Level100OnPoint(const engine::GameObject& object, const engine::GameObject& point) {
    const engine::Vec3 at = point.transform()->position();
    return {at.x, at.y, object.transform()->position().z};
}
}  // namespace

void Level100Controller::Awake() {
    engine::GameObject* ballObject = ball.get();
    engine::GameObject* start = initialBallPoint.get();
    // Recorded even when no ball is set, since the track search works from this point and not from
    // the ball's position.
    _currentBallPoint = start;
    if (ballObject && start)
        ballObject->transform()->SetPosition(Level100OnPoint(*ballObject, *start));
}

void Level100Controller::Show() {
    Room::PlaySound("Toggle");
    // Switched off before the slide starts, so a second tap on the switch cannot start it again.
    if (engine::Collider2D* button = buttonCollider.get()) button->SetEnabled(false);
    gameObject()->SetActive(true);
    engine::tween::LocalMoveX(transform(), 0, SHOW_TIME).SetEase(engine::Ease::OutBack);
}

bool Level100Controller::CompareAngles(float angleLeft, float angleRight) {
    // The remainder keeps its sign and lies within one turn, so a single correction gives the
    // short way round: 350 against 30 leaves 320, becomes -40 and matches; 720 against 45 leaves
    // 315, becomes -45 and just matches.
    float difference = std::fmod(angleLeft - angleRight, 360.0f);
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    return std::fabs(difference) <= MATCH_DEGREES;
}

void Level100Controller::MoveBall(float angle) {
    SetEnabled(false);
    Room::AdvanceHelp(HELP_DELAY);

    engine::GameObject* current = _currentBallPoint.get();
    engine::GameObject* ballObject = Room::Required(*this, ball, "ball");
    const Level100Center* center = rotatingPart.get();
    // Without a disc the rotation counts as 0, so dynamic tracks that need 0 stay usable.
    const int32_t rotation = center ? center->GetRotation() : 0;
    _linksCache.clear();
    for (const Link& link : links) {
        if (!current || (link.pointLeft.get() != current && link.pointRight.get() != current))
            continue;
        // Copied in the order of links, which decides between two tracks that both match the
        // swipe.
        if (!link.dynamic || link.requiredRotation == rotation) _linksCache.push_back(link);
    }

    for (const Link& link : _linksCache) {
        engine::GameObject* next =
            link.pointLeft.get() == current ? link.pointRight.get() : link.pointLeft.get();
        if (!next || !ballObject) continue;
        const engine::Vec3 from = current->transform()->position();
        const engine::Vec3 to = next->transform()->position();
        // This angle lies in -180..180 while a swipe's lies in 0..360; CompareAngles bridges the
        // two, so a track straight down at -90 meets a swipe of 270.
        const float track = std::atan2(to.y - from.y, to.x - from.x) * engine::RAD2DEG;
        if (!CompareAngles(angle, track)) continue;

        _currentBallPoint = next;
        engine::Transform* ballTransform = ballObject->transform();
        // On a point of the disc the ball goes round with it.
        ballTransform->SetParent(next->transform()->parent(), true);
        // Depth is left out, so the pace depends only on the visible length: a track of 2 units
        // takes 1 second.
        const float distance = (to.xy() - from.xy()).Length();
        engine::KillTweens(ballTransform);
        engine::tween::Move(ballTransform, Level100OnPoint(*ballObject, *next),
                            SECONDS_PER_UNIT * distance)
            .OnComplete([self = engine::Ref<Level100Controller>(this)] {
                // The board may be gone by the time the run ends, so the callback goes through a
                // Ref.
                if (Level100Controller* board = self.get()) board->CompleteBallMovement();
            });
        Room::PlaySound("Ball");
        return;
    }
    // Reached only when no track was taken; after a match the board stays disabled until the run
    // completes.
    SetEnabled(true);
}

void Level100Controller::CompleteBallMovement() {
    // The second test keeps an unset goal from equalling an empty current point and winning the
    // room.
    if (_currentBallPoint.get() != requiredBallPoint.get() || !requiredBallPoint) {
        SetEnabled(true);
        return;
    }
    Room::PanelLeaves(*gameObject());  // the controller stays disabled
}
