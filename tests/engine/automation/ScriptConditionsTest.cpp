// Conditions on objects (a reflected field, the world position, rotation and scale), selector
// values that are arrays and objects, numbers compared with a tolerance, counted sounds, and
// `no level`: each as a table of lines that hold, lines that fail with what was found, and
// lines the parser refuses before anything runs.
#include <gtest/gtest.h>

#include <sstream>

#include "RecordingHost.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Behaviour.h"

using namespace engine;
using engine::testing::RecordingHost;

namespace {
// Gives the conditions a number, a point, a list, a string and a flag to compare.
class Gauge : public Behaviour {
    KH_COMPONENT(Gauge, Behaviour)
public:
    float alpha = 0.7f;  // stored as 0.69999999
    Vec2 size{1.5f, 3};
    std::vector<int> marks{1, 2};
    std::string label = "full";
    bool lit = true;
};
// The parser's "has no field" message lists the fields in this order, followed by the inherited
// `enabled`, so adding or moving one changes a text expected below.
KH_REGISTER(Gauge) {
    type.Field("alpha", &Gauge::alpha);
    type.Field("size", &Gauge::size);
    type.Field("marks", &Gauge::marks);
    type.Field("label", &Gauge::label);
    type.Field("lit", &Gauge::lit);
}

class Conditions : public ::testing::Test {
protected:
    RecordingHost host;
    std::ostringstream out;

    // Makes two Gauges under one scaled room. Knob is Gauge[0]; Other is Gauge[1] and, with no
    // local position of its own, sits at the room's (0, 1). They differ in size, alpha and label,
    // so those fields select one of them, while marks and lit are the same in both.
    void SetUp() override {
        GameObject* room = host.sceneObject.CreateObject("Room");
        room->transform()->SetPosition({0, 1, 0});
        room->transform()->SetLocalScale({2, 2, 1});
        GameObject* knob = host.sceneObject.CreateObject("Knob", room->transform());
        knob->transform()->SetLocalPosition({0.25f, -0.5f, 0});
        knob->transform()->SetLocalEulerAngles({0, 0, 90});
        knob->transform()->SetLocalScale({1.5f, 1, 1});
        knob->AddComponent<Gauge>();
        GameObject* other = host.sceneObject.CreateObject("Other", room->transform());
        auto* g = other->AddComponent<Gauge>();
        g->size = {2, 4};
        g->alpha = 0.25f;
        // Holds a comma and a closing bracket, the two characters that would end a selector value
        // if it were not quoted.
        g->label = "a, b]";
    }

    // The failure, or "" when the script passed.
    std::string Run(const std::string& text) {
        ScriptParseResult parsed = ScriptParser::Parse(text, "t.kh");
        // The prefix keeps a refused line from being mistaken for a condition that failed during
        // the run.
        if (!parsed.ok()) return "parse: " + parsed.errors.front();
        // The runner is new for each call, so game time in the messages starts again at 0, while
        // the scene and the host's sound log keep what earlier calls did to them.
        ScriptOutcome r = ScriptRunner(host, out).Run(parsed.script);
        return r.passed ? std::string() : r.message;
    }
};

// Turns its object 3 degrees and moves it 0.01 to the right every frame.
class ConditionsTurner : public Behaviour {
    KH_COMPONENT(ConditionsTurner, Behaviour)
protected:
    void Update() override {
        Transform* t = transform();
        // The turn and the slide are relative to the current local values, so they continue across
        // several Run calls on the same scene.
        t->SetLocalEulerAngles(t->localEulerAngles() + Vec3{0, 0, 3});
        t->SetLocalPosition(t->localPosition() + Vec3{0.01f, 0, 0});
    }
};
KH_REGISTER(ConditionsTurner) {}

// Starts sounds in the host's log in chosen frames (counted from its first Update).
class ConditionsSounds : public Behaviour {
    KH_COMPONENT(ConditionsSounds, Behaviour)
public:
    // Not owned, and has to be set before the first frame in which the plan has sounds, since
    // Update uses it without a check.
    RecordingHost* host = nullptr;
    // Pairs of a frame number and the clips to start in it; clips listed together get the same
    // frame number in the log.
    std::vector<std::pair<int, std::vector<std::string>>> plan;

protected:
    void Update() override {
        // Counted up before the plan is searched, so the first Update is frame 1 and an entry for
        // frame 0 would not play.
        ++_frame;
        for (const auto& [frame, clips] : plan)
            if (frame == _frame)
                for (const std::string& c : clips) host->Play(c);
    }

private:
    int _frame = 0;
};
KH_REGISTER(ConditionsSounds) {}

// The ending of a failure message when the failing check comes before any frame has been played in
// that run.
constexpr const char* AT_START = " (at 0.00 s of game time)";
}  // namespace

