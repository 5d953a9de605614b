/*
 * Turns Box2D's contacts, which are per fixture, into Enter, Stay and Exit calls per pair of
 * colliders. NoteBegin records touches as they start; Update compares the world's contact list
 * with the pairs of its previous call, queues the differences and has Flush deliver them; Remove
 * ends a collider's pairs early by queueing their Exits. Handlers run inside Flush and may change
 * the pairs, so each Enter and Stay is checked again before delivery. A record of which sides
 * heard Enter decides who hears Stay and Exit.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyInfo.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics_detail {

namespace {

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 VelocityOf(const Collider2D& c) {
    if (Rigidbody2D* rb = c.attachedRigidbody()) return rb->velocity();
    return {};  // colliders that follow their transforms do not move in the simulation
}

// Bodies that follow a transform count as at rest, whatever velocity Box2D holds for them.
Vec2 VelocityOf(b2Body* body) {
    const BodyInfo* info = InfoOf(body);
    if (!info || info->implicit) return {};
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

// Behaviours on the objects that hear about the collider's contacts: its own object and the
// object of the rigid body it belongs to.
template <class Handler>
std::vector<Ref<Behaviour>> Receivers(const Collider2D& c) {
    // The list is complete before the first handler runs, so handlers that add or remove
    // components do not disturb the walk over them.
    std::vector<Ref<Behaviour>> out;
    auto collect = [&out](const GameObject* o) {
        for (const auto& comp : o->components()) {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<Handler*>(b)) out.emplace_back(b);
        }
    };
    collect(c.gameObject());
    // A body on the collider's own object is skipped, or its behaviours would be called twice.
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->gameObject() != c.gameObject())
        collect(rb->gameObject());
    return out;
}

}  // namespace

// The lower serial comes first, so both argument orders give one key: serials 7 and 3 make {3, 7}.
ContactTracker::Key ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    return a._serial < b._serial ? Key{a._serial, b._serial} : Key{b._serial, a._serial};
}

// Keeps touches that may be over before Update looks at the contact list, which holds current
// contacts only.
void ContactTracker::NoteBegin(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b || a == b) return;
    b2Body* bodyA = contact.GetFixtureA()->GetBody();
    b2Body* bodyB = contact.GetFixtureB()->GetBody();
    // Colliders and bodies are swapped together, so the velocity below is b's minus a's in key
    // order, the sign Deliver relies on.
    if (b->_serial < a->_serial) {
        std::swap(a, b);
        std::swap(bodyA, bodyB);
    }
    const Key key = KeyOf(*a, *b);
    if (_begun.count(key)) return;  // the first touch of the frame is the impact
    Pair& p = _begun[key];
    p.a = a;
    p.b = b;
    p.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    p.hasImpactVelocity = true;
    p.impactVelocity = VelocityOf(bodyB) - VelocityOf(bodyA);
}

void ContactTracker::Update(b2World& world) {
    std::map<Key, Pair> now;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Fixtures whose boxes overlap are listed before their shapes touch, and a touching
        // contact can be disabled; neither counts.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b || a == b) continue;
        const bool flipped = b->_serial < a->_serial;
        if (flipped) std::swap(a, b);
        // Colliders made of several fixtures can have several contacts; they share this entry and
        // their points add up.
        Pair& p = now[KeyOf(*a, *b)];
        p.a = a;
        p.b = b;
        p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        // Box2D computes no manifold for sensors, so a trigger pair has no normal or points.
        if (p.trigger) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B.
        const Vec2 n = flipped ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
        p.normal = n;
        // Only the first pointCount entries of the world manifold are filled in.
        for (int i = 0; i < c->GetManifold()->pointCount; ++i)
            p.points.push_back({{wm.points[i].x, wm.points[i].y}, n, wm.separations[i]});
    }

    std::vector<Event> enters, stays, lateExits;
    for (const auto& [key, old] : _pairs) {
        auto it = now.find(key);
        // A pair that changed between trigger and solid ends under its old kind here and begins
        // again under the new one below.
        if (it == now.end() || it->second.trigger != old.trigger)
            _queue.push_back({Phase::Exit, key, old});
    }
    for (const auto& [key, cur] : now) {
        auto it = _pairs.find(key);
        const bool continuing = it != _pairs.end() && it->second.trigger == cur.trigger;
        (continuing ? stays : enters)
            .push_back({continuing ? Phase::Stay : Phase::Enter, key, cur});
    }
    // These touches began and ended between two updates: both Enter and Exit are queued, marked
    // brief. A pair already known is left out, as the loops above have dealt with it.
    for (const auto& [key, b] : _begun) {
        if (now.count(key) || _pairs.count(key)) continue;
        enters.push_back({Phase::Enter, key, b, true});
        lateExits.push_back({Phase::Exit, key, b, true});
    }
    // Replaced before Flush, so StillTouching and any IsTouching call from a handler see the new
    // state.
    _pairs = std::move(now);
    _begun.clear();
    // Exits were queued first, so the order is Exit, Enter, Stay, then the Exits of brief touches,
    // which must follow their own Enters.
    for (auto* list : {&enters, &stays, &lateExits})
        _queue.insert(_queue.end(), list->begin(), list->end());
    Flush();
}

// Only queues the Exits; a running Flush delivers them, otherwise the next one does.
void ContactTracker::Remove(Collider2D& collider) {
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.a.get() == &collider || it->second.b.get() == &collider) {
            Pair ended = it->second;
            ended.points.clear();
            _queue.push_back({Phase::Exit, it->first, std::move(ended)});
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
    // No Enter has been queued for these yet, so they are dropped without an Exit.
    for (auto it = _begun.begin(); it != _begun.end();)
        it = (it->second.a.get() == &collider || it->second.b.get() == &collider) ? _begun.erase(it)
                                                                                  : ++it;
}

// Brief touches are not in _pairs, so for them it is enough that both colliders still have shapes.
// Others must still be paired, with the same trigger kind.
bool ContactTracker::StillTouching(const Event& e) const {
    if (e.phase == Phase::Exit) return true;
    if (e.brief) {
        const Collider2D* a = e.pair.a.get();
        const Collider2D* b = e.pair.b.get();
        return a && b && a->isSimulated() && b->isSimulated();
    }
    auto it = _pairs.find(e.key);
    return it != _pairs.end() && it->second.trigger == e.pair.trigger;
}

void ContactTracker::Flush() {
    if (_dispatching) return;  // the running loop picks the new calls up
    _dispatching = true;
    // A destructor does the cleanup so that a handler that throws cannot leave _dispatching set,
    // which would make later Flush calls return at once.
    struct Reset {
        ContactTracker& t;
        ~Reset() {
            t._queue.clear();
            t._dispatching = false;
        }
    } reset{*this};
    constexpr uint8_t SIDE_A = 1, SIDE_B = 2;
    // The size is read again on each pass, so events queued by handlers go out in this same loop.
    for (size_t i = 0; i < _queue.size(); ++i) {
        const Event e = _queue[i];  // a copy: handlers may queue more and move the vector
        Collider2D* a = e.pair.a.get();
        Collider2D* b = e.pair.b.get();
        if (e.phase == Phase::Exit) {
            // Only a side that heard Enter hears Exit.
            auto it = _reported.find(e.key);
            if (it == _reported.end()) continue;
            const uint8_t sides = it->second;
            // Erased before the calls, so a second Exit for the pair finds no entry and is
            // dropped.
            _reported.erase(it);
            if (!a || !b) continue;
            if (sides & SIDE_A) Deliver(e, *a, *b, true);
            if (sides & SIDE_B) Deliver(e, *b, *a, false);
            continue;
        }
        // An earlier handler may have ended the pair after this event was queued.
        if (!a || !b || !StillTouching(e)) continue;
        if (e.phase == Phase::Stay) {
            auto it = _reported.find(e.key);
            if (it == _reported.end()) continue;
            const uint8_t sides = it->second;
            if (sides & SIDE_A) Deliver(e, *a, *b, true);
            // Side a's handler may just have ended the contact, so b is checked again.
            if ((sides & SIDE_B) && StillTouching(e)) Deliver(e, *b, *a, false);
            continue;
        }
        // Enter: marked first, so a handler that ends the contact at once still gets its Exit.
        _reported[e.key] |= SIDE_A;
        Deliver(e, *a, *b, true);
        // If a's handler ends the contact through Remove, SIDE_B stays unset and the queued Exit
        // reaches a alone.
        if (!StillTouching(e)) continue;  // the other side never knew
        _reported[e.key] |= SIDE_B;
        Deliver(e, *b, *a, false);
    }
}

void ContactTracker::Deliver(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA) {
    if (e.pair.trigger) {
        for (const Ref<Behaviour>& r : Receivers<ITriggerHandler2D>(self)) {
            // Checked again for each receiver, as a handler called before it may have disabled or
            // destroyed it.
            Behaviour* b = r.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<ITriggerHandler2D*>(b);
            if (e.phase == Phase::Enter)
                h->OnTriggerEnter2D(&other);
            else if (e.phase == Phase::Stay)
                h->OnTriggerStay2D(&other);
            else
                h->OnTriggerExit2D(&other);
        }
        return;
    }
    const auto receivers = Receivers<ICollisionHandler2D>(self);
    if (receivers.empty()) return;
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = other.attachedRigidbody();
    collision.otherRigidbody = self.attachedRigidbody();
    // The stored value is b's velocity minus a's: with a at rest and b at (0, -5), a is told (0,
    // -5) and b is told (0, 5).
    if (e.phase == Phase::Enter && e.pair.hasImpactVelocity)
        collision.relativeVelocity = selfIsA ? e.pair.impactVelocity : -e.pair.impactVelocity;
    else
        collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    if (e.phase != Phase::Exit) {
        // Stored from a towards b; each side is told the normal pointing at itself.
        for (ContactPoint2D p : e.pair.points) {
            if (selfIsA) p.normal = -p.normal;
            collision.contacts.push_back(p);
        }
    }
    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<ICollisionHandler2D*>(b);
        if (e.phase == Phase::Enter)
            h->OnCollisionEnter2D(collision);
        else if (e.phase == Phase::Stay)
            h->OnCollisionStay2D(collision);
        else
            h->OnCollisionExit2D(collision);
    }
}

// Reflects the last Update less any pairs removed since; trigger pairs count, brief touches do
// not.
bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return _pairs.count(KeyOf(a, b)) != 0;
}

}  // namespace engine::physics_detail
