// Rigid bodies and joints: a ball pulled through a maze stops at walls and slides along them,
// the same way every run; bodies write their motion back and follow transforms set by code.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TargetJoint2D.h"

using namespace physics_test;

namespace {

// Plain pointers that own nothing: the scene holds the objects, so a Ball must not be used after
// its Scene is gone.
struct Ball {
    GameObject* object;
    Rigidbody2D* body;
    CircleCollider2D* circle;
};

// Sets only position and radius, so every ball starts with the default body type, mass and gravity
// scale. The force test below works out its numbers from that default mass, 1 kg.
Ball MakeBall(Scene& scene, Vec2 at, float radius = 0.15f) {
    GameObject* o = scene.CreateObject("Ball");
    o->transform()->SetPosition(Vec3(at));
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = radius;
    auto* rb = o->AddComponent<Rigidbody2D>();
    return {o, rb, circle};
}

// Take empties the log, so each call returns only what came in since the previous one, and the
// collision entries are dropped for good.
std::vector<std::string> TriggerCalls(ContactLog* log) {
    std::vector<std::string> out;
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test: "CollisionStay:Wall" is left out, "Enter:BPoint" is kept.
    for (const auto& c : log->Take())
        if (c.rfind("Collision", 0) != 0) out.push_back(c);
    return out;
}

// The ball is pulled from the left of a wall to a point behind it and above; it should end up
// pressed against the wall, slid up towards the target's height until friction holds it.
std::vector<Vec2> PullAlongWall(float maxForce, CollisionDetectionMode2D mode) {
    // A new scene for each call, so two runs with the same arguments share no state and their
    // paths can be compared.
    Scene scene;
    UseFixedStep(scene);
    Box(scene, "Wall", {1, 0}, {0.1f, 6});
    Ball ball = MakeBall(scene, {0, 0});
    ball.body->collisionDetectionMode = mode;
    ball.body->freezeRotation = true;  // slides instead of rolling
    auto* pull = ball.object->AddComponent<TargetJoint2D>();
    pull->maxForce = maxForce;
    pull->frequency = 8;
    // This tick comes before the target is set and is not recorded; the path holds just the 120
    // frames of the pull.
    scene.Tick(STEP);
    // The wall fills x 0.95 to 1.05 and y -3 to 3, so this point lies behind it and the ball
    // cannot get round an end on its way up to 1.2.
    pull->target = {1.6f, 1.2f};
    std::vector<Vec2> path;
    for (int i = 0; i < 120; ++i) {
        scene.Tick(STEP);
        // Positions are copied out because the scene, and the ball with it, ends when the function
        // returns.
        path.push_back(ball.object->transform()->position().xy());
    }
    return path;
}

}  // namespace

TEST(Bodies, APulledBallSlidesAlongAWallAndRepeatsExactly) {
    const auto path = PullAlongWall(30, CollisionDetectionMode2D::Discrete);
    const Vec2 end = path.back();
    // Where the ball's centre is when it just touches: wall centre 1, less half the thickness
    // 0.05, less the radius 0.15, gives 0.8.
    const float face = 1 - 0.05f - 0.15f;
    // Every frame is checked, not just the last, since a ball that dipped into the wall and came
    // back would still end in the right place. The 0.02 allows for slight overlap in the solver.
    for (Vec2 p : path) ASSERT_LT(p.x, face + 0.02f) << "went into the wall at y " << p.y;
    EXPECT_NEAR(end.x, face, 0.01f);
    // The target's height is 1.2. Friction may hold the ball a little short of it, but it must not
    // climb past it.
    EXPECT_GT(end.y, 1.0f);
    EXPECT_LT(end.y, 1.21f);
    EXPECT_EQ(PullAlongWall(30, CollisionDetectionMode2D::Discrete), path);  // bit for bit
}

