/*
 * Gathers the child transforms once in Awake and finds the nearest one by a linear scan.
 */
#include "game/Levels/Level094/Level094Grid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

KH_REGISTER(Level094Grid) {
    type.Field("_points", &Level094Grid::_points);
}

void Level094Grid::Awake() {
    _points.clear();
    for (engine::Transform* child : transform()->children())
        _points.push_back(engine::Ref<engine::Transform>(child));
}

engine::Vec3 Level094Grid::GetGridPosition(engine::Vec3 originalPosition) const {
    engine::Vec3 nearest{};
    // Minus one means no spot seen yet; a squared distance is never negative.
    float best = -1;
    for (const engine::Ref<engine::Transform>& ref : _points) {
        const engine::Transform* spot = ref.get();
        if (!spot) continue;
        const engine::Vec3 at = spot->localPosition();
        const float dx = at.x - originalPosition.x;
        const float dy = at.y - originalPosition.y;
        const float distance = dx * dx + dy * dy;
        // Strictly less keeps the earlier spot on a tie: from x 0, spots at -0.45 and 0.45 both
        // give 0.2025 in x.
        if (best < 0 || distance < best) {
            best = distance;
            nearest = at;
        }
    }
    return nearest;
}
