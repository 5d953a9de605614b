/*
 * Keeps a group's pieces laid out round its first one and its drag limits fitted to its shape. A
 * press raises the group and refits the limits; a release sends its pieces looking for neighbours,
 * which may merge groups through the controller.
 */
#include "game/Levels/Level077/Level077Group.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Levels/Level077/Level077Controller.h"
#include "game/Levels/Level077/Level077Part.h"

KH_REGISTER(Level077Group) {
    type.Field("parts", &Level077Group::parts);
    type.Field("controller", &Level077Group::controller);
}

void Level077Group::OnStart() {
    // FitLimits overwrites the inherited limits at each press, so the originals are kept; fitting
    // already fitted limits would shrink them every time.
    _pieceRangeX = horizontalLimits;
    _pieceRangeY = verticalLimits;
}

void Level077Group::Arrange() {
    Level077Controller* board = Room::Required(*this, controller, "controller");
    if (!board || parts.empty() || !parts[0]) return;
    // With offsets (1, 2) for the first piece and (2, 2) for another, the other goes to (1, 0).
    const engine::Vec3 origin = board->Delta(parts[0]->id);
    for (size_t i = 1; i < parts.size(); ++i)
        if (Level077Part* part = parts[i].get())
            part->transform()->SetLocalPosition(board->Delta(part->id) - origin);
}

void Level077Group::FitLimits() {
    float left = 0, right = 0, bottom = 0, top = 0;
    for (const engine::Ref<Level077Part>& ref : parts) {
        const Level077Part* part = ref.get();
        if (!part) continue;
        const engine::Vec3 at = part->transform()->localPosition();
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        bottom = std::min(bottom, at.y);
        top = std::max(top, at.y);
    }
    const auto fit = [](engine::Vec2 range, float low, float high) {
        engine::Vec2 limits{range.x - low, range.y - high};
        // A group wider than its range gets crossed limits, such as 1 and 0; both become the
        // middle, 0.5, which pins that axis.
        if (limits.x > limits.y) limits.x = limits.y = (limits.x + limits.y) / 2;
        return limits;
    };
    horizontalLimits = fit(_pieceRangeX, left, right);
    verticalLimits = fit(_pieceRangeY, bottom, top);
}

void Level077Group::OnPointerDownEvent() {
    if (Level077Controller* board = Room::Required(*this, controller, "controller")) {
        board->z -= DEPTH_STEP;
        engine::Vec3 at = _transform->localPosition();
        at.z = board->z;
        _transform->SetLocalPosition(at);
    }
    FitLimits();
    Room::PlaySound("Button");
}

void Level077Group::OnPointerUpEvent() {
    // A merge may add pieces to this list (they are looked at too) or, when this group is the one
    // merged away, empty it, which ends the walk.
    for (size_t i = 0; i < parts.size(); ++i) {
        // Copied, since a merge inside FindLinks can grow or clear the list and invalidate a
        // reference into it.
        engine::Ref<Level077Part> part = parts[i];
        if (part) part->FindLinks();
    }
    Room::PlaySound("Button");
}