TEST(Bodies, AHardYankDoesNotTunnelThroughAThinWall) {
    for (auto mode : {CollisionDetectionMode2D::Discrete, CollisionDetectionMode2D::Continuous}) {
        // Over three thousand times the force of the sliding test, against a wall 0.1 thick. The
        // limit 0.82 is again the touching position 0.8 plus 0.02, and it has to hold in both
        // detection modes.
        const auto path = PullAlongWall(1e5f, mode);
        for (Vec2 p : path) ASSERT_LT(p.x, 0.82f) << "mode " << static_cast<int>(mode);
    }
}

TEST(Bodies, ABallTiedToADraggedHandleStopsAtWallsAndTouchesZones) {
    Scene scene;
    UseFixedStep(scene);
    Box(scene, "Wall", {1, 0}, {0.1f, 4});
    Circle(scene, "BPoint", {2, 0}, 0.2f, true);
    GameObject* handle = scene.CreateObject("Handle");
    // Kinematic, so the wall and the joint's pull do not hold the handle back; it goes wherever
    // dragTo puts it.
    handle->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Ball ball = MakeBall(scene, {0, 0});
    // A second collider on the same object, smaller than the solid one. Both can report to the one
    // log, so the checks at the end look at the first and last call and not at how many there are.
    auto* sensor = ball.object->AddComponent<CircleCollider2D>();
    sensor->radius = 0.1f;
    sensor->isTrigger = true;
    ContactLog* log = ball.object->AddComponent<ContactLog>();
    auto* follow = ball.object->AddComponent<RelativeJoint2D>();
    follow->connectedBody = handle->GetComponent<Rigidbody2D>();
    // With automatic setup off the offset keeps its default, and the checks expect the ball's
    // centre to settle on the handle's.
    follow->autoConfigureOffset = false;
    // The force has to be limited for the wall to win against the joint; with no torque the joint
    // leaves the ball's rotation alone.
    follow->maxForce = 200;
    follow->maxTorque = 0;

    // The handle jumps to the point in the first frame and is put there again in each later one,
    // while the ball needs those frames to catch up.
    auto dragTo = [&](Vec2 p, int frames) {
        for (int i = 0; i < frames; ++i) {
            handle->transform()->SetPosition(Vec3(p));
            scene.Tick(STEP);
        }
    };
    dragTo({0.5f, 0}, 30);
    EXPECT_NEAR(ball.object->transform()->position().x, 0.5f, 0.02f);
    dragTo({2, 0}, 60);  // the finger goes through the wall, the ball does not
    // Touching is at 0.95 - 0.15 = 0.8. BPoint begins at 1.8, so a ball held here cannot have
    // reached it and the trigger list must be empty.
    EXPECT_LT(ball.object->transform()->position().x, 0.81f);
    EXPECT_TRUE(TriggerCalls(log).empty());
    // The wall ends at y 2. At 2.5 the ball's lower edge is at 2.35 and clears it, so the path
    // goes up, across and then down onto BPoint.
    dragTo({0.5f, 2.5f}, 40);  // round the wall's end
    dragTo({2, 2.5f}, 40);
    dragTo({2, 0}, 60);
    EXPECT_NEAR(ball.object->transform()->position().x, 2, 0.02f);
    // The earlier check emptied the log, so these calls belong to the way round the wall. A last
    // call of Stay means the ball is still inside the zone.
    const auto calls = TriggerCalls(log);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Enter:BPoint");
    EXPECT_EQ(calls.back(), "Stay:BPoint");
}

