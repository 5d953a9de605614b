// Room 061: the check against cards that list only some sockets (the room's own cards list all
// nine). A socket the card does not list neither fails the check nor is cleared by it, so it is
// still marked for the next card; and a ball let go where two sockets overlap marks both.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level061/Level061Button.h"
#include "game/Levels/Level061/Level061Place.h"

using namespace roomstest;

namespace {

Level061Place* Room061Place(RoomsWorld& w, const std::string& name) {
    engine::GameObject* object = w.InRoom(61, name);
    return object ? object->GetComponent<Level061Place>() : nullptr;
}

}  // namespace

TEST(Room061, TheButtonLooksAtAndClearsOnlyTheSocketsOfTheCard) {
    struct Case {
        const char* what;
        std::vector<std::string> marked;
        bool matches;
        std::set<std::string> markedAfter;
    };
    const Case cases[] = {
        {"the card's ball and an extra one", {"Place00", "Place22"}, true, {"Place22"}},
        {"the card's ball alone", {"Place00"}, true, {}},
        {"the card's ball missing", {"Place22"}, false, {"Place22"}},
        {"a ball where the card wants none", {"Place00", "Place11"}, false, {"Place00", "Place11"}},
    };
    const std::vector<std::string> all = {"Place00", "Place11", "Place22"};
    for (const Case& c : cases) {
        RoomsWorld w(RoomsWorld::PlayerAt(61));
        ASSERT_TRUE(w.Enter(61)) << c.what;
        auto* button = w.InRoom(61, "Button")->GetComponent<Level061Button>();
        ASSERT_NE(button, nullptr);
        // Card one: a ball at the top left, none in the middle; card two: one at the bottom right.
        auto item = [&](const char* name, bool state) {
            return Level061Button::CombinationItem{
                engine::Ref<Level061Place>(Room061Place(w, name)), state};
        };
        button->combinations = {{{item("Place00", true), item("Place11", false)}},
                                {{item("Place22", true)}}};
        for (const std::string& name : c.marked) Room061Place(w, name)->Activate();

        EXPECT_EQ(button->Check(), c.matches) << c.what;
        EXPECT_EQ(button->_currentCombinationID, c.matches ? 1 : 0) << c.what;
        EXPECT_EQ(w.Plays(c.matches ? "Success" : "Error"), 1) << c.what;
        for (const std::string& name : all)
            EXPECT_EQ(Room061Place(w, name)->IsActive(), c.markedAfter.count(name) == 1)
                << c.what << ": " << name;
        if (!c.matches) continue;
        // The extra ball left standing is what the second card asks for.
        const bool kept = c.markedAfter.count("Place22") == 1;
        EXPECT_EQ(button->Check(), kept) << c.what;
        w.Run(2);
        EXPECT_EQ(w.prefs().GetInt("LEVEL061_STATE", 0), kept ? 2 : 1) << c.what;
    }
}

TEST(Room061, ABallWhereTwoSocketsOverlapMarksBoth) {
    RoomsWorld w(RoomsWorld::PlayerAt(61));
    ASSERT_TRUE(w.Enter(61));
    // The second socket of the top row pushed half over the first.
    engine::Transform* second = w.InRoom(61, "Place01")->transform();
    engine::Vec3 at = second->position();
    at.x = -1.8f;
    second->SetPosition(at);
    EXPECT_EQ(w.Play("tap /Interface/Master/Balloon\n"
                     "wait 1.1\n"
                     "press /SceneHolder/Level061/Box\n"
                     "move to (-1.9, 1.3)\n"
                     "release\n"
                     "expect sound Button played 3 times\n"),
              "");
    EXPECT_TRUE(Room061Place(w, "Place00")->IsActive());
    EXPECT_TRUE(Room061Place(w, "Place01")->IsActive());
    EXPECT_FALSE(Room061Place(w, "Place10")->IsActive());
}
