// Shared pieces of the physics tests: a scene on a fixed step, colliders in one line, and a
// behaviour that writes down every contact call it gets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Used both as the scene's fixed step and as the length of a Tick, so 60 ticks make one second in
// the tests' sums.
inline constexpr float STEP = 1.0f / 60.0f;

// Every call as "Enter:Other", "Stay:Other", "Exit:Other" (triggers) or "CollisionEnter:Other"...
class ContactLog : public Behaviour, public ITriggerHandler2D, public ICollisionHandler2D {
    KH_COMPONENT(ContactLog, Behaviour)

public:
    // In the order the calls came; Take empties it.
    std::vector<std::string> calls;
    // Optional. It runs after the call is written down, so a handler that disables or destroys
    // things cannot lose the entry that set it off.
    std::function<void(const std::string& phase, Collider2D* other)> onCall;
    // Enter and Exit only, without Stay. Take leaves this list alone, so it grows for the whole
    // life of the log.
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D* other) override { Note("Enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("Stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("Exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Stored as a copy, since the reference is only good for the length of the call.
        collisions.push_back(c);
        Note("CollisionEnter", c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override {
        collisions.push_back(c);
        Note("CollisionExit", c.collider);
    }

    // Returns the calls so far and starts afresh. The clear is needed because a moved-from vector
    // is not guaranteed to be empty.
    std::vector<std::string> Take() {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }

private:
    // Phase "Enter" with an object named Button becomes "Enter:Button"; a null collider is written
    // as "?".
    void Note(const std::string& phase, Collider2D* other) {
        calls.push_back(phase + ":" + (other ? other->gameObject()->name : std::string("?")));
        if (onCall) onCall(phase, other);
    }
};

inline void UseFixedStep(Scene& scene) {
    scene.time().SetFixedStep(STEP);
}

// Adds no body, so the box stays where its transform puts it. The scene owns the result.
inline BoxCollider2D* Box(Scene& scene, const std::string& name, Vec2 at, Vec2 size = {1, 1},
                          bool trigger = false) {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition(Vec3(at));
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline CircleCollider2D* Circle(Scene& scene, const std::string& name, Vec2 at, float radius,
                                bool trigger = false) {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition(Vec3(at));
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
}

// Adds a new log on every call, so call it once per object and keep the pointer.
inline ContactLog* WatchContacts(Component* c) {
    return c->gameObject()->AddComponent<ContactLog>();
}

// Moves in the plane and keeps z, which the point queries use to order what they find.
inline void MoveTo(Component* c, Vec2 p) {
    Transform* t = c->transform();
    t->SetPosition({p.x, p.y, t->position().z});
}

using Calls = std::vector<std::string>;

}  // namespace physics_test
