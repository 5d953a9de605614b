// Rooms made from the kit alone: taps, drags brought home and items used on objects run the
// reactions the template writes (a sound, objects shown, faded in and hidden, behaviours
// switched off, bound calls, the walkthrough's next frame), once unless they repeat; played
// through the real pointer path.
#include <gtest/gtest.h>

#include "KitWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Interaction/DragTrigger.h"
#include "game/Interaction/Reaction.h"
#include "game/Interaction/UseEntityTrigger.h"

namespace {

class Reactions : public ::testing::Test {
protected:
    void SetUp() override { world.Room("Reactions"); }
    engine::GameObject* At(const std::string& path) {
        return world.Find("/Level/Reactions/" + path);
    }
    Reaction* ReactionOf(const std::string& path) { return At(path)->GetComponent<Reaction>(); }

    kit::KitWorld world{"tests/game/Interaction/rooms"};
};

}  // namespace

TEST_F(Reactions, ATapRunsTheNamedReactionOnceAndARepeatingOneEveryTime) {
    ASSERT_EQ(world.Play("tap /Level/Reactions/Switch\nwait 0.4"), "");
    EXPECT_TRUE(At("Lamp/Light")->activeSelf());
    EXPECT_FALSE(At("Lamp/Dark")->activeSelf());
    EXPECT_FALSE(At("Switch")->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(world.Played("Success"), 1);
    EXPECT_EQ(world.Played("WindShort"), 1) << "the lamp's call rings the bell";
    EXPECT_TRUE(ReactionOf("Lamp")->done);

    // Run again (say by a second trigger): a reaction that does not repeat does nothing.
    At("Lamp/Dark")->SetActive(true);
    ReactionOf("Lamp")->React();
    EXPECT_TRUE(At("Lamp/Dark")->activeSelf());
    EXPECT_EQ(world.Played("Success"), 1);

    // The bell's trigger finds the reaction beside it, which repeats.
    ASSERT_EQ(
        world.Play("tap /Level/Reactions/Bell\nwait 0.4\ntap /Level/Reactions/Bell\nwait 0.4"), "");
    EXPECT_EQ(world.Played("WindShort"), 3);
}

TEST_F(Reactions, ADragReactsOnlyWhenLetGoAtItsGoal) {
    auto* slider = At("Slider")->GetComponent<DragTrigger>();
    struct Case {
        float x;
        bool home;
    };
    // Goal x 1.5 within 0.2.
    for (const Case c : {Case{1.5f, true}, Case{1.31f, true}, Case{1.29f, false}, Case{0, false}})
        EXPECT_EQ(slider->AtGoal({c.x, 0, 5}), c.home) << c.x;

    ASSERT_EQ(world.Play("drag /Level/Reactions/Slider to (0.8, 1)"), "");
    EXPECT_FALSE(ReactionOf("Slider")->done) << "let go halfway";
    ASSERT_EQ(world.Play("drag (0.8, 1) to (2.2, 1)"), "");
    EXPECT_NEAR(At("Slider")->transform()->localPosition().x, 1.5f, 1e-4);
    EXPECT_TRUE(ReactionOf("Slider")->done);
    EXPECT_FALSE(slider->enabled()) << "home, it switched its own drag off";
    ASSERT_EQ(world.Play("drag (1.5, 1) to (0, 1)"), "");
    EXPECT_NEAR(At("Slider")->transform()->localPosition().x, 1.5f, 1e-4);
}

TEST_F(Reactions, AnItemUsedOnItsTargetFadesInWhatItShowsAndMovesTheWalkthroughOnLater) {
    world.StartHelp("Pickup");
    ASSERT_EQ(world.Play("tap /Level/Reactions/Key\nwait 1"), "");
    const int frame = world.HelpFrameIndex();
    // Not selected: nothing.
    ASSERT_EQ(world.Play("tap /Level/Reactions/Box\nwait 0.2"), "");
    EXPECT_FALSE(At("Box/Star")->activeSelf());
    // Help mode lets only the walkthrough's points through: the slot and the box are tapped
    // through the kit's own calls here.
    world.cells[0]->SetSelected(true);
    At("Box")->GetComponent<UseEntityTrigger>()->UseEntity();
    EXPECT_TRUE(At("Box/Star")->activeSelf());
    auto* star = At("Box/Star")->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(star->color.a, 0, 1e-4);
    world.scene.Advance(0.4f);
    EXPECT_EQ(world.HelpFrameIndex(), frame) << "the walkthrough waits half a second";
    world.scene.Advance(0.2f);
    EXPECT_EQ(world.HelpFrameIndex(), frame + 1);
    world.scene.Advance(0.5f);
    EXPECT_NEAR(star->color.a, 0.8f, 1e-4) << "faded in to its own opacity";
    EXPECT_EQ(world.cells[0]->GetEntity(), nullptr) << "the key is used up";
}

TEST_F(Reactions, ATriggerWithoutAReactionSaysSoOnce) {
    world.log.clear();
    ASSERT_EQ(world.Play("tap /Level/Reactions/Stray\nwait 0.4\ntap /Level/Reactions/Stray"), "");
    int warnings = 0;
    for (const std::string& line : world.log)
        if (line.find("/Level/Reactions/Stray: TapTrigger has no reaction") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}
