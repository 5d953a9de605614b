// Triggers and contacts between colliders that follow their transforms: the frames Enter, Stay
// and Exit come in, the Exit when a collider goes away, and handlers that change the world.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace physics_test;

TEST(Triggers, TransformMovedObjectsEnterStayAndExitInTheFrameTheyOverlap) {
    Scene scene;
    UseFixedStep(scene);
    auto* fridge = Box(scene, "Fridge", {0, 0}, {1, 1}, true);
    auto* button = Box(scene, "Button", {3, 0}, {0.5f, 0.5f});  // solid, no body either
    ContactLog* fridgeLog = WatchContacts(fridge);
    ContactLog* buttonLog = WatchContacts(button);

    scene.Tick(STEP);
    EXPECT_TRUE(fridgeLog->Take().empty());
    MoveTo(fridge, {2.0f, 0});  // edges 0.25 apart
    scene.Tick(STEP);
    EXPECT_TRUE(fridgeLog->Take().empty());
    MoveTo(fridge, {2.5f, 0});
    scene.Tick(STEP);
    EXPECT_EQ(fridgeLog->Take(), Calls{"Enter:Button"});
    EXPECT_EQ(buttonLog->Take(), Calls{"Enter:Fridge"});
    EXPECT_TRUE(fridge->IsTouching(button));
    MoveTo(fridge, {2.6f, 0.1f});
    scene.Tick(STEP);
    scene.Tick(STEP);
    EXPECT_EQ(fridgeLog->Take(), (Calls{"Stay:Button", "Stay:Button"}));
    EXPECT_EQ(buttonLog->Take(), (Calls{"Stay:Fridge", "Stay:Fridge"}));
    MoveTo(fridge, {0, 0});
    scene.Tick(STEP);
    EXPECT_EQ(fridgeLog->Take(), Calls{"Exit:Button"});
    EXPECT_EQ(buttonLog->Take(), Calls{"Exit:Fridge"});
    EXPECT_FALSE(fridge->IsTouching(button));
    scene.Tick(STEP);
    EXPECT_TRUE(fridgeLog->Take().empty());
    // Neither was pushed: both still stand where their transforms put them.
    EXPECT_EQ(button->transform()->position(), Vec3(3, 0, 0));
}

TEST(Triggers, SolidCollidersWithoutBodiesPassThroughEachOtherSilently) {
    Scene scene;
    UseFixedStep(scene);
    auto* wall = Box(scene, "Wall", {0, 0}, {2, 2});
    auto* door = Box(scene, "Door", {0.5f, 0}, {2, 2});
    ContactLog* wallLog = WatchContacts(wall);
    for (int i = 0; i < 5; ++i) {
        MoveTo(door, {0.5f - 0.1f * static_cast<float>(i), 0});
        scene.Tick(STEP);
    }
    EXPECT_TRUE(wallLog->Take().empty());
    EXPECT_EQ(wall->transform()->position(), Vec3(0, 0, 0));
    EXPECT_NEAR(door->transform()->position().x, 0.1f, 1e-6f);
    EXPECT_FALSE(wall->IsTouching(door));
}

TEST(Triggers, DisablingDeactivatingOrDestroyingEndsTheContactWithExit) {
    Scene scene;
    UseFixedStep(scene);
    auto* zone = Box(scene, "Zone", {0, 0}, {4, 4}, true);
    auto* a = Circle(scene, "A", {-1, 0}, 0.3f);
    auto* b = Circle(scene, "B", {0, 0}, 0.3f);
    auto* c = Circle(scene, "C", {1, 0}, 0.3f);
    ContactLog* zoneLog = WatchContacts(zone);
    ContactLog* aLog = WatchContacts(a);
    scene.Tick(STEP);
    EXPECT_EQ(zoneLog->Take(), (Calls{"Enter:A", "Enter:B", "Enter:C"}));

    a->SetEnabled(false);  // at once, both sides
    EXPECT_EQ(zoneLog->Take(), Calls{"Exit:A"});
    EXPECT_EQ(aLog->Take(), (Calls{"Enter:Zone", "Exit:Zone"}));
    EXPECT_FALSE(zone->IsTouching(a));
    EXPECT_EQ(scene.System<Physics2D>().OverlapPoint({-1, 0}), zone);

    b->gameObject()->SetActive(false);
    EXPECT_EQ(zoneLog->Take(), Calls{"Exit:B"});

    scene.Destroy(c->gameObject());  // goes at the end of the frame
    scene.Tick(STEP);
    EXPECT_EQ(zoneLog->Take(), (Calls{"Stay:C", "Exit:C"}));

    a->SetEnabled(true);
    scene.Tick(STEP);
    EXPECT_EQ(zoneLog->Take(), Calls{"Enter:A"});
    EXPECT_EQ(aLog->Take(), Calls{"Enter:Zone"});
}