TEST_F(Conditions, SelectorValuesAreJsonArraysAndObjectsAndNumbersHaveATolerance) {
    // Both Gauges have the marks [1, 2], so in that row the trailing 0 is what picks the first
    // match. The quotes around the label "a, b]" keep its comma and bracket from being read as
    // part of the selector.
    const char* holds[] = {
        "expect active Gauge[size=[1.5, 3]]",
        "expect active Gauge[size=[2,4], alpha=0.25]",
        "expect active Gauge[alpha=0.7]",      // the float reads 0.69999999
        "expect active Gauge[alpha=0.70001]",  // within the tolerance
        "expect active Gauge[marks=[1, 2], 0]",
        "expect active Gauge[label=\"a, b]\"]",  // a ']' and a ',' inside a string
        "expect active Gauge[lit=true, label=full]",
    };
    for (const char* line : holds) EXPECT_EQ(Run(line), "") << line;
    // 0.71 is 0.01 away from the stored value and no longer matches, while 0.70001 above does. The
    // message lists alpha for both Gauges, with the float shown in its full digits.
    EXPECT_EQ(Run("expect active Gauge[alpha=0.71]"),
              std::string("t.kh:1: expected active Gauge[alpha=0.71], found no Gauge has alpha == "
                          "0.71 (alpha of the Gauges: 0.699999988079071, 0.25)") +
                  AT_START);
    // Lists match only when their lengths agree: size has two elements, so a third one is not
    // ignored even when it is 0. Only the start of the reason is checked here.
    EXPECT_NE(Run("expect active Gauge[size=[1.5, 3, 0]]").find("found no Gauge has size"),
              std::string::npos);
}

