// Room 081: a top of a single picture. Flicked, it is spent at once: the picture stays, nothing
// past the end of the list is touched, and it neither spins nor jolts again.
#include <gtest/gtest.h>

#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Levels/Level081/Level081Toy.h"

using namespace roomstest;

TEST(Room081, ATopOfOnePictureEndsItsSpinAtOnce) {
    RoomsWorld w(RoomsWorld::PlayerAt(81));
    ASSERT_TRUE(w.Enter(81));
    engine::GameObject* object = w.InRoom(81, "Toy");
    ASSERT_NE(object, nullptr);
    auto* toy = object->GetComponent<Level081Toy>();
    ASSERT_NE(toy, nullptr);
    engine::GameObject* top = w.InRoom(81, "Toy/Top");
    toy->frames = {engine::Ref<engine::GameObject>(top)};

    ASSERT_EQ(w.Play("tap /Interface/Master/Balloon\nwait 1.1\n"
                     "drag /SceneHolder/Level081/Toy to (-0.1, 0.1)\nwait 0.5"),
              "");
    EXPECT_EQ(w.Plays("Wind"), 1);
    EXPECT_FALSE(toy->active());
    EXPECT_EQ(toy->currentSpriteIndex(), 0);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_FALSE(w.InRoom(81, "Toy/Spin1")->activeSelf());
    EXPECT_FALSE(w.InRoom(81, "Toy/Fallen")->activeSelf());
    ASSERT_NE(object->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_FALSE(object->GetComponent<engine::Collider2D>()->enabled());

    // The hammer selected, a knock on the spent top does nothing either.
    ASSERT_EQ(w.Play("tap /SceneHolder/Level081/Hammer\nwait 0.8\n"
                     "tap /Interface/Inventory/Bar/Cell0\nwait 0.4\n"
                     "tap (-1.62, 0.02)\nwait 0.2\n"
                     "drag (-1.62, 0.02) to (-0.1, 0.1)"),
              "");
    EXPECT_EQ(w.Plays("Hit"), 0);
    EXPECT_EQ(w.Plays("Wind"), 1);
    EXPECT_TRUE(w.Find("/Interface/Inventory/Bar/Cell0/Hammer") != nullptr);
}
