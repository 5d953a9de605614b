// Point, circle and ray queries: shapes that follow rotation and scale, layer masks, triggers,
// disabled colliders, and transforms moved since the last step.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerTable.h"

using namespace physics_test;

namespace {
// One point to try against a shape; the text names the case in a failure message.
struct PointCase {
    const char* what;
    Vec2 point;
    bool inside;
};
}  // namespace

TEST(Queries, OverlapPointFollowsRotationScaleOffsetAndParents) {
    Scene scene;
    auto* turned = Box(scene, "Turned", {0, 0}, {2, 1});
    // A quarter turn makes the 2 by 1 box 1 wide and 2 high, so 0.9 is inside along y but outside
    // along x.
    turned->transform()->SetEulerAngles({0, 0, 90});
    auto* stretched = Box(scene, "Stretched", {10, 0}, {1, 1});
    // The offset is scaled too: 0.5 times 2 moves the centre to x 11. The box then covers x 10 to
    // 12 and y -1.5 to 1.5.
    stretched->offset = {0.5f, 0};
    stretched->transform()->SetLocalScale({2, 3, 1});
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform()->SetPosition({20, 0, 0});
    // The unit box, doubled and turned by 45 degrees, reaches the square root of 2, about 1.41,
    // from its centre along each axis. So 21.3 is inside, while (21, 1) lies beyond the slanted
    // edge.
    parent->transform()->SetEulerAngles({0, 0, 45});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = scene.CreateObject("Diamond", parent->transform());
    auto* diamond = child->AddComponent<BoxCollider2D>();
    auto* round = Circle(scene, "Round", {30, 0}, 0.5f);
    // A circle cannot become an ellipse, so the larger factor counts: 0.5 times 3 gives radius 1.5
    // in every direction.
    round->transform()->SetLocalScale({1, 3, 1});
    GameObject* ell = scene.CreateObject("Ell");
    ell->transform()->SetPosition({40, 0, 0});
    auto* lshape = ell->AddComponent<PolygonCollider2D>();
    // A concave outline. The notch point tells whether it was kept or filled in to its convex
    // hull.
    lshape->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    auto* mirrored = Box(scene, "Mirrored", {50, 0});
    // Scale -1 turns the offset of 1 into -1, so the box sits around x 49 and not 51.
    mirrored->offset = {1, 0};
    mirrored->transform()->SetLocalScale({-1, 1, 1});

    const struct {
        Collider2D* collider;
        std::vector<PointCase> cases;
    } table[] = {
        {turned,
         {{"along the turned long side", {0, 0.9f}, true},
          {"off its short side", {0.9f, 0}, false}}},
        {stretched,
         {{"far corner of the offset box", {11.9f, 1.4f}, true},
          {"left of the offset", {9.9f, 0}, false}}},
        {diamond, {{"tip of the diamond", {21.3f, 0}, true}, {"outside its edge", {21, 1}, false}}},
        {round,
         {{"top of the grown circle", {30, 1.4f}, true},
          {"side: it grows round, not oval", {31.4f, 0}, true},
          {"above it", {30, 1.6f}, false}}},
        {lshape,
         {{"upper arm", {40.5f, 1.5f}, true},
          {"lower arm", {41.5f, 0.5f}, true},
          {"the notch", {41.5f, 1.5f}, false}}},
        {mirrored, {{"mirrored offset", {49, 0}, true}, {"unmirrored place", {51, 0}, false}}},
    };
    auto& physics = scene.System<Physics2D>();
    for (const auto& entry : table)
        for (const PointCase& c : entry.cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(entry.collider->OverlapPoint(c.point), c.inside);
            // Same point, now asked of the whole scene. The shapes stand far enough apart that a
            // miss on one must be a miss on all, hence nullptr.
            EXPECT_EQ(physics.OverlapPoint(c.point), c.inside ? entry.collider : nullptr);
        }

    // Bounds are measured along the world axes after rotation and scale, so the turned box's sides
    // swap. The circle's 3 is twice its grown radius.
    const Bounds b = turned->bounds();
    EXPECT_NEAR(b.size.x, 1, 1e-4f);
    EXPECT_NEAR(b.size.y, 2, 1e-4f);
    EXPECT_NEAR(round->bounds().size.y, 3, 1e-4f);
}

