// Items and the inventory bar, played through the real pointer path: the pick-up flight into
// the first free slot, the fit into the slot, a full bar, combination in the direction of the
// item selected first, use on a room object, and the usage result of an extended item.
#include <gtest/gtest.h>

#include <map>

#include "KitWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "game/Interaction/Entity.h"
#include "game/Interaction/ExtendedEntity.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace {

// A room object that takes its target item; counts its uses in the store.
class TestLock : public UseEntityBehaviour {
    KH_COMPONENT(TestLock, UseEntityBehaviour)
protected:
    void OnEntityUsed() override {
        auto& prefs = scene().System<engine::Platform>().prefs();
        const std::string key = "USED_" + gameObject()->name;
        prefs.SetInt(key, prefs.GetInt(key) + 1);
    }
};
KH_REGISTER(TestLock) {}

const char* const ROOMS = "tests/game/Interaction/rooms";

class Inventory : public ::testing::Test {
protected:
    kit::KitWorld world{ROOMS};
    std::map<std::string, engine::Ref<Entity>> items;

    // Builds the room and notes its items by name (picked items move under their slots).
    void Room(const std::string& name) {
        world.Room(name);
        for (engine::Transform* child : world.room->transform()->children())
            if (auto* e = child->gameObject()->GetComponent<Entity>())
                items[child->gameObject()->name] = e;
    }
    Entity* Item(const std::string& name) {
        EXPECT_TRUE(items.count(name)) << name;
        return items[name].get();
    }
    std::string CellPath(int i) { return "/Interface/Inventory/Bar/Cell" + std::to_string(i); }
    bool Selected(int i) { return world.cells[static_cast<size_t>(i)]->IsSelected(); }
    Entity* InCell(int i) { return world.cells[static_cast<size_t>(i)]->GetEntity(); }
};

}  // namespace

TEST(EntityFit, ItemsLargerThanTheSlotBoxShrinkByTheirLargerSide) {
    struct Case {
        float w, h, factor;
    };
    const Case cases[] = {
        {120, 80, 100.0f / 120},  // wider than the box: by the width
        {90, 120, 109.0f / 120},  // taller: by the height
        {130, 140, 109.0f / 140},
        {100, 109, 1},  // exactly the box
        {60, 60, 1},    // smaller: unchanged
        // The raw sizes are compared, not their ratios to the box: a square just over 100
        // goes by the height rule.
        {105, 105, 109.0f / 105},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Entity::FitFactor(c.w, c.h), c.factor) << c.w << " x " << c.h;
}

TEST_F(Inventory, APressFliesTheItemIntoTheFirstFreeSlotAtTenUnitsPerSecond) {
    Room("Pickup");
    Entity* key = Item("Key");
    int picked = 0;
    key->OnPicked.Add(engine::Delegate<>::Function(&picked, [&picked] { ++picked; }));

    // The press picks it up; the release comes a frame later.
    ASSERT_EQ(world.Play("tap /Level/Pickup/Key"), "");
    // The flight speed of the template (3) gives way to the game's 10: 5 units take 0.5 s.
    EXPECT_FLOAT_EQ(key->flyingSpeed, 10);
    EXPECT_EQ(InCell(0), key);
    EXPECT_EQ(key->freeCell.get(), world.cells[0]);
    EXPECT_EQ(world.Played("PickItem"), 1);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    EXPECT_EQ(key->transform()->parent(), world.cells[0]->transform());
    EXPECT_EQ(key->transform()->localPosition(), (engine::Vec3{0, 0, -100}));
    EXPECT_FALSE(key->GetComponent<engine::Collider2D>()->enabled());
    // The effect left from the key and has flown one frame at 10 units per second.
    ASSERT_TRUE(key->pushEffect);
    EXPECT_NEAR(engine::Vec2::Distance(key->pushEffect->transform()->position().xy(),
                                       world.cells[0]->transform()->position().xy()),
                5 - 10.0f / 60, 1e-3);

    world.scene.Advance(0.45f);  // 28 frames after the press
    EXPECT_FALSE(key->gameObject()->activeSelf()) << "still flying";
    world.scene.Advance(0.1f);  // 34
    EXPECT_TRUE(key->gameObject()->activeSelf()) << "landed";
    EXPECT_EQ(key->transform()->localPosition(), (engine::Vec3{0, 0, -16}));
    EXPECT_TRUE(key->GetComponent<engine::SpriteRenderer>()->enabled());
    // The effect plays its last cycle out, then goes.
    ASSERT_TRUE(key->pushEffect);
    world.scene.Advance(2);
    EXPECT_FALSE(key->pushEffect);
}

