// Which colliders touch, frame to frame, and the Enter/Stay/Exit calls to the handlers on their
// objects. After each simulated frame the world's touching contacts are compared with the last
// frame's; the calls are queued first and made afterwards, so handlers may switch colliders off,
// destroy objects or query the world. Engine-internal.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

class b2Contact;
class b2World;

namespace engine {
class Collider2D;
}

namespace engine::physics_detail {

class ContactTracker {
public:
    // During the steps: a contact began touching (keeps overlaps that begin and end within one
    // frame of several sub-steps).
    void NoteBegin(b2Contact& contact);
    // After the frame's steps: work out and make the calls.
    void Update(b2World& world);
    // The collider leaves the world: its contacts end. The Exit calls wait for Flush.
    void Remove(Collider2D& collider);
    // Makes the queued calls (unless calls are being made already, which then take them too).
    void Flush();
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

private:
    enum class Phase { Enter, Stay, Exit };
    struct Key {
        uint64_t lo = 0, hi = 0;  // collider serials
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Ref<Collider2D> a, b;  // a has the lower serial
        bool trigger = false;
        Vec2 normal;  // from a towards b
        std::vector<ContactPoint2D> points;
        // b's velocity minus a's when the contact began (before the solver stopped them).
        bool hasImpactVelocity = false;
        Vec2 impactVelocity;
    };
    struct Event {
        Phase phase;
        Key key;
        Pair pair;
        bool brief = false;  // began and ended within the frame
    };

    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    void Deliver(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA);
    bool StillTouching(const Event& e) const;

    std::map<Key, Pair> _pairs;        // touching as of the last update
    std::map<Key, Pair> _begun;        // began touching during the current frame's steps
    std::map<Key, uint8_t> _reported;  // pairs whose Enter each side (bit 1: a, 2: b) has heard
    std::vector<Event> _queue;
    bool _dispatching = false;
};

}  // namespace engine::physics_detail