TEST_F(Conditions, FieldsAndTheTransformHoldOrSayWhatWasFound) {
    // The knob: local (0.25, -0.5) under a room at (0, 1) scaled by 2, so world (0.5, 0); turned
    // 90 degrees; world scale (3, 2).
    const char* holds[] = {
        "expect /Room/Knob:Gauge.alpha == 0.7",
        "expect /Room/Knob:Gauge.size == (1.5, 3)",
        "expect /Room/Knob:Gauge.size == [1.5, 3]",
        "expect /Room/Knob:Gauge.size.y > 2.5",
        "expect /Room/Knob:Gauge.label == \"full\"",
        "expect /Room/Knob:Gauge.label != empty",
        "expect /Room/Knob:Gauge.lit == true",
        "expect /Room/Knob:Gauge.marks == [1, 2]",
        "expect /Room/Knob:Behaviour.enabled == true",              // a field of a base type
        "expect /Room/Knob:Transform.position == (0.25, -0.5, 0)",  // the local one
        "expect /Room/Knob position == (0.5, 0)",
        "expect /Room/Knob position == (0.505, 0.005)",  // within a hundredth
        "expect /Room/Knob position == (0.5, 0, 0)",
        "expect /Room/Knob position.x >= 0.5",
        "expect /Room/Knob position.y < 0.1",
        "expect /Room/Knob position != (0.6, 0)",
        "expect /Room/Knob position == (0.6, 0) within 0.2",
        "expect /Room/Knob rotation == 90",
        "expect /Room/Knob rotation == 450",
        "expect /Room/Knob rotation == 90.4",
        "expect /Room/Knob rotation != 180",
        "expect /Room/Knob scale == (3, 2)",
        "expect /Room/Knob scale.x > 2.9",
        "expect /Room scale == 2",
        "expect /Room scale >= 1.5",
        "expect Gauge[1] position == (0, 1)",
        "expect Gauge[label=full]:Gauge.size == (1.5, 3)",
        "wait until /Room/Knob rotation == 90 timeout 1",
    };
    for (const char* line : holds) EXPECT_EQ(Run(line), "") << line;

    // Near misses that mark the limits: 0.52 is two hundredths from 0.5 and fails, where 0.505
    // passed, and a scale of (3, 2) is not 3 because both axes must agree. The other rows show
    // that a missing object, a missing component or a value of the wrong kind fails the check with
    // its own reason and does not stop the test program.
    const std::pair<const char*, const char*> fails[] = {
        {"expect /Room/Knob:Gauge.alpha == 0.8",
         "expected /Room/Knob:Gauge.alpha == 0.8, found 0.7"},
        {"expect /Room/Knob:Gauge.size == (1.5, 3.5)",
         "expected /Room/Knob:Gauge.size == (1.5, 3.5), found (1.5, 3)"},
        {"expect /Room/Knob position == (0.52, 0)",
         "expected /Room/Knob position == (0.52, 0), found (0.5, 0)"},
        {"expect /Room/Knob rotation == 80",
         "expected /Room/Knob rotation == 80, found rotation 90"},
        {"expect /Room/Knob scale == 3", "expected /Room/Knob scale == 3, found (3, 2)"},
        {"expect /Room/Knob:Gauge.label > 2",
         "expected /Room/Knob:Gauge.label > 2, found \"full\", not a number"},
        {"expect /Room:Gauge.alpha == 1",
         "expected /Room:Gauge.alpha == 1, found /Room has no Gauge (its components: Transform)"},
        {"expect /Room/Door position == (0, 0)",
         "expected /Room/Door position == (0, 0), found no object at /Room/Door"},
        {"expect /Room/Knob:Gauge.label.x == 1",
         "expected /Room/Knob:Gauge.label.x == 1, found \"full\", which has no element 0"},
    };
    // The scripts have a single line and fail before a frame is played, so the same start and end
    // fit each message.
    for (const auto& [line, message] : fails)
        EXPECT_EQ(Run(line), std::string("t.kh:1: ") + message + AT_START) << line;
}

TEST_F(Conditions, ATurnAndASlideAreWaitedFor) {
    // From 90 degrees at 3 a frame, and 0.01 local units (0.02 world) a frame to the right.
    host.sceneObject.Find("/Room/Knob")->AddComponent<ConditionsTurner>();
    // 180 degrees is reached after (180 - 90) / 3 = 30 frames, well inside the timeout of 1
    // second, or 60 frames. By then x has gone from 0.5 to 0.5 + 30 * 0.02 = 1.1, which the two
    // bounds enclose. A wait that ended two or three frames early or late would leave them.
    EXPECT_EQ(Run("wait until /Room/Knob rotation == 180 timeout 1\n"
                  "expect /Room/Knob position.x > 1.05\nexpect /Room/Knob position.x < 1.15"),
              "");
    // The scene goes on from where the first run left it, so three more frames give 1.1 + 3 * 0.02
    // = 1.16. The time in the message covers this run alone: 3/60 = 0.05 s.
    EXPECT_EQ(Run("wait until /Room/Knob position == (0, 0) timeout 3 frames"),
              "t.kh:1: waited 3 frames for /Room/Knob position == (0, 0), found (1.16, 0) (at "
              "0.05 s of game time)");
}

