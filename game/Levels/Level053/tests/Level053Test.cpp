// Room 053, the grate: how the room is wired (every bracket cut by the one torch with the one
// flame, the grate fast until all four are cut), and a bracket that takes only the torch.
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Interaction/Entity.h"
#include "game/Levels/Level053/Level053Controller.h"
#include "game/Levels/Level053/Level053Latice.h"
#include "game/Levels/Level053/Level053Light.h"

using namespace roomstest;

TEST(Room053, FourBracketsOneTorchOneFlameAndTheGrateFastUntilTheyAreCut) {
    RoomsWorld w(RoomsWorld::PlayerAt(53));
    ASSERT_TRUE(w.Enter(53));
    engine::GameObject* grate = w.InRoom(53, "Grate");
    auto* controller = grate->GetComponent<Level053Controller>();
    auto* latice = grate->GetComponent<Level053Latice>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(latice, nullptr);
    auto* torch = w.InRoom(53, "Torch")->GetComponent<Entity>();
    auto* flame = w.InRoom(53, "Welding")->GetComponent<engine::Animator>();
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(flame, nullptr);

    ASSERT_EQ(controller->lights.size(), 4u);
    ASSERT_EQ(latice->lights.size(), 4u);
    for (size_t i = 0; i < controller->lights.size(); ++i) {
        Level053Light* light = controller->lights[i].get();
        ASSERT_NE(light, nullptr) << i;
        const std::string name = light->gameObject()->name;
        EXPECT_EQ(latice->lights[i].get(), light) << name << ": the grate hides what it holds";
        EXPECT_EQ(light->targetEntity.get(), torch) << name;
        EXPECT_EQ(light->autogenAnimator.get(), flame) << name;
        EXPECT_EQ(light->controller.get(), controller) << name;
        ASSERT_NE(light->collider.get(), nullptr) << name;
        EXPECT_TRUE(light->collider->enabled()) << name;
        EXPECT_FALSE(light->activated) << name;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(controller->lights[j].get(), light) << name << " listed twice";
    }
    ASSERT_NE(controller->laticeCollider.get(), nullptr);
    EXPECT_EQ(controller->laticeCollider.get(), latice->collider.get());
    EXPECT_FALSE(controller->laticeCollider->enabled());

    // Three cut of four: the grate holds; the fourth frees it.
    for (size_t i = 0; i + 1 < controller->lights.size(); ++i) {
        controller->lights[i]->activated = true;
        controller->Check();
    }
    EXPECT_FALSE(controller->laticeCollider->enabled());
    controller->lights.back()->activated = true;
    controller->Check();
    EXPECT_TRUE(controller->laticeCollider->enabled());
    EXPECT_EQ(w.Plays("Success"), 0);  // nothing else happens until the grate is tapped
}

TEST(Room053, ABracketTakesOnlyTheTorch) {
    RoomsWorld w(RoomsWorld::PlayerAt(53));
    ASSERT_TRUE(w.EnterTestRoom(53, "Level053/tests/fixtures/Level053Spanner"));
    EXPECT_EQ(w.PlayFile(RoomsWorld::RoomTests(53) / "fixtures/Level053Spanner.kh"), "");
}
