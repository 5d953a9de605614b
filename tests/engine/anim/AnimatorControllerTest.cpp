// Controllers as data: read from JSON through the asset system and referenced by templates;
// a broken controller is refused whole, with the file and the JSON path of each problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Parses a controller that must be refused and hands back the messages. The first path is the
// asset's own, the second is the file name that the messages begin with.
std::vector<std::string> Problems(const char* json) {
    std::vector<std::string> errors;
    auto c = AnimatorController::Parse(nlohmann::json::parse(json), "anim/Broken.json",
                                       "assets/anim/Broken.json", errors);
    // Not an ASSERT, since those return without a value and can't be used in a function that
    // returns one.
    EXPECT_EQ(c, nullptr) << json;
    return errors;
}

// Creates the folders on the way. The stream is a temporary, so the file is flushed and closed
// when the statement ends and can be loaded straight after.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
}  // namespace

TEST(AnimatorController, ReadsStatesTracksEventsAndTransitions) {
    std::vector<std::string> errors;
    // Covers both ways to write a key, as an object and as an array, and two spellings of easing
    // names. There is no "layers" entry, so the states at the top make up a single layer.
    auto c = AnimatorController::Parse(nlohmann::json::parse(R"({
      "parameters": [{"name": "Open", "type": "bool", "default": true},
                     {"name": "Speed", "type": "float", "default": 0.5}],
      "defaultState": "Closed",
      "states": [
        {"name": "Opening", "speed": 2,
         "tracks": [{"component": "Transform", "property": "localScale",
                     "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.4, "value": [2, 3], "ease": "ease-out-back"}]},
                    {"path": "Lid", "property": "color", "keys": [[0, [1, 1, 1, 0]], [0.2, [1, 0.5, 0, 1], "InOutSine"]]}],
         "events": [{"time": "end", "method": "Opened"}, {"time": 0.1, "method": "Creak", "target": "Lid", "argument": 2}],
         "transitions": [{"to": "Closed", "trigger": "Slam"}, {"to": "Closed", "exitTime": 0.9,
                          "conditions": [{"parameter": "Open", "mode": "ifNot"}]}]},
        {"name": "Closed", "writeDefaults": false}
      ]})"),
                                       "anim/Box.json", "assets/anim/Box.json", errors);
    ASSERT_TRUE(c) << errors.front();
    // Taken from the file name "anim/Box.json", without folder and extension; the JSON itself
    // gives no name.
    EXPECT_EQ(c->name(), "Box");
    ASSERT_EQ(c->layers.size(), 1u);
    const AnimatorLayer& layer = c->layers[0];
    EXPECT_EQ(layer.name, "Base Layer");
    // Stored as an index into the states: "Closed" is listed second, so 1.
    EXPECT_EQ(layer.defaultState, 1);
    const AnimatorState& opening = layer.states[0];
    // The state gives no length. Its tracks end at 0.4 and 0.2 s and its timed event is at 0.1 s,
    // so the latest of them decides.
    EXPECT_FLOAT_EQ(opening.length, 0.4f) << "from the last key";
    EXPECT_FLOAT_EQ(opening.speed, 2);
    // The scale fills tracks 0 and 1 and the colour tracks 2 to 5. The checks below look at the
    // last channel of each, at 1 and 5, where a wrong split would show.
    ASSERT_EQ(opening.tracks.size(), 6u) << "a 2-vector and a colour, one track per channel";
    EXPECT_EQ(opening.tracks[1].property, "localScale.y");
    EXPECT_FLOAT_EQ(opening.tracks[1].curve.keys()[1].value, 3);
    EXPECT_EQ(opening.tracks[1].curve.keys()[1].ease, Ease::OutBack);
    EXPECT_EQ(opening.tracks[5].property, "color.a");
    EXPECT_EQ(opening.tracks[5].path, "Lid");
    ASSERT_EQ(opening.events.size(), 2u);
    // The JSON lists the end event first; sorting puts the one at 0.1 s before it.
    EXPECT_EQ(opening.events[0].method, "Creak") << "in time order";
    // std::get throws if the variant holds another type, so this also checks that a whole number
    // was read as an int.
    EXPECT_EQ(std::get<int>(opening.events[0].argument), 2);
    // "end" has been turned into the state's length in seconds, which is only known once the
    // tracks have been read.
    EXPECT_FLOAT_EQ(opening.events[1].time, 0.4f);
    ASSERT_EQ(opening.transitions.size(), 2u);
    // The transition on "Slam" gives no exitTime, so it need not wait for a point in the state;
    // the second one does.
    EXPECT_FALSE(opening.transitions[0].hasExitTime);
    EXPECT_TRUE(opening.transitions[1].hasExitTime);
    EXPECT_FLOAT_EQ(opening.transitions[1].exitTime, 0.9f);
    // "Open" and "Speed" take indices 0 and 1, and the undeclared trigger is appended after them.
    EXPECT_EQ(c->FindParameter("Slam"), 2) << "a trigger named by a transition is declared";
    EXPECT_EQ(c->parameters[2].type, AnimatorParameterType::Trigger);
    EXPECT_FLOAT_EQ(c->parameters[1].defaultValue, 0.5f);
    EXPECT_FALSE(layer.states[1].writeDefaults);
}

