/*
 * Grows a stroke from node to node. Awake measures each link from the nodes' positions; AppendLine
 * then takes a piece from the board, and UpdateLineLength turns and stretches it for each finger
 * position until a link's far node is reached and the board is told. The used marks last for one
 * stroke and are cleared by Reset, while the measured angles and distances stay.
 */
#include "game/Levels/Level084/Level084Node.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>

#include "engine/core/Transform.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level084/Level084Controller.h"
#include "game/Levels/Level084/Level084Line.h"

KH_REGISTER(Level084Node) {
    type.Field("controller", &Level084Node::controller);
    type.Field("links", &Level084Node::links);
    type.Field("nodeType", &Level084Node::nodeType);
    type.Field("_line", &Level084Node::_line);
}

// The members of a link as the template writes them.
constexpr auto LEVEL084_NODE_LINK_MEMBERS = std::make_tuple(
    Member("node", &Level084Node::Link::node), Member("angle", &Level084Node::Link::angle),
    Member("distance", &Level084Node::Link::distance), Member("used", &Level084Node::Link::used));

namespace engine {
void FieldCodec<Level084Node::Link>::Read(const nlohmann::json& j, Level084Node::Link& v,
                                          ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "link", LEVEL084_NODE_LINK_MEMBERS);
}

nlohmann::json FieldCodec<Level084Node::Link>::Write(const Level084Node::Link& v) {
    return WriteRecord(v, LEVEL084_NODE_LINK_MEMBERS);
}
}  // namespace engine

// A target straight to the right reads 180 and one straight up 270.
float Level084Node::AngleOf(engine::Vec3 from, engine::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * RAD_TO_DEG + 180;
}

// The remainder lies strictly within 360 either way, so one correction is enough: from 350 to 10
// gives -340, then 20.
float Level084Node::AngleDifference(float from, float to) {
    float difference = std::fmod(to - from, 360.0f);
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    return difference;
}

void Level084Node::Awake() {
    const engine::Vec3 here = transform()->position();
    for (Link& link : links) {
        const Level084Node* other = link.node.get();
        // A link with no node keeps the angle and distance it already had.
        if (!other) continue;
        const engine::Vec3 there = other->transform()->position();
        link.angle = AngleOf(here, there);
        link.distance = std::hypot(here.x - there.x, here.y - there.y);
    }
}

void Level084Node::AppendLine() {
    Level084Controller* board = Room::Required(*this, controller, "controller");
    Level084Line* line = board ? board->DequeueLine() : nullptr;
    // Stored even when null, so a node that gets no piece does not go on holding an earlier one.
    _line = line;
    if (!line) return;
    engine::Transform* t = line->transform();
    t->SetParent(transform(), false);
    t->SetLocalEulerAngles({0, 0, 0});
    t->SetLocalPosition({0, -LINE_ROOT, Level084Controller::LINE_DEPTH});
    line->SetLength(0);
}

void Level084Node::UpdateLineLength(engine::Vec3 pointerPosition) {
    Level084Line* line = _line.get();
    if (!line) return;
    const engine::Vec3 here = transform()->position();
    const float d = std::hypot(pointerPosition.x - here.x, pointerPosition.y - here.y);
    if (d < DEAD_ZONE) {
        line->SetLength(0);
        return;
    }
    const float a = AngleOf(here, pointerPosition);
    // By index: making a link can reach back into this node's list (a link to itself).
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].used) continue;
        const float angle = links[i].angle;
        if (std::fabs(AngleDifference(a, angle)) > SNAP_ANGLE) continue;
        engine::Transform* t = line->transform();
        // The stroke grows along local up, and an upward link reads 270, so it gets rotation 0; a
        // link to the right reads 180 and gets -90.
        t->SetLocalEulerAngles({0, 0, angle - 270});
        const float radians = angle / RAD_TO_DEG;
        // The 180 added to the angle makes this offset point away from the link: for a link to the
        // right it is (-0.045, 0).
        t->SetLocalPosition({std::cos(radians) * LINE_ROOT, std::sin(radians) * LINE_ROOT,
                             Level084Controller::LINE_DEPTH});
        line->SetLength(d);
        if (d < links[i].distance) continue;
        // The root sits behind the centre, so its offset is added for the stroke to end on the far
        // centre: 0.9 + 0.045 = 0.945.
        line->SetLength(links[i].distance + LINE_ROOT);
        Level084Node* next = links[i].node.get();
        Level084Controller* board = Room::Required(*this, controller, "controller");
        if (!next || !board) continue;
        board->ActivateNode(next);
        links[i].used = true;
        next->MarkBackLinkAsUsed(this);
        board->OnLinked(this, next);
        // The check follows OnLinked, so the board has heard of this link before it judges the
        // stroke.
        if (nodeType == Type::Finish || next->nodeType == Type::Finish) board->Check();
    }
}

void Level084Node::MarkBackLinkAsUsed(const Level084Node* node) {
    // Only the first link to that node is marked; with no link back nothing changes.
    for (Link& link : links) {
        if (link.node.get() == node) {
            link.used = true;
            return;
        }
    }
}

void Level084Node::Reset() {
    _line = nullptr;
    for (Link& link : links) link.used = false;
}