TEST(Queries, QueriesSeeTransformsAndShapesChangedSinceTheLastStep) {
    Scene scene;
    // No Tick follows in this test, so each query has to pick up the pending changes by itself.
    auto& physics = scene.System<Physics2D>();
    auto* knob = Circle(scene, "Knob", {0, 0}, 0.28f);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), knob);  // added this frame, no step yet
    MoveTo(knob, {3, 0});
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({3.2f, 0}), knob);
    EXPECT_EQ(physics.OverlapPoint({4, 0}), nullptr);
    knob->radius = 5;  // held: it keeps the finger
    EXPECT_EQ(physics.OverlapPoint({4, 0}), knob);
    knob->radius = 0.28f;
    // 0.28 times 4 is 1.12, which just reaches from x 3 past 4. At scale 1 the same point was
    // outside.
    knob->transform()->SetLocalScale({4, 4, 1});
    EXPECT_EQ(physics.OverlapPoint({4, 0}), knob);
}

TEST(Queries, DisabledCollidersTriggersAndIgnoredLayersAreLeftOut) {
    Scene scene;
    auto& physics = scene.System<Physics2D>();
    auto* solid = Box(scene, "Solid", {0, 0});
    auto* zone = Box(scene, "Zone", {0, 0}, {1, 1}, true);
    zone->transform()->SetPosition({0, 0, -1});  // nearer the camera
    auto* hidden = Box(scene, "Hidden", {0, 0});
    hidden->gameObject()->layer = LayerTable::IGNORE_RAYCAST;

    // Expected front to back, with the zone's z of -1 putting it first. The default mask leaves
    // out the hidden box, and ALL brings it back.
    EXPECT_EQ(physics.OverlapPointAll({0, 0}), (std::vector<Collider2D*>{zone, solid}));
    EXPECT_EQ(physics.OverlapPointAll({0, 0}, LayerMask::ALL),
              (std::vector<Collider2D*>{zone, solid, hidden}));
    physics.queriesHitTriggers = false;
    EXPECT_EQ(physics.OverlapPoint({0, 0}), solid);
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}).collider, solid);
    physics.queriesHitTriggers = true;

    solid->SetEnabled(false);
    zone->SetEnabled(false);
    // The hidden box is still enabled here, so these empty results also show that point, circle
    // and ray queries all skip its layer by default.
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(solid->OverlapPoint({0, 0}));
    EXPECT_FALSE(physics.Raycast({-5, 0}, {1, 0}));
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 2), nullptr);
    solid->SetEnabled(true);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), solid);
    // The box ends at x 0.5. A circle of 0.9 at 1.3 reaches back to 0.4 and touches it; at 1.7 it
    // reaches only 0.8.
    EXPECT_EQ(physics.OverlapCircle({1.3f, 0}, 0.9f), solid);
    EXPECT_EQ(physics.OverlapCircle({1.7f, 0}, 0.9f), nullptr);
}

TEST(Queries, RaycastThroughALayerMaskFindsTheClosestMirrorFace) {
    Scene scene;
    scene.System<LayerTable>().SetLayerName(8, "Mirror");
    auto& physics = scene.System<Physics2D>();
    auto* mirror = Box(scene, "Mirror", {0, 0}, {2, 0.1f});
    mirror->transform()->SetEulerAngles({0, 0, 45});
    mirror->gameObject()->layer = LayerMask::NameToLayer(scene, "Mirror");
    auto* wall = Box(scene, "Wall", {4, 0}, {1, 4});
    const int mirrors = LayerMask::GetMask(scene, {"Mirror"});
    const int walls = LayerMask::GetMask(scene, {"Default"});
    EXPECT_EQ(mirrors, 1 << 8);
    // An unknown name adds no bit and does not spoil the others.
    EXPECT_EQ(LayerMask::GetMask(scene, {"Mirror", "Default", "NoSuchLayer"}), (1 << 8) | 1);

    const Vec2 origin{-3, 0};
    RaycastHit2D hit = physics.Raycast(origin, {1, 0}, 10, mirrors);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, mirror);
    // The ray crosses the slab at 45 degrees, so half the thickness, 0.05, becomes 0.05 times the
    // square root of 2, about 0.071, along x.
    const float face = 0.1f / std::sqrt(2.0f);  // the half thickness, measured along x
    EXPECT_NEAR(hit.point.x, -face, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-5f);
    // The face's normal (0, 1), turned by 45 degrees, points up and to the left, back towards the
    // ray's origin.
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.distance, 3 - face, 1e-4f);
    // Fraction of the maximum length 10, not of the way to some target: about 2.929 / 10.
    EXPECT_NEAR(hit.fraction, (3 - face) / 10, 1e-5f);

    hit = physics.Raycast(origin, {2, 0}, 10, walls);  // direction need not be unit length
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
    // From x -3 a length of 6 ends at 3, half a unit short of the wall's face at 3.5.
    EXPECT_FALSE(physics.Raycast(origin, {1, 0}, 6, walls));  // ends before the wall
    // A zero direction cannot be normalised, so it must give no hit.
    EXPECT_FALSE(physics.Raycast(origin, {0, 0}, 10));

    // An infinite length is allowed, and the hits come back nearest first.
    const auto all = physics.RaycastAll(origin, {1, 0}, INFINITY, LayerMask::ALL);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, mirror);
    EXPECT_EQ(all[1].collider, wall);
}