TEST(Bodies, SimulationWritesTransformsAndCodeMovesBodies) {
    Scene scene;
    UseFixedStep(scene);
    auto& physics = scene.System<Physics2D>();
    Ball ball = MakeBall(scene, {0, 0});
    ball.body->SetVelocity({1, 0});
    scene.Advance(1.0f);
    EXPECT_NEAR(ball.object->transform()->position().x, 1, 1e-3f);
    EXPECT_EQ(physics.OverlapPoint({1, 0}), ball.circle);

    ball.object->transform()->SetPosition({5, 5, 2});  // a reset: jump, keep going
    EXPECT_EQ(physics.OverlapPoint({5, 5}), ball.circle);
    // Setting the position must not clear the velocity: half a second at 1 unit per second takes x
    // from 5 to 5.5.
    scene.Advance(0.5f);
    const Vec3 p = ball.object->transform()->position();
    EXPECT_NEAR(p.x, 5.5f, 1e-3f);
    EXPECT_NEAR(p.y, 5, 1e-5f);
    EXPECT_EQ(p.z, 2);  // depth is the renderer's

    // Under a panel that slides, the body slides with it.
    GameObject* panel = scene.CreateObject("Panel");
    ball.object->transform()->SetParent(panel->transform());
    ball.body->SetVelocity({0, 0});
    // Lets the new parent and the zero velocity take effect, so that the panel's move is the only
    // thing that can change the position after "before" is read.
    scene.Tick(STEP);
    const Vec3 before = ball.object->transform()->position();
    panel->transform()->SetPosition({-2, 0, 0});
    scene.Tick(STEP);
    EXPECT_NEAR(ball.object->transform()->position().x, before.x - 2, 1e-4f);
    // The body's own position is checked besides the transform's; if only one of them moved, the
    // next step would work from a stale place.
    EXPECT_NEAR(ball.body->position().x, before.x - 2, 1e-4f);
}

TEST(Bodies, GravityMassForcesAndBodyKinds) {
    Scene scene;
    UseFixedStep(scene);
    auto& physics = scene.System<Physics2D>();
    Ball falling = MakeBall(scene, {0, 0});
    Ball floating = MakeBall(scene, {2, 0});
    floating.body->gravityScale = 0;
    Ball heavy = MakeBall(scene, {4, 0});
    heavy.body->mass = 2;
    heavy.body->gravityScale = 0;
    Ball fixed = MakeBall(scene, {6, 0});
    fixed.body->bodyType = RigidbodyType2D::Static;
    physics.SetGravity({0, -10});
    // One tick here and 1 - STEP below add up to exactly one second of falling.
    scene.Tick(STEP);
    heavy.body->AddForce({2, 0}, ForceMode2D::Impulse);  // 2 N s on 2 kg
    floating.body->AddForce({60, 0});                    // 60 N for one frame on 1 kg
    scene.Advance(1.0f - STEP);
    // Half of 10 times 1 squared is 5. Summing 60 steps with velocity updated first would give
    // about 5.08, hence the wide tolerance.
    EXPECT_NEAR(falling.object->transform()->position().y, -5, 0.1f);
    // 60 N for 1/60 s on 1 kg gives 1 unit per second. A force that was not cleared after its step
    // would go on adding to this.
    EXPECT_NEAR(floating.body->velocity().x, 1, 1e-3f);
    EXPECT_EQ(floating.object->transform()->position().y, 0);
    EXPECT_NEAR(heavy.body->velocity().x, 1, 1e-4f);
    EXPECT_EQ(fixed.object->transform()->position(), Vec3(6, 0, 0));

    // A kinematic pusher moved by MovePosition shoves a dynamic body out of its way.
    physics.SetGravity({0, 0});
    Ball target = MakeBall(scene, {10, 0});
    GameObject* pusher = scene.CreateObject("Pusher");
    pusher->transform()->SetPosition({9, 0, 0});
    pusher->AddComponent<BoxCollider2D>()->size = {0.5f, 1};
    auto* kinematic = pusher->AddComponent<Rigidbody2D>();
    kinematic->bodyType = RigidbodyType2D::Kinematic;
    for (int i = 1; i <= 60; ++i) {
        // Counting from 1 makes the last call land on 9 + 1.5 = 10.5; each step moves the pusher
        // by 0.025.
        kinematic->MovePosition({9 + 1.5f * static_cast<float>(i) / 60, 0});
        scene.Tick(STEP);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 10.5f, 1e-3f);
    // Pusher centre plus its half width 0.25 is its front face. The ball's radius is 0.15, and
    // asking for 0.1 leaves 0.05 for overlap.
    EXPECT_GT(target.object->transform()->position().x, 10.5f + 0.25f + 0.1f);
    // MovePosition must not leave a velocity behind, or the pusher would drift on after the last
    // call.
    EXPECT_EQ(kinematic->velocity(), Vec2(0, 0));
}

