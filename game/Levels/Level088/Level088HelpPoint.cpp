/*
 * Keeps an interface point over a room object by adding, on enable and in every late update, the
 * gap between the two to the point's anchored position.
 */
#include "game/Levels/Level088/Level088HelpPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

KH_REGISTER(Level088HelpPoint) {
    type.Field("target", &Level088HelpPoint::target);
}

void Level088HelpPoint::OnEnable() {
    Follow();
}

void Level088HelpPoint::LateUpdate() {
    Follow();
}

void Level088HelpPoint::Follow() {
    // The search repeats on each call until the object is found, after which the kept reference is
    // used.
    if (!_target && !target.empty()) _target = scene().Find(target, true);
    const engine::GameObject* object = _target.get();
    if (!object) return;
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform()->parent();
    if (!rect || !parent) return;
    // The step in the parent's own units, so the interface layout keeps the point where it is.
    const engine::Vec3 there = parent->InverseTransformPoint(object->transform()->position());
    const engine::Vec3 here = parent->InverseTransformPoint(transform()->position());
    // With the target at x 30 and the point at 10, the anchored x grows by 20.
    rect->SetAnchoredPosition(rect->anchoredPosition() +
                              engine::Vec2{there.x - here.x, there.y - here.y});
}