TEST(Queries, ARayStartingInsideAColliderHitsItAtOnceOrIgnoresIt) {
    Scene scene;
    auto& physics = scene.System<Physics2D>();
    auto* emitter = Circle(scene, "Emitter", {0, 0}, 0.28f);
    auto* target = Box(scene, "Target", {3, 0});
    RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0});
    EXPECT_EQ(hit.collider, emitter);
    EXPECT_EQ(hit.distance, 0);
    // No surface is crossed at the start, so the normal is simply the ray's direction reversed.
    EXPECT_EQ(hit.normal, Vec2(-1, 0));
    physics.queriesStartInColliders = false;
    hit = physics.Raycast({0, 0}, {1, 0});
    EXPECT_EQ(hit.collider, target);
    // With the emitter ignored, the first surface is the target's near side, 3 - 0.5 = 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}).size(), 1u);
}

TEST(Queries, AwkwardOutlinesBecomeValidShapesOrNone) {
    std::vector<std::string> logged;
    auto previous =
        engine::Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    Scene scene;
    auto& physics = scene.System<Physics2D>();
    auto polygon = [&](Vec2 at, std::vector<Vec2> points) {
        GameObject* o = scene.CreateObject("Polygon");
        o->transform()->SetPosition(Vec3(at));
        auto* p = o->AddComponent<PolygonCollider2D>();
        p->points = std::move(points);
        return p;
    };
    // A twelve-sided disc (more corners than Box2D takes in one piece), with repeated and
    // collinear points thrown in.
    std::vector<Vec2> disc;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        disc.push_back({std::cos(a), std::sin(a)});
        // Puts the fourth corner in twice, which makes an edge of length zero.
        if (i == 3) disc.push_back(disc.back());
    }
    // The midpoint of the first edge goes between its two ends, making three points in a line and
    // 14 points in all.
    disc.insert(disc.begin() + 1, (disc[0] + disc[1]) * 0.5f);
    auto* round = polygon({0, 0}, disc);
    auto* line = polygon({5, 0}, {{0, 0}, {1, 0}, {2, 0}});
    auto* bowtie = polygon({10, 0}, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    auto* flat = Box(scene, "Flat", {15, 0}, {1, 0});
    GameObject* lost = scene.CreateObject("Lost");
    // A position that is not a number must not upset the step or the queries on the other shapes
    // below.
    lost->transform()->SetPosition({NAN, 0, 0});
    lost->AddComponent<CircleCollider2D>();

    scene.Tick(STEP);
    EXPECT_EQ(physics.OverlapPoint({0.9f, 0}), round);
    EXPECT_EQ(physics.OverlapPoint({-0.5f, 0.5f}), round);
    // About 1.34 from the centre, so outside the disc but inside its bounding square.
    EXPECT_EQ(physics.OverlapPoint({0.95f, 0.95f}), nullptr);
    EXPECT_FALSE(line->isSimulated());
    EXPECT_FALSE(flat->isSimulated());
    // The ray passes the line's place at x 5 to 7 first, so hitting the bowtie also shows that the
    // line left nothing behind.
    EXPECT_EQ(physics.Raycast({4, 0}, {1, 0}, 20).collider, bowtie);  // part of it, at least
    // Reaches y -1.1, just short of the disc's lowest corner at -1; the longer ray below hits it.
    EXPECT_FALSE(physics.Raycast({0, -3}, {0, 1}, 1.9f));
    EXPECT_EQ(physics.Raycast({0, -3}, {0, 1}, 10).collider, round);
    EXPECT_FALSE(logged.empty());  // the broken outlines are named in the log
    // Must come before the end of the test, as the sink writes to the local list.
    engine::Log::SetSink(previous);
}