TEST(Triggers, HandlersMayDisableAndDestroyWhileCallsAreMade) {
    Scene scene;
    UseFixedStep(scene);
    auto* zone = Box(scene, "Zone", {0, 0}, {4, 4}, true);
    auto* a = Circle(scene, "A", {-1, 0}, 0.3f);
    auto* b = Circle(scene, "B", {0, 0}, 0.3f);
    auto* c = Circle(scene, "C", {1, 0}, 0.3f);
    ContactLog* zoneLog = WatchContacts(zone);
    ContactLog* bLog = WatchContacts(b);
    // The zone's first Enter switches B's collider off and destroys C's object.
    zoneLog->onCall = [&](const std::string& phase, Collider2D* other) {
        if (phase == "Enter" && other == a) {
            b->SetEnabled(false);
            scene.Destroy(c->gameObject());
            zone->gameObject()->SetActive(false);
        }
    };
    scene.Tick(STEP);
    // B never heard of the zone, so it hears no Exit either; C's Enter is dropped with the zone.
    EXPECT_EQ(zoneLog->Take(), Calls{"Enter:A"});
    EXPECT_TRUE(bLog->Take().empty());
    EXPECT_EQ(scene.objectCount(), 3u);  // C went at the end of the frame
    EXPECT_EQ(scene.System<Physics2D>().OverlapPointAll({0, 0}).size(), 0u);
    scene.Tick(STEP);
    EXPECT_TRUE(zoneLog->Take().empty());
}

TEST(Triggers, AnOverlapWithinOneLongFrameStillReportsEnterAndExit) {
    Scene scene;
    auto& physics = scene.System<Physics2D>();
    physics.autoSimulation = false;
    auto* gate = Box(scene, "Gate", {0, 0}, {0.2f, 2}, true);
    GameObject* ball = scene.CreateObject("Ball");
    ball->transform()->SetPosition({-1, 0, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 0.1f;
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetVelocity({20, 0});  // 1/6 s crosses the gate in the middle sub-steps
    ContactLog* gateLog = WatchContacts(gate);
    physics.Simulate(1.0f / 6.0f);
    EXPECT_GT(ball->transform()->position().x, 2.0f);
    EXPECT_EQ(gateLog->Take(), (Calls{"Enter:Ball", "Exit:Ball"}));
}

TEST(Triggers, CollisionsWithASimulatedBodyReportBothSidesWithNormals) {
    Scene scene;
    UseFixedStep(scene);
    auto* wall = Box(scene, "Wall", {1, 0}, {0.2f, 4});
    GameObject* ball = scene.CreateObject("Ball");
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 0.25f;
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetVelocity({3, 0});
    ContactLog* wallLog = WatchContacts(wall);
    ContactLog* ballLog = WatchContacts(circle);
    for (int i = 0; i < 30 && ballLog->collisions.empty(); ++i) scene.Tick(STEP);
    ASSERT_FALSE(ballLog->collisions.empty());
    EXPECT_EQ(ballLog->calls.front(), "CollisionEnter:Wall");
    EXPECT_EQ(wallLog->calls.front(), "CollisionEnter:Ball");
    const Collision2D& seen = ballLog->collisions.front();
    EXPECT_EQ(seen.otherCollider, circle);
    EXPECT_EQ(seen.otherRigidbody, rb);
    EXPECT_EQ(seen.rigidbody, nullptr);
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].normal.x, -1, 1e-4f);  // from the wall towards the ball
    EXPECT_NEAR(seen.relativeVelocity.x, -3, 0.2f);
    EXPECT_NEAR(wallLog->collisions.front().contacts[0].normal.x, 1, 1e-4f);
    // The wall did not give way and the ball stopped at it.
    for (int i = 0; i < 30; ++i) scene.Tick(STEP);
    EXPECT_EQ(wall->transform()->position(), Vec3(1, 0, 0));
    EXPECT_NEAR(ball->transform()->position().x, 1 - 0.1f - 0.25f, 0.03f);
}
