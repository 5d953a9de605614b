// Building objects from templates: every field kind, references wired inside the copy, inactive
// children, and Awake running only once everything is in place.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace engine::test;

namespace {
// Paths after "@" start below the template's root, even when written deep in the tree: Cell01
// names its sibling as "@Panel/Cell02", not "@Cell02". A bare "@" is the root object itself and
// "@:Lamp" a component on it. A and B point at each other, so one of the two references must reach
// an object listed later.
const char* ROOM_TEMPLATE = R"({
  // comments are allowed
  "name": "Room", "tag": "Level", "layer": 3,
  "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2]},
  "components": [{
    "type": "Lamp", "enabled": false,
    "brightness": 0.5, "on": true, "count": 7, "label": "main", "offset": [1, 2],
    "anchor": [4, 5, 6], "tint": "#ff000080", "mode": 2, "levels": [0.25, 0.75],
    "door": "@Door", "pivot": "@Panel/Cell02", "partner": "@Panel/Cell01",
    "anyBehaviour": "@Door:Switch", "chain": ["@Panel/Cell02", "@Panel/Cell01", null],
    "linked": "@Panel/Cell02",
    "onClick": {"target": "@Door:Switch", "method": "Flip"},
    "onToggle": [{"target": "@Panel/Cell01", "method": "SetBrightness", "arg": 0.25},
                 {"target": "@", "method": "Rename"}]
  }],
  "children": [
    {"name": "Door", "components": [{"type": "Switch", "lamp": "@:Lamp"}]},
    {"name": "A", "components": [{"type": "Lamp", "partner": "@B", "door": "@Door"}]},
    {"name": "B", "components": [{"type": "Lamp", "partner": "@A"}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Cell01", "components": [{"type": "Lamp", "partner": "@Panel/Cell02"}]},
      {"name": "Cell02", "transform": {"position": [0.5, 0]},
       "components": [{"type": "Lamp", "partner": "@Panel/Cell01"}]}
    ]}
  ]
})";

// May return null, because a failed EXPECT does not stop the test; callers therefore assert the
// result before they dereference it. errors.front() is evaluated just when the check fails, so an
// empty list is not read.
std::shared_ptr<Template> Room() {
    std::vector<std::string> errors;
    auto t = ParseTemplate(ROOM_TEMPLATE, &errors, "Levels/Room.json");
    EXPECT_TRUE(errors.empty()) << errors.front();
    return t;
}
}  // namespace

