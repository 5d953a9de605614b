// Room 055 on the real game: the crank's pull sound is heard only while a finger turns it (and
// not once it has locked), and the lent source goes back with the room; a step's change of height
// keeps the shutter between the floor and its box.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "game/Levels/Level055/Level055Handle.h"

using roomstest::RoomsWorld;

TEST(Room055, TheCrankIsHeardOnlyWhileAFingerTurnsIt) {
    RoomsWorld w(RoomsWorld::PlayerAt(55));
    ASSERT_TRUE(w.Enter(55));
    auto* crank = w.InRoom(55, "Handle")->GetComponent<Level055Handle>();
    ASSERT_TRUE(crank);
    engine::AudioSource* pull = crank->pullSoundSource();
    ASSERT_TRUE(pull) << "the crank holds its pull sound";
    EXPECT_TRUE(pull->loop());
    EXPECT_EQ(pull->volume(), 0);
    ASSERT_EQ(w.Play("tap /Interface/Master/Balloon\nwait 1.1\ntap /SceneHolder/Level055/HexKey\n"
                     "wait 0.6\nshake 2\nwait 0.6\ntap /Interface/Inventory/Bar/Cell0\n"
                     "tap /SceneHolder/Level055/Socket\nwait 0.6"),
              "");

    // A finger going round the crank, a quarter turn a step, anticlockwise.
    const engine::Camera* camera = engine::Camera::main(w.scene);
    ASSERT_TRUE(camera);
    engine::PointerEventData finger(w.scene.System<engine::EventSystem>());
    const engine::Vec3 centre = crank->transform()->position();
    const auto at = [&](int quarter) {
        const engine::Vec3 offsets[] = {{0.4f, 0, 0}, {0, 0.4f, 0}, {-0.4f, 0, 0}, {0, -0.4f, 0}};
        const engine::Vec3 p = camera->WorldToScreenPoint(centre + offsets[quarter % 4]);
        finger.position = {p.x, p.y};
    };
    at(0);
    crank->OnPointerDown(finger);
    crank->OnBeginDrag(finger);
    at(1);
    crank->OnDrag(finger);
    EXPECT_EQ(pull->volume(), 1) << "turning";
    crank->OnEndDrag(finger);
    EXPECT_EQ(pull->volume(), 0) << "let go";

    // Wound all the way up in one drag: silent as soon as it locks, with the finger still on it.
    crank->OnPointerDown(finger);
    crank->OnBeginDrag(finger);
    for (int quarter = 2; quarter < 20 && crank->enabled(); ++quarter) {
        at(quarter);
        crank->OnDrag(finger);
    }
    EXPECT_FALSE(crank->enabled());
    EXPECT_EQ(pull->volume(), 0);

    w.game().ShowMainMenu();
    w.Run(2);
    EXPECT_FALSE(pull->isPlaying());
}

TEST(Room055, AStepKeepsTheShutterBetweenTheFloorAndItsBox) {
    struct Case {
        float height, degrees, after;
    };
    const Case cases[] = {
        {1.0f, 100, 1.3f},                        // anticlockwise winds up
        {1.0f, -100, 0.7f},                       // clockwise lets down
        {0.3f, -90, Level055Handle::LOWEST},      // not through the floor
        {4.3f, 90, Level055Handle::HIGHEST},      // not out of the box
        {Level055Handle::LOWEST, 0, Level055Handle::LOWEST},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Level055Handle::NextHeight(c.height, c.degrees), c.after, 1e-5f)
            << c.height << " by " << c.degrees;
    EXPECT_FALSE(Level055Handle::Clear(3.8f));
    EXPECT_TRUE(Level055Handle::Clear(3.81f));
}