TEST(ScriptConditionsParser, ObjectConditionsAndCountsAreCheckedBeforeTheRun) {
    // Each line is refused without a scene or a host: component and field names are checked
    // against the registered types, so Gauge must be registered for these texts to appear. Columns
    // count from 1 at the start of the line; in the row with a single '=', "expect /Door position
    // " fills 22 characters and the sign stands in column 23.
    const std::pair<const char*, const char*> refused[] = {
        {"expect /Door:Gauge",
         "'/Door:Gauge': after ':' comes Type.field, as in /Door:SpriteRenderer.color"},
        {"expect /Door:Gauje.alpha == 1", "unknown component type 'Gauje' (did you mean 'Gauge'?)"},
        {"expect /Door:Gauge.alfa == 1",
         "component Gauge has no field 'alfa' (its fields: alpha, size, marks, label, lit, "
         "enabled)"},
        {"expect /Door:Gauge.size.q == 1",
         "'/Door:Gauge.size.q': .q is not an element (use .x, .y, .z, or .r, .g, .b, .a)"},
        {"expect /Door place == (0, 0)",
         "expected position, rotation or scale after /Door, or a field as /Door:Type.field; found "
         "'place'"},
        {"expect /Door position = (0, 0)",
         "column 23: '=' is not an operator (use ==, !=, <, <=, >, >=)"},
        {"expect /Door position == 1", "position is compared with (x, y) or (x, y, z), found 1"},
        {"expect /Door position > (1, 1)",
         "points compare only with == and !=; compare one element, as position.x > ..."},
        {"expect /Door position == (1, 1", "missing ')' ((x, y) or (x, y, z))"},
        {"expect /Door rotation > 90",
         "rotations compare only with == and != (angles wrap round at 360)"},
        {"expect /Door rotation.z == 90", "rotation is one angle (degrees about z): no .z"},
        {"expect /Door scale == \"big\"",
         "scale is compared with (x, y) or (x, y, z) or one number for both x and y, found "
         "\"big\""},
        {"expect /Door:Gauge.label >= \"a\"", "only numbers compare with >=, found \"a\""},
        {"expect /Door position == (0, 0) within -1", "the tolerance cannot be negative"},
        {"expect /Door:Gauge.marks == [1, 2", "column 29: the '[' is not closed (a ] is missing)"},
        {"expect active Gauge[size=[1.5, 3}]", "column 33: '}' closes nothing here (expected ']')"},
        {"expect active Gauge[size=[1.5, 3]]x",
         "'Gauge[size=[1.5, 3]]x': the selector ends with its ']'"},
        {"expect no levels",
         "expected 'level', found 'levels' (no level: no level is being played)"},
        {"expect sound Bell played 3",
         "expected 'times' after the count (sound NAME played 3 times)"},
        {"expect sound Bell played at 3 times", "expected 'at least N times' or 'at most N times'"},
        {"expect sound Bell not played 2 times",
         "'not played' takes no count (write 'played 0 times' or 'played at most N times')"},
        {"expect sound Bell played ever ever", "'ever' is given twice"},
        {"expect sound Bell played -1 times", "how many times must lie in 0..1000000, found -1"},
    };
    for (const auto& [line, message] : refused) {
        ScriptParseResult r = ScriptParser::Parse(std::string("wait 1\n") + line, "t.kh");
        // Exactly one error is required, so a bad line must not set off follow-up messages. ASSERT
        // also guards the access to errors[0] below.
        ASSERT_EQ(r.errors.size(), 1u) << line;
        EXPECT_EQ(r.errors[0], std::string("t.kh:2: ") + message) << line;
    }

    // What is accepted reads back as written.
    const std::pair<const char*, const char*> described[] = {
        {"expect /Door:Gauge.size.y == 0", "/Door:Gauge.size.y == 0"},
        {"expect \"/Main Menu/Title\":Gauge.label == \"Keyhole\"",
         "\"/Main Menu/Title\":Gauge.label == \"Keyhole\""},
        {"expect /Fridge position.x >= 1.5 within 0.05", "/Fridge position.x >= 1.5 within 0.05"},
        {"expect /Knob rotation == 90", "/Knob rotation == 90"},
        {"expect Gauge[0] scale == (1.2, 1.2)", "Gauge[0] scale == (1.2, 1.2)"},
        {"expect no level", "no level"},
        {"expect sound Bell played 3 times", "sound Bell played 3 times"},
        {"expect sound Bell 1 time", "sound Bell played 1 time"},
        {"expect sound Bell played once", "sound Bell played 1 time"},
        {"expect sound Bell played at least 2 times ever",
         "sound Bell played at least 2 times ever"},
        {"expect sound Bell played ever at most 1 time", "sound Bell played at most 1 time ever"},
    };
    // Shorter or reordered forms come back in one full form: "1 time" and "once" both read "played
    // 1 time", and "ever" moves to the end. A path with a space keeps its quotes.
    for (const auto& [line, text] : described) {
        ScriptParseResult r = ScriptParser::Parse(line, "t.kh");
        ASSERT_TRUE(r.ok()) << line << ": " << r.errors.front();
        // std::get throws if the command is of another kind, so each line in the table has to be
        // an expect.
        EXPECT_EQ(DescribeCondition(std::get<ExpectCommand>(r.script.commands[0].action).condition),
                  text);
    }
}