TEST(Instantiate, SetsEveryFieldKindAndTheObjectHeader) {
    Scene scene;
    auto t = Room();
    ASSERT_TRUE(t);
    // Room, Door, A, B, Panel, Cell01 and Cell02: the count includes the root and the inactive
    // objects.
    EXPECT_EQ(t->objectCount(), 7u);
    GameObject& room = Child(Instantiate(scene, *t));
    EXPECT_EQ(room.name, "Room");
    EXPECT_EQ(room.tag, "Level");
    EXPECT_EQ(room.layer, 3);
    EXPECT_EQ(room.transform()->localPosition(), Vec3(1, 2, 3));
    // The template gives degrees; the tolerance leaves room for rounding when the angle is read
    // back.
    EXPECT_NEAR(room.transform()->localEulerAngles().z, 90, 1e-4);
    EXPECT_EQ(room.transform()->localScale(), Vec3(2, 2, 1));  // a 2D scale keeps z at 1

    Lamp& lamp = Get<Lamp>(room);
    EXPECT_FALSE(lamp.enabled());
    EXPECT_FLOAT_EQ(lamp.brightness, 0.5f);
    EXPECT_TRUE(lamp.on);
    EXPECT_EQ(lamp.count, 7);
    EXPECT_EQ(lamp.label, "main");
    EXPECT_EQ(lamp.offset, Vec2(1, 2));
    EXPECT_EQ(lamp.anchor, Vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(lamp.tint.r, 1);
    EXPECT_FLOAT_EQ(lamp.tint.g, 0);
    // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(lamp.tint.a, 128 / 255.0f, 1e-6);
    // The template writes the enum as its number, 2.
    EXPECT_EQ(lamp.mode, LampMode::Blink);
    EXPECT_EQ(lamp.levels, (std::vector<float>{0.25f, 0.75f}));
}

TEST(Instantiate, WiresReferencesToTheObjectsOfThisCopy) {
    Scene scene;
    auto t = Room();
    ASSERT_TRUE(t);
    // The first copy stays in the scene with the same names, so a reference resolved by a
    // scene-wide name search could land in it and fail the checks below.
    GameObject& first = Child(Instantiate(scene, *t));
    GameObject& room = Child(Instantiate(scene, *t));  // a second copy must point into itself
    ASSERT_NE(&room, &first);
    GameObject& door = Child(&room, "Door");
    GameObject& cell1 = Child(&room, "Panel/Cell01");
    GameObject& cell2 = Child(&room, "Panel/Cell02");
    Lamp& lamp = Get<Lamp>(room);

    EXPECT_EQ(lamp.door.get(), &door);
    // The type of the field decides what a path yields: "@Panel/Cell02" gives the Transform here,
    // but the Lamp of the same object in chain[0].
    EXPECT_EQ(lamp.pivot.get(), cell2.transform());
    EXPECT_EQ(lamp.partner.get(), &Get<Lamp>(cell1));
    // The template names the component with ":Switch", and the pointer must be that very component
    // of this copy's door.
    EXPECT_EQ(lamp.anyBehaviour.get(), &Get<Switch>(door));
    ASSERT_EQ(lamp.chain.size(), 3u);
    EXPECT_EQ(lamp.chain[0].get(), &Get<Lamp>(cell2));
    EXPECT_EQ(lamp.chain[1].get(), &Get<Lamp>(cell1));
    // A null in the array keeps its place as an empty reference, so the chain still has three
    // entries.
    EXPECT_FALSE(lamp.chain[2]);
    EXPECT_EQ(lamp.linked().get(), &Get<Lamp>(cell2));  // through a setter
    EXPECT_EQ(Get<Switch>(door).lamp.get(), &lamp);     // "@:Lamp": the root's Lamp
    EXPECT_EQ(cell2.transform()->localPosition(), Vec3(0.5f, 0, 0));

    // Bindings call the bound method; the template's own argument wins over the event's.
    EXPECT_TRUE(lamp.onClick.Invoke());
    EXPECT_EQ(Get<Switch>(door).flips, 1);
    ASSERT_EQ(lamp.onToggle.size(), 2u);
    // The event passes 1.0 but the binding carries "arg": 0.25, so Cell01 ends at 0.25.
    EXPECT_TRUE(lamp.onToggle[0].Invoke(MethodArg{1.0f}));
    EXPECT_FLOAT_EQ(Get<Lamp>(cell1).brightness, 0.25f);
    // This binding has no "arg", so the event's string reaches Rename; its target "@" is the root,
    // whose label changes.
    EXPECT_TRUE(lamp.onToggle[1].Invoke(MethodArg{std::string("renamed")}));
    EXPECT_EQ(lamp.label, "renamed");
    // Both copies come from one template, yet the rename reached just the copy that owns the
    // binding.
    EXPECT_EQ(Get<Lamp>(first).label, "main");

    // A binding to a destroyed target does nothing.
    scene.Destroy(&door);
    // The click must come after the flush, which carries out the requested destruction. The
    // reference door must not be used from here on.
    scene.FlushDestroys();
    EXPECT_FALSE(lamp.onClick.Invoke());
}

TEST(Instantiate, AwakeRunsAfterWiringAndInactiveChildrenWait) {
    Scene scene;
    auto t = Room();
    ASSERT_TRUE(t);
    // The journal is static and shared by the lamps of every test, so it is emptied right before
    // the step whose calls are compared.
    Lamp::Journal().clear();
    GameObject& room = Child(Instantiate(scene, *t));
    // The disabled root lamp wakes but is not enabled; A sees B although B comes later.
    EXPECT_EQ(Lamp::Journal(), (std::vector<std::string>{"Room.Awake", "A.Awake", "A.OnEnable",
                                                         "B.Awake", "B.OnEnable"}));
    Lamp& lamp = Get<Lamp>(room);
    EXPECT_EQ(lamp.sawPartner, "Cell01");  // an inactive object's component, already there
    EXPECT_EQ(lamp.sawDoor, "Door");
    Lamp& a = Get<Lamp>(Child(&room, "A"));
    EXPECT_EQ(a.sawPartner, "B");
    EXPECT_EQ(a.sawDoor, "Door");

    GameObject& panel = Child(&room, "Panel");
    EXPECT_FALSE(panel.activeSelf());
    // The template does not switch Cell01 off itself; it is inactive through its parent Panel.
    EXPECT_FALSE(Child(&panel, "Cell01").activeInHierarchy());
    Lamp::Journal().clear();
    // Activation wakes the cells inside this call, in child order, and Cell01 gets both Awake and
    // OnEnable before Cell02 gets its Awake.
    panel.SetActive(true);
    EXPECT_EQ(Lamp::Journal(), (std::vector<std::string>{"Cell01.Awake", "Cell01.OnEnable",
                                                         "Cell02.Awake", "Cell02.OnEnable"}));
    EXPECT_EQ(Get<Lamp>(Child(&panel, "Cell02")).sawPartner, "Cell01");
}

TEST(Instantiate, PlacesTheRootUnderAParentOrAtAWorldPosition) {
    Scene scene;
    auto t = Room();
    ASSERT_TRUE(t);
    GameObject& holder = Child(scene.CreateObject("Holder"));
    // The holder is moved off the origin so that local and world positions differ in the checks
    // below.
    holder.transform()->SetPosition({0, 1, 0});

    // With just a parent given, the template's own transform is kept and counts as local to that
    // parent.
    GameObject& local = Child(Instantiate(*t, *holder.transform()));
    EXPECT_EQ(local.transform()->parent(), holder.transform());
    EXPECT_EQ(local.transform()->localPosition(), Vec3(1, 2, 3));

    // A given position and rotation replace the template's and are in world space: world (0, 1, 0)
    // under a holder at (0, 1, 0) leaves a local position of (0, 0, 0), and the template's 90
    // degrees become 0.
    GameObject& placed =
        Child(Instantiate(scene, *t, Vec3(0, 1, 0), Vec3(0, 0, 0), holder.transform()));
    EXPECT_EQ(placed.transform()->localPosition(), Vec3(0, 0, 0));
    EXPECT_NEAR(placed.transform()->eulerAngles().z, 0, 1e-4);

    // Under an inactive parent nothing wakes until the parent is activated.
    holder.SetActive(false);
    // The two copies made above woke under the active holder; clearing drops their entries, so the
    // next check sees what the hidden copy adds.
    Lamp::Journal().clear();
    GameObject& hidden = Child(Instantiate(*t, *holder.transform()));
    EXPECT_TRUE(Lamp::Journal().empty());
    // References are already wired although no Awake has run.
    EXPECT_EQ(Get<Lamp>(hidden).partner.get(), &Get<Lamp>(Child(&hidden, "Panel/Cell01")));
    holder.SetActive(true);
    EXPECT_FALSE(Lamp::Journal().empty());
}

TEST(Instantiate, SceneDocumentBuildsEveryRootWithReferencesAcrossThem) {
    Scene scene;
    std::vector<std::string> errors;
    auto t = ParseTemplate(R"({"objects": [
        {"name": "Interface", "children": [{"name": "MainMenu", "active": false,
                                            "components": [{"type": "Lamp"}]}]},
        {"name": "GameManager", "components": [{"type": "Switch", "lamp": "@Interface/MainMenu"}]}
    ]})",
                           &errors, "scenes/Main.json");
    ASSERT_TRUE(t) << errors.front();
    EXPECT_TRUE(t->isScene());
    auto roots = InstantiateAll(scene, *t);
    ASSERT_EQ(roots.size(), 2u);
    // MainMenu is inactive, so the lookup passes true to reach it.
    GameObject& menu = Child(scene.Find("/Interface/MainMenu", true));
    EXPECT_FALSE(menu.activeInHierarchy());
    // In a scene document a path begins with the name of a root, "@Interface/MainMenu", whereas in
    // a template of one object it begins below the root.
    EXPECT_EQ(Get<Switch>(Child(scene.Find("GameManager"))).lamp.get(), &Get<Lamp>(menu));

    LogCapture log;
    // The capture must exist before this call, because the refusal shows up as a null result and a
    // log message that points to InstantiateAll.
    EXPECT_EQ(Instantiate(scene, *t), nullptr);  // one root wanted, several given
    EXPECT_TRUE(log.Has("InstantiateAll"));
}