TEST(AnimatorController, RefusesBrokenControllersSayingWhere) {
    // Each case breaks one rule. The condition on "N" leaves out its mode, and the message shows
    // that this counts as "if", which an int parameter can't take.
    struct Case {
        const char* json;
        // Part of the expected message, beginning with the JSON path, so a right complaint in the
        // wrong place fails too.
        const char* problem;
    } cases[] = {
        {R"({"states": []})", "/states: expected a non-empty array"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})",
         "/states/0/transitions/0/to: no state named \"B\""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, 1, "Wobbly"]]}]}]})",
         "/states/0/tracks/0/keys/0: unknown easing \"Wobbly\""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}]})",
         "/states/0/tracks/0/keys/1: keys must be in time order"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [[0, [1, 1]], [1, 2]]}]}]})",
         "/states/0/tracks/0/keys/1: every key of a track has the same shape"},
        {R"({"states": [{"name": "A", "colour": 1}]})", "/states/0/colour: unknown key"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: a second state named"},
        {R"({"states": [{"name": "A"}], "anyState": [{"to": "A"}]})",
         "/anyState/0: a transition from any state needs a trigger or conditions"},
        {R"({"parameters": [{"name": "N", "type": "int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "N"}]}]}]})",
         "/states/0/transitions/0/conditions/0/mode: \"if\" does not apply to parameter \"N\""},
        {R"({"states": [{"name": "A", "loop": true}]})",
         "/states/0/loop: a looping state needs a length"},
        {R"({"states": [{"name": "A", "length": 0.5, "events": [{"time": 1, "method": "M"}]}]})",
         "/states/0/length: shorter than the state's keys or events"},
        {R"({"defaultState": "Z", "states": [{"name": "A"}]})",
         "/defaultState: no state named \"Z\""},
        {R"({"states": [{"name": "A", "events": [{"time": "soon", "method": "M"}]}]})",
         "/states/0/events/0/time: expected seconds"},
    };
    for (const Case& c : cases) {
        const auto errors = Problems(c.json);
        // Stops here on an empty list, because the checks below read the first element.
        ASSERT_FALSE(errors.empty()) << c.json;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the file name.
        EXPECT_EQ(errors[0].rfind("assets/anim/Broken.json: ", 0), 0u) << errors[0];
        // Only the first message is compared, so a new case should have its expected problem
        // reported before any that follow from it.
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
}

TEST(AnimatorController, LoadsThroughAssetsAndTemplatesReferToIt) {
    // The process id keeps test programs running at the same time out of each other's files.
    const fs::path root =
        fs::temp_directory_path() / ("keyhole_anim_" + std::to_string(::getpid()));
    // The text holds a comment, which plain nlohmann parsing refuses by default, so loading it
    // also shows that asset files may carry comments.
    Write(root / "anim/Door.json", R"({
      // the door swings open on "Open"
      "states": [{"name": "Shut"},
                 {"name": "Open", "length": 0.5,
                  "tracks": [{"path": "Leaf", "property": "rotation.z", "keys": [[0, 0], [0.5, 90]]}]}],
      "anyState": [{"to": "Open", "trigger": "Open", "canTransitionToSelf": false}]})");
    Write(root / "anim/Broken.json", R"({"states": [{"name": "A", "speed": -1}]})");
    // The track's path "Leaf" is looked up from the object that has the Animator, so the leaf has
    // to be a child of the door.
    Write(root / "Levels/Room.json", R"({"name": "Room", "children": [
      {"name": "Door", "components": [{"type": "Animator", "controller": "anim/Door.json", "speed": 2}],
       "children": [{"name": "Leaf"}]}]})");
    {
        // The inner block ends the scene before the folder is removed.
        Scene scene;
        auto& assets = scene.System<Assets>();
        // The second argument stands in for the real folder in messages, which is why the error
        // below starts with "assets/" and not with the temporary path.
        assets.SetRoot(root, "assets");
        auto door = assets.Load<AnimatorController>("anim/Door.json");
        ASSERT_TRUE(door);
        // The comparison is of pointers, and the check further down that the template's animator
        // holds the same controller depends on this sharing.
        EXPECT_EQ(assets.Load<AnimatorController>("anim/Door.json"), door) << "one per path";

        std::vector<std::string> errors;
        EXPECT_EQ(assets.Load<AnimatorController>("anim/Broken.json", &errors), nullptr);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("assets/anim/Broken.json: /states/0/speed"), std::string::npos)
            << errors[0];

        // The list still holds the messages from the broken controller, so a failure here prints
        // the last one and not the first.
        auto room = assets.Load<Template>("Levels/Room.json", &errors);
        ASSERT_TRUE(room) << errors.back();
        GameObject* copy = Instantiate(scene, *room);
        auto* animator = copy->transform()->Find("Door")->gameObject()->GetComponent<Animator>();
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->controller, door);
        // No default state is given, so the first one listed is used, and it is entered before any
        // tick.
        EXPECT_TRUE(animator->IsInState(0, "Shut"));
        animator->SetTrigger("Open");
        // At speed 2 this is 0.25 s of a half-second turn to 90 degrees, so the leaf stands at 45.
        scene.Tick(0.125f);
        EXPECT_NEAR(copy->transform()->Find("Door/Leaf")->localEulerAngles().z, 45, 1e-3)
            << "speed 2 from the template";
    }
    fs::remove_all(root);
}
