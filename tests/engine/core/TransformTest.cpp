// World placement through parents, re-parenting and Euler angles.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Compares each component with a tolerance, since rotations leave small rounding errors.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPlacementComposesParents) {
    Scene scene;
    Transform* parent = scene.CreateObject("P")->transform();
    Transform* child = scene.CreateObject("C", parent)->transform();
    parent->SetLocalPosition({1, 2, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    child->SetLocalPosition({1, 0, -1});
    // Scale, then rotation, then translation: (1, 0, -1) scales to (2, 0, -1), turns by 90 degrees
    // to (0, 2, -1) and moves by (1, 2, 0) to (1, 4, -1).
    ExpectNear(child->position(), {1, 4, -1});
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-4f);
    ExpectNear(child->lossyScale(), {2, 2, 1});
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
    child->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 0, 0});
    // The same steps undone in reverse: minus the parent's position gives (-1, -2, 0), turned back
    // (-2, 1, 0), divided by the scale (-1, 0.5, 0).
    ExpectNear(child->localPosition(), {-1, 0.5f, 0});
}

TEST(Transform, ReparentingKeepsOrResetsWorldPlacement) {
    Scene scene;
    Transform* a = scene.CreateObject("A")->transform();
    Transform* b = scene.CreateObject("B")->transform();
    Transform* c = scene.CreateObject("C", a)->transform();
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 0, 30});
    b->SetLocalPosition({0, 3, 0});
    c->SetLocalPosition({1, 1, 0});
    const Vec3 world = c->position();
    // With true the local values are recomputed so the world placement stays. B is not rotated, so
    // the new local position is just the world position minus (0, 3, 0).
    c->SetParent(b, true);
    ExpectNear(c->position(), world);
    EXPECT_NEAR(c->eulerAngles().z, 30, 1e-4f);
    // With false the local values are kept as they are and the object moves in the world.
    c->SetParent(a, false);
    ExpectNear(c->localPosition(), {world.x, world.y - 3, 0});
    // Without a second argument the world placement is kept, so the result is where A had put that
    // local position. C becomes the third root.
    c->SetParent(nullptr);
    ExpectNear(c->position(), a->TransformPoint({world.x, world.y - 3, 0}));
    EXPECT_EQ(scene.roots().size(), 3u);
    c->SetParent(a);
    a->SetParent(c);  // would make a cycle: refused
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), a);
}

TEST(Transform, EulerAnglesReadBackIn0To360) {
    Scene scene;
    Transform* t = scene.CreateObject("T")->transform();
    struct Case { float set, read; };
    // Whole turns are taken off or added: 450 - 360 = 90, -90 + 360 = 270. With this tolerance a
    // zero read back as nearly 360 would fail.
    for (Case k : {Case{-90, 270}, Case{450, 90}, Case{360, 0}, Case{-720, 0}, Case{179.5f, 179.5f}}) {
        t->SetLocalEulerAngles({0, 0, k.set});
        EXPECT_NEAR(t->localEulerAngles().z, k.read, 1e-3f) << k.set;
        EXPECT_NEAR(t->eulerAngles().z, k.read, 1e-3f) << k.set;
    }
    // A 3D rotation survives the quaternion round trip.
    t->SetLocalRotation(Quaternion::Euler({20, 40, 60}));
    ExpectNear(t->localEulerAngles(), {20, 40, 60}, 1e-2f);
    t->SetEulerAngles({0, 0, 45});
    EXPECT_NEAR(t->eulerAngles().z, 45, 1e-3f);
}

TEST(Transform, SiblingOrderAndRelativeFind) {
    Scene scene;
    Transform* root = scene.CreateObject("Root")->transform();
    Transform* a = scene.CreateObject("A", root)->transform();
    Transform* b = scene.CreateObject("B", root)->transform();
    Transform* cell = scene.CreateObject("Cell03", b)->transform();
    // Moves B ahead of A, which shifts A from index 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // The path starts below the transform it is called on, so Root itself is not named.
    EXPECT_EQ(root->Find("B/Cell03"), cell);
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
}