TEST(Bodies, SwitchingABodyOffTakesItsCollidersAlong) {
    Scene scene;
    UseFixedStep(scene);
    auto& physics = scene.System<Physics2D>();
    GameObject* cart = scene.CreateObject("Cart");
    auto* rb = cart->AddComponent<Rigidbody2D>();
    // The wheel has no body of its own; its collider belongs to the cart's body through the
    // parent.
    GameObject* wheel = scene.CreateObject("Wheel", cart->transform());
    wheel->transform()->SetLocalPosition({1, 0, 0});
    auto* circle = wheel->AddComponent<CircleCollider2D>();
    circle->radius = 0.3f;
    EXPECT_EQ(physics.OverlapPoint({1, 0}), circle);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    rb->SetEnabled(false);
    // The collider itself is still enabled here. It drops out only because its body is off.
    EXPECT_EQ(physics.OverlapPoint({1, 0}), nullptr);
    rb->SetEnabled(true);
    rb->SetVelocity({0, 1});  // the wheel moves with the cart
    scene.Advance(1.0f);
    EXPECT_EQ(physics.OverlapPoint({1, 1}), circle);
    EXPECT_NEAR(wheel->transform()->position().y, 1, 1e-3f);
    scene.Destroy(rb);
    // Destroy takes effect during the tick, so the attached body is checked after it.
    scene.Tick(STEP);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.OverlapPoint({1, 1}), circle);  // now it follows its transform
    cart->transform()->SetPosition({0, 3, 0});
    // The wheel keeps its local offset of 1, so a cart at y 3 puts it at (1, 3), and the query
    // must see that without a tick.
    EXPECT_EQ(physics.OverlapPoint({1, 3}), circle);
}

TEST(Bodies, SpringJointHoldsItsDistanceAndIgnoredLayersPassThrough) {
    Scene scene;
    UseFixedStep(scene);
    auto& physics = scene.System<Physics2D>();
    GameObject* hook = scene.CreateObject("Hook");
    hook->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Ball weight = MakeBall(scene, {0, -2});
    auto* rope = weight.object->AddComponent<SpringJoint2D>();
    rope->connectedBody = hook->GetComponent<Rigidbody2D>();
    rope->frequency = 0;  // a rigid rod
    physics.SetGravity({0, -10});
    scene.Advance(0.5f);
    // Nothing here sets the distance; it is expected to be taken from the starting gap between
    // hook and weight, 2.
    EXPECT_NEAR(rope->distance, 2, 1e-4f);
    EXPECT_NEAR(weight.object->transform()->position().y, -2, 0.02f);
    EXPECT_TRUE(rope->isActive());
    // The rod carries the hanging weight, 1 kg times 10, and the force on the ball points up.
    EXPECT_NEAR(rope->reactionForce().y, 10, 0.5f);

    // A ball on a layer that ignores the wall's layer flies through it.
    physics.SetGravity({0, 0});
    physics.IgnoreLayerCollision(0, 9);
    Box(scene, "Wall", {11, 0}, {0.1f, 4});
    Ball ghost = MakeBall(scene, {10, 0});
    // The layer changes after the collider and body were added, so the filter has to use the
    // current value. The wall stays on layer 0.
    ghost.object->layer = 9;
    ghost.body->SetVelocity({3, 0});
    scene.Advance(1.0f);
    // 10 + 3 in one second, straight through the wall at 11 with no loss of speed.
    EXPECT_NEAR(ghost.object->transform()->position().x, 13, 1e-3f);
}
