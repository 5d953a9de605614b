// The order in which world renderers are drawn, and which of them are drawn at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

using namespace engine;

namespace {
// At 100 pixels to the world unit this is a 1 x 1 square. A test gives the same sprite to all its
// renderers, so the sprite cannot influence the order.
std::shared_ptr<Sprite> UnitSprite() {
    return std::make_shared<Sprite>("sprites/Unit.svg", "/tmp/Unit.svg", Vec2{100, 100});
}

// Joining the names lets one comparison check both the order and the membership, and a failure
// prints the whole sequence. An empty list gives an empty string.
std::string Names(const std::vector<DrawEntry>& list) {
    std::string s;
    for (const auto& e : list) s += (s.empty() ? "" : " ") + e.renderer->gameObject()->name;
    return s;
}
}  // namespace

TEST(DrawOrder, LayerThenOrderThenDepthThenHierarchy) {
    Scene scene;
    // A layer's place in this list is its rank, whatever the sorting orders within it.
    scene.System<SortingLayers>().SetLayers({"Background", "Default", "Interface"});
    auto sprite = UnitSprite();
    struct Row {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Listed in hierarchy order; the expected draw order is below.
    const Row rows[] = {
        {"front", "Interface", -5, 0},   {"far", "", 0, 5},          {"near", "", 0, -5},
        {"tieA", "Default", 0, 0},       {"tieB", "", 0, 0},         {"high", "", 3, 9},
        {"back", "Background", 100, -9}, {"low", "Default", -1, -9},
    };
    // The holder has no renderer, so it never appears in the list; it only makes the rows siblings
    // in creation order.
    GameObject* parent = scene.CreateObject("Holder");
    for (const Row& r : rows) {
        GameObject* o = scene.CreateObject(r.name, parent->transform());
        o->transform()->SetLocalPosition({0, 0, r.z});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingLayer = r.layer;
        sr->sortingOrder = r.order;
    }
    // "back" comes first despite order 100, and "front" last despite -5, because the layer decides
    // first. Within Default the orders run -1, 0, 3. Among the zeros the larger z is drawn first:
    // 5, then 0, then -5. "tieA" and "tieB" are equal in all three, an empty layer name meaning
    // Default, so hierarchy order settles them.
    EXPECT_EQ(Names(CollectDrawList(scene)), "back low far tieA tieB near high front");
}

TEST(DrawOrder, HierarchyIsDepthFirstAndDepthIsWorldZ) {
    Scene scene;
    auto sprite = UnitSprite();
    auto add = [&](const char* name, Transform* parent) {
        GameObject* o = scene.CreateObject(name, parent);
        o->AddComponent<SpriteRenderer>()->sprite = sprite;
        return o->transform();
    };
    Transform* a = add("a", nullptr);
    add("a1", a);
    Transform* b = add("b", nullptr);
    // Created after "b" but still drawn before it, since a parent's whole subtree comes before its
    // next sibling.
    add("a2", a);
    EXPECT_EQ(Names(CollectDrawList(scene)), "a a1 a2 b");
    // Moving the parent nearer the camera moves its children with it.
    a->SetLocalPosition({0, 0, -1});
    EXPECT_EQ(Names(CollectDrawList(scene)), "b a a1 a2");
    b->SetSiblingIndex(0);
    // With all depths equal again, the same order as above now comes from the sibling index
    // instead of z.
    a->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Names(CollectDrawList(scene)), "b a a1 a2");
}

TEST(DrawOrder, OnlyActiveEnabledRenderersWithContentInView) {
    Scene scene;
    GameObject* camObject = scene.CreateObject("Camera");
    camObject->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetPixelSize(600, 800);  // view 6 x 8 around the origin
    auto sprite = UnitSprite();
    // Returns the renderer so that a caller can switch off exactly one condition on an otherwise
    // visible sprite.
    auto add = [&](const char* name, Vec3 at) {
        GameObject* o = scene.CreateObject(name);
        o->transform()->SetLocalPosition(at);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        return sr;
    };
    add("shown", {0, 0, 0});
    add("edge", {3.4f, 0, 0});  // half of it still on screen
    // The centred square spans 3.1 to 4.1, past the view's right edge at 3; the one at 3.4 begins
    // at 2.9 and still overlaps it.
    add("outside", {3.6f, 0, 0});
    add("disabled", {0, 0, 0})->SetEnabled(false);
    add("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    add("empty", {0, 0, 0})->sprite = nullptr;
    add("hiddenLayer", {0, 0, 0})->gameObject()->layer = 5;
    GameObject* label = scene.CreateObject("label");
    label->transform()->SetLocalPosition({50, 0, 0});  // bounds unknown: never culled
    label->AddComponent<TextLabel>()->text = "007";
    // Clears bit 5 alone, the object layer of "hiddenLayer". This layer is separate from the
    // sorting layers.
    cam->cullingMask = ~(1 << 5);

    EXPECT_EQ(Names(CollectDrawList(scene, cam)), "shown edge label");
    // Without a camera neither the view nor the mask applies, but disabled, inactive and empty
    // renderers still stay out.
    EXPECT_EQ(Names(CollectDrawList(scene)), "shown edge outside hiddenLayer label");
}

TEST(DrawOrder, UnknownLayerDrawsOnDefault) {
    Scene scene;
    scene.System<SortingLayers>().SetLayers({"Back", "Front"});  // Default goes first
    EXPECT_EQ(scene.System<SortingLayers>().IndexOf(""), 0);
    // Default is missing from the list and takes index 0, which moves "Front" from 1 to 2.
    EXPECT_EQ(scene.System<SortingLayers>().IndexOf("Front"), 2);
    EXPECT_EQ(scene.System<SortingLayers>().IndexOf("Nowhere"), 0);
}
