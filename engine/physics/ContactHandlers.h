// Interfaces a behaviour implements to hear about contacts of the colliders on its object (and,
// for a rigid body, of the colliders attached to it). Every enabled behaviour that implements one
// is called; both objects of a contact hear it. Enter when an overlap begins, Stay on every frame
// it lasts, Exit when it ends, also when a collider is disabled or destroyed. Handlers may destroy
// objects and switch colliders on and off: the calls are made after the step, from a list.
#pragma once

namespace engine {

class Collider2D;
struct Collision2D;

class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
};

}  // namespace engine