TEST_F(Inventory, ItemsAreFittedIntoTheSlotBoxByTheirWorldSize) {
    Room("Pickup");
    ASSERT_EQ(world.Play("tap /Level/Pickup/Wide\ntap /Level/Pickup/Tall\ntap /Level/Pickup/Fit\n"
                         "wait 1"),
              "");
    struct Case {
        const char* name;
        float factor;
    };
    for (const Case& c : {Case{"Wide", 100.0f / 120}, Case{"Tall", 109.0f / 120}, Case{"Fit", 1}}) {
        Entity* e = Item(c.name);
        EXPECT_NEAR(e->transform()->lossyScale().x, c.factor, 1e-4) << c.name;
        EXPECT_NEAR(e->transform()->lossyScale().y, c.factor, 1e-4) << c.name;
        EXPECT_TRUE(e->gameObject()->activeInHierarchy()) << c.name;
    }
    EXPECT_EQ(InCell(0), Item("Wide"));
    EXPECT_EQ(InCell(1), Item("Tall"));
    EXPECT_EQ(InCell(2), Item("Fit"));
}

TEST_F(Inventory, WithAFullBarThePressOnlyPlaysTheSoundAndHelpStaysOnItsFrame) {
    Room("Pickup");
    ASSERT_EQ(world.Play("tap /Level/Pickup/Wide\ntap /Level/Pickup/Tall\ntap /Level/Pickup/Fit\n"
                         "tap /Level/Pickup/Spare\nwait 1"),
              "");
    Entity* key = Item("Key");
    int picked = 0;
    key->OnPicked.Add(engine::Delegate<>::Function(&picked, [&picked] { ++picked; }));
    world.StartHelp("Pickup");
    ASSERT_EQ(world.Play("tap /Level/Pickup/Key\nwait 1"), "");

    EXPECT_EQ(world.Played("PickItem"), 5);
    EXPECT_EQ(picked, 0);
    EXPECT_FALSE(key->freeCell);
    EXPECT_TRUE(key->gameObject()->activeInHierarchy());
    EXPECT_TRUE(key->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(key->transform()->parent(), world.room->transform());
    EXPECT_EQ(world.HelpFrameIndex(), 0);
    EXPECT_FALSE(world.help->Blocked());
    // Pressed again it is still refused the same way.
    ASSERT_EQ(world.Play("tap /Level/Pickup/Key"), "");
    EXPECT_EQ(world.Played("PickItem"), 6);
}

TEST_F(Inventory, APickUpAdvancesHelpOnceTheFlightIsOverAndATenthMore) {
    Room("Pickup");
    world.StartHelp("Pickup");
    ASSERT_EQ(world.Play("tap /Level/Pickup/Key"), "");
    EXPECT_TRUE(world.help->Blocked()) << "the frame hides at once";
    world.scene.Advance(0.5f);  // 31 frames after the press
    EXPECT_EQ(world.HelpFrameIndex(), 0);
    world.scene.Advance(0.1f);  // 37: past 0.5 s of flight + 0.1
    EXPECT_EQ(world.HelpFrameIndex(), 1);
    EXPECT_FALSE(world.help->Blocked());
    // The slot's tap is the next step and advances with no delay.
    ASSERT_EQ(world.Play("tap " + CellPath(0) + "\nwait 2 frames"), "");
    EXPECT_EQ(world.HelpFrameIndex(), 2);
    EXPECT_TRUE(Selected(0));
}

TEST_F(Inventory, OnlyTheItemSelectedFirstDecidesACombination) {
    Room("Combine");
    ASSERT_EQ(world.Play("tap /Level/Combine/A\ntap /Level/Combine/B\nwait 1"), "");
    Entity* a = Item("A");
    Entity* b = Item("B");
    ASSERT_EQ(InCell(0), a);
    ASSERT_EQ(InCell(1), b);
    int selects = 0, deselects = 0;
    b->onSelect = [&selects] { ++selects; };
    b->onDeselect = [&deselects] { ++deselects; };

    // B first: B does not name A, so the tap on A only moves the selection.
    ASSERT_EQ(world.Play("tap " + CellPath(1) + "\nwait 0.4\ntap " + CellPath(0)), "");
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(deselects, 0) << "moving the selection runs no deselect callback";
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_EQ(InCell(0), a);
    EXPECT_EQ(InCell(1), b);

    // A selected, tap B: both go, their product lands at once in the first free slot, unselected.
    Entity* c = Item("C");
    ASSERT_EQ(world.Play("wait 0.4\ntap " + CellPath(1) + "\nwait 2 frames"), "");
    EXPECT_EQ(InCell(0), c);
    EXPECT_EQ(InCell(1), nullptr);
    EXPECT_FALSE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_TRUE(c->gameObject()->activeInHierarchy());
    EXPECT_EQ(c->transform()->localPosition(), (engine::Vec3{0, 0, -16}));
    EXPECT_EQ(world.Find("/Level/Combine/A"), nullptr);
    EXPECT_EQ(world.Find("/Level/Combine/B"), nullptr);
    EXPECT_EQ(world.Find(CellPath(0) + "/A"), nullptr);
    EXPECT_EQ(world.Find(CellPath(1) + "/B"), nullptr);
}

TEST_F(Inventory, TappingTheSelectedSlotDeselectsItAndAnEmptySlotDoesNothing) {
    Room("Combine");
    ASSERT_EQ(world.Play("tap /Level/Combine/Key\nwait 1"), "");
    int deselects = 0;
    Item("Key")->onDeselect = [&deselects] { ++deselects; };
    ASSERT_EQ(world.Play("tap " + CellPath(0) + "\nwait 0.4\ntap " + CellPath(0)), "");
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(deselects, 1);
    ASSERT_EQ(world.Play("wait 0.4\ntap " + CellPath(2)), "");
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(InCell(2), nullptr);
}

TEST_F(Inventory, AnItemIsUsedOnItsTargetOnlyWhenItIsTheSelectedOne) {
    Room("Combine");
    ASSERT_EQ(world.Play("tap /Level/Combine/Key\ntap /Level/Combine/A\nwait 1"), "");
    // Nothing selected: nothing happens.
    ASSERT_EQ(world.Play("tap /Level/Combine/Lock"), "");
    EXPECT_FALSE(world.prefs().HasKey("USED_Lock"));
    // Another item selected: nothing happens and the selection stays.
    ASSERT_EQ(world.Play("wait 0.4\ntap " + CellPath(1) + "\nwait 0.4\ntap /Level/Combine/Lock"),
              "");
    EXPECT_FALSE(world.prefs().HasKey("USED_Lock"));
    EXPECT_TRUE(Selected(1));
    // The target selected: it is used up and the lock reacts.
    ASSERT_EQ(world.Play("wait 0.4\ntap " + CellPath(0) +
                         "\nwait 0.4\n"
                         "tap /Level/Combine/Lock\nexpect key USED_Lock == 1\nwait 2 frames"),
              "");
    EXPECT_EQ(InCell(0), nullptr);
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(world.Find(CellPath(0) + "/Key"), nullptr);
}

TEST_F(Inventory, AnExtendedItemCombinesWithAnyPartnerAndLeavesItsUsageResultInTheBar) {
    Room("Combine");
    auto* x = dynamic_cast<ExtendedEntity*>(Item("X"));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->GetCombineWith(), Item("B")) << "the first partner that is set";
    EXPECT_TRUE(x->EqualsCombineWith(Item("B")));
    EXPECT_FALSE(x->EqualsCombineWith(nullptr));
    EXPECT_FALSE(x->EqualsCombineWith(Item("A")));

    Entity* y = Item("Y");
    ASSERT_EQ(world.Play("tap /Level/Combine/X\nwait 1"), "");
    world.StartHelp("Usage");
    ASSERT_EQ(world.Play("tap " + CellPath(0) +
                         "\nwait 0.2\ntap /Level/Combine/Lock2\n"
                         "expect key USED_Lock2 == 1\nwait 0.5"),
              "");
    // The result went into the bar at once, and help advanced once for it: the slot's tap took
    // frame 0 to 1, the result's push 1 to 2.
    EXPECT_EQ(InCell(0), y);
    EXPECT_TRUE(y->gameObject()->activeInHierarchy());
    EXPECT_EQ(world.HelpFrameIndex(), 2);
    EXPECT_EQ(world.Find(CellPath(0) + "/X"), nullptr);
}

TEST_F(Inventory, LeavingTheLevelEmptiesAndUnselectsTheBar) {
    Room("Combine");
    ASSERT_EQ(world.Play("tap /Level/Combine/A\ntap /Level/Combine/B\nwait 1\ntap " + CellPath(1)),
              "");
    ASSERT_TRUE(Selected(1));
    world.inventory->Cleanup();
    world.scene.Tick(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(InCell(i), nullptr) << i;
        EXPECT_FALSE(Selected(i)) << i;
    }
    EXPECT_EQ(world.Find(CellPath(0) + "/A"), nullptr);
    EXPECT_EQ(world.inventory->GetFreeCell(), world.cells[0]);
}