TEST_F(Conditions, SoundsAreCountedAndOneCheckLeavesTheOthersOfItsFrame) {
    // Frame 1: a bell; frame 3: a bell; frame 5: a bell, the door and the applause together.
    auto* sounds = host.sceneObject.CreateObject("Sounds")->AddComponent<ConditionsSounds>();
    // Set before the first Run, because the component starts using the host as soon as frames are
    // played.
    sounds->host = &host;
    sounds->plan = {{1, {"Bell"}}, {3, {"Bell"}}, {5, {"Bell", "OpenDoor", "Applauds"}}};
    // The first check counts the bells of frames 1, 3 and 5 and uses up those bells, but not the
    // door and the applause that started in frame 5 as well. That is why "Bell not played" holds
    // further down while the checks with "ever" still count three. A sound that is not in the log
    // at all satisfies "played 0 times".
    EXPECT_EQ(Run("wait 6 frames\n"
                  "expect sound Bell played 3 times\n"
                  "expect sound OpenDoor played\n"  // not used up by the bells' check
                  "expect sound Applauds played once\n"
                  "expect sound Bell not played\n"
                  "expect sound Bell played 3 times ever\n"
                  "expect sound Bell played at least 2 times ever\n"
                  "expect sound Bell played at most 3 times ever\n"
                  "expect sound Tap played 0 times"),
              "");
    // This is a second run, and "ever" still counts the three bells that the host logged during
    // the first one.
    EXPECT_EQ(Run("expect sound Bell played at least 4 times ever"),
              std::string("t.kh:1: expected sound Bell played at least 4 times ever, found 3 "
                          "times in this run (played: Bell, Bell, Bell, OpenDoor, Applauds)") +
                  AT_START);
    // Without "ever", a new run counts only what starts after it began, so the earlier bells give
    // 0 and the list of played sounds is empty.
    EXPECT_EQ(Run("expect sound Bell played 1 time"),
              std::string("t.kh:1: expected sound Bell played 1 time, found 0 times since the last "
                          "sound check (played: none)") +
                  AT_START);
}

TEST_F(Conditions, SoundsBeforeAnEarlierFrameAreStillUsedUp) {
    auto* sounds = host.sceneObject.CreateObject("Sounds")->AddComponent<ConditionsSounds>();
    sounds->host = &host;
    // The tap starts two frames before the bell. What a check leaves over is decided by the frame
    // of the sound it found, here 3, so the tap of frame 1 is dropped, while sounds sharing the
    // bell's frame would stay, as in the test above.
    sounds->plan = {{1, {"Tap"}}, {3, {"Bell"}}};
    // The bell's check keeps only what started with the bell: the earlier tap is gone.
    EXPECT_EQ(Run("wait 4 frames\nexpect sound Bell played\nexpect sound Tap played"),
              "t.kh:3: expected sound Tap played, found played since the last sound check: none "
              "(at 0.07 s of game time)");
}

TEST_F(Conditions, NoLevelIsTheMenuAndNeedsALevelQuery) {
    // The host starts with a level query but no level, which is what "no level" stands for; the
    // wait therefore ends at once.
    EXPECT_EQ(Run("expect no level\nwait until no level"), "");
    host.level = 3;
    EXPECT_EQ(Run("expect no level"),
              std::string("t.kh:1: expected no level, found level 3") + AT_START);
    // The level is still 3, but the message names the missing query: without one, "no level"
    // cannot be told from not knowing, so the condition fails instead of holding.
    host.hasLevelQuery = false;
    EXPECT_EQ(
        Run("expect no level"),
        std::string("t.kh:1: expected no level, found no level query in this run") + AT_START);
}
