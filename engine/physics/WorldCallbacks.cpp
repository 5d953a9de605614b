#include "engine/physics/WorldCallbacks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyInfo.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"

namespace engine::physics_detail {

const BodyInfo* InfoOf(b2Body* body) {
    return reinterpret_cast<const BodyInfo*>(body->GetUserData().pointer);
}

bool IsSimulatedDynamic(b2Body* body) {
    const BodyInfo* info = InfoOf(body);
    return body->GetType() == b2_dynamicBody && info && !info->implicit;
}

bool WorldCallbacks::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    auto* a = reinterpret_cast<Collider2D*>(fixtureA->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fixtureB->GetUserData().pointer);
    if (!a || !b) return false;
    if (_physics.GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer))
        return false;
    // Two solids of which neither is simulated would only push each other around: no contact.
    // Triggers meet everything, so a trigger moved by its transform still hears what it touches.
    if (!fixtureA->IsSensor() && !fixtureB->IsSensor() &&
        !IsSimulatedDynamic(fixtureA->GetBody()) && !IsSimulatedDynamic(fixtureB->GetBody()))
        return false;
    return true;
}

void WorldCallbacks::BeginContact(b2Contact* contact) {
    if (_physics._stepping) _physics._contacts->NoteBegin(*contact);
}

void WorldCallbacks::SayGoodbye(b2Joint* joint) {
    // Box2D drops the joints of a body it destroys; we remove ours first, this is the safety net.
    _physics.ForgetJoint(joint);
}

}  // namespace engine::physics_detail
