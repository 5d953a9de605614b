// The script language: what each command reads into, and the messages for broken lines.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/automation/ScriptParser.h"
#include "engine/core/Behaviour.h"

using namespace engine;

namespace {
// Feeds script text to ScriptParser and checks what comes back: a command with its fields filled
// in, or the exact wording of an error. Single good lines mostly pass through One, which hands
// over the command so that std::get can open its action; single broken lines pass through ErrorOf.
// ParserCell gives targets such as ParserCell[id=3] a registered type to be checked against, since
// the parser looks up component and field names while reading a line. Nothing is run here, so
// paths such as /Level/Door need no scene behind them.
class ParserCell : public Behaviour {
    KH_COMPONENT(ParserCell, Behaviour)
public:
    int id = 0;
    std::string colour;
};
// The names registered here are the ones a filter in square brackets may use. Their order matters
// too: the message for an unknown field lists id, then colour, then enabled, which is not
// registered in this block, so adding or reordering fields changes that expected text.
KH_REGISTER(ParserCell) {
    type.Field("id", &ParserCell::id);
    type.Field("colour", &ParserCell::colour);
}

// Parses one line that must be valid and must give one command. The checks are EXPECT rather than
// ASSERT because ASSERT returns without a value and would not compile in a function that returns
// one. An empty result therefore yields a default command instead of calling front() on an empty
// vector.
ScriptCommand One(const std::string& line) {
    ScriptParseResult r = ScriptParser::Parse(line, "t.kh");
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    EXPECT_EQ(r.script.commands.size(), 1u);
    return r.script.commands.empty() ? ScriptCommand{} : r.script.commands.front();
}

// Returns the message for a text that must produce one error. The count is checked as well, so a
// single mistake that sets off a second, follow-on message fails the test even when the first
// message is right.
std::string ErrorOf(const std::string& text) {
    ScriptParseResult r = ScriptParser::Parse(text, "t.kh");
    EXPECT_EQ(r.errors.size(), 1u) << text;
    return r.errors.empty() ? "" : r.errors.front();
}
}  // namespace

TEST(ScriptParser, CommentsBlankLinesAndLineNumbers) {
    ScriptParseResult r = ScriptParser::Parse(
        "# a room\n\n   \ntap /Level/Door   # the door\nlog \"a # in a string\"\n", "room.kh");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.file, "room.kh");
    EXPECT_EQ(r.script.commands[0].line, 4);
    // The stored source stops before the trailing comment and the spaces in front of it.
    EXPECT_EQ(r.script.commands[0].source, "tap /Level/Door");
    // A # inside quotes is part of the message and does not start a comment.
    EXPECT_EQ(std::get<LogCommand>(r.script.commands[1].action).message, "a # in a string");
}

TEST(ScriptParser, Durations) {
    // A duration holds either seconds or frames. When seconds are in use, frames is -1; when
    // frames are in use, seconds stays 0. So "wait 250ms" reads as 0.25 and -1, while "wait 3
    // frames" reads as 0 and 3. The unit may touch the number or follow a space, and a bare number
    // means seconds.
    struct Case {
        const char* line;
        double seconds;
        long frames;
    } cases[] = {{"wait 0.5", 0.5, -1},    {"wait 2s", 2, -1},       {"wait 250ms", 0.25, -1},
                 {"wait 3 frames", 0, 3},  {"wait 1 frame", 0, 1},   {"wait 1.5 s", 1.5, -1},
                 {"wait 40 ms", 0.04, -1}, {"wait 2 seconds", 2, -1}};
    for (const Case& c : cases) {
        auto w = std::get<WaitCommand>(One(c.line).action);
        EXPECT_DOUBLE_EQ(w.duration.seconds, c.seconds) << c.line;
        EXPECT_EQ(w.duration.frames, c.frames) << c.line;
    }
    // Seconds turn into frames through the step: 0.5 s at 1/60 s a frame is 30 frames. A duration
    // already given in frames ignores the step, so 7 stays 7.
    EXPECT_EQ(ScriptDuration::Seconds(0.5).ToFrames(1.0 / 60), 30);
    EXPECT_EQ(ScriptDuration::Frames(7).ToFrames(1.0 / 60), 7);
}

TEST(ScriptParser, Targets) {
    // Quotes let a path contain a space, as in Main Menu; they are not kept in the stored path.
    auto path = std::get<TapCommand>(One("tap \"/Interface/Main Menu/Play\"").action).target;
    EXPECT_EQ(path.kind, ScriptTarget::Kind::Path);
    EXPECT_EQ(path.path, "/Interface/Main Menu/Play");

    auto point = std::get<TapCommand>(One("tap (0.5, -1.25)").action).target;
    EXPECT_EQ(point.kind, ScriptTarget::Kind::Point);
    EXPECT_EQ(point.point, Vec2(0.5f, -1.25f));

    auto byIndex = std::get<TapCommand>(One("tap ParserCell[2]").action).target;
    EXPECT_EQ(byIndex.kind, ScriptTarget::Kind::Component);
    EXPECT_EQ(byIndex.typeName, "ParserCell");
    EXPECT_EQ(byIndex.index, 2);

    // Filters and an index can share the brackets: items with = become filters in the order
    // written, and the lone 1 becomes the index. Filter values keep their JSON type, so id=3 holds
    // the number 3, not the text "3". The size is asserted first because the next lines index into
    // the vector.
    auto byFields =
        std::get<TapCommand>(One("tap ParserCell[id=3, colour=\"dark red\", 1]").action).target;
    ASSERT_EQ(byFields.filters.size(), 2u);
    EXPECT_EQ(byFields.filters[0].field, "id");
    EXPECT_EQ(byFields.filters[0].value, nlohmann::json(3));
    EXPECT_EQ(byFields.filters[1].value, nlohmann::json("dark red"));
    EXPECT_EQ(byFields.index, 1);

    // A word without quotes is also read as a string value, so quotes are needed here only for
    // text such as "dark red".
    auto bare = std::get<TapCommand>(One("tap ParserCell[colour=red]").action).target;
    EXPECT_EQ(bare.filters[0].value, nlohmann::json("red"));
}

TEST(ScriptParser, Gestures) {
    auto drag = std::get<DragCommand>(
        One("drag /Level/Key to (1, 2) steps 5 duration 0.25 finger 3").action);
    EXPECT_EQ(drag.from.path, "/Level/Key");
    EXPECT_EQ(drag.to.point, Vec2(1, 2));
    EXPECT_EQ(drag.steps, 5);
    EXPECT_DOUBLE_EQ(drag.duration.seconds, 0.25);
    EXPECT_EQ(drag.finger, 3);
    // With no duration written, the parser fills in its own default, so the command already
    // carries a usable duration.
    EXPECT_DOUBLE_EQ(std::get<DragCommand>(One("drag (0, 0) to (1, 1)").action).duration.seconds,
                     ScriptParser::DEFAULT_DRAG_SECONDS);

    auto swipe = std::get<SwipeCommand>(One("swipe left 1.5 from /Level/Panel").action);
    EXPECT_EQ(swipe.direction, SwipeCommand::Direction::Left);
    EXPECT_FLOAT_EQ(swipe.distance, 1.5f);
    // The start of a swipe is optional, so it has to be present before the next line dereferences
    // it.
    ASSERT_TRUE(swipe.from);
    EXPECT_EQ(swipe.from->path, "/Level/Panel");

    // There is no separate command type for double-tap: it is a TapCommand with taps set to 2.
    EXPECT_EQ(std::get<TapCommand>(One("double-tap /Lamp").action).taps, 2);
    // The word "for" may be left out, as the next line does with "30 frames".
    EXPECT_DOUBLE_EQ(std::get<HoldCommand>(One("hold /Lever for 2").action).duration.seconds, 2);
    EXPECT_EQ(std::get<HoldCommand>(One("hold /Lever 30 frames finger 1").action).finger, 1);
    auto move = std::get<MoveCommand>(One("move finger 1 to /B duration 0.1").action);
    EXPECT_EQ(move.finger, 1);
    EXPECT_EQ(std::get<ReleaseCommand>(One("release finger 1").action).finger, 1);
    // A release that names no finger leaves the field empty rather than storing 0, so it can be
    // told apart from "release finger 0". Which finger is meant is settled when the script runs.
    EXPECT_FALSE(std::get<ReleaseCommand>(One("release").action).finger);

    EXPECT_EQ(std::get<TiltCommand>(One("tilt left").action).acceleration, Vec3(-1, 0, 0));
    EXPECT_EQ(std::get<TiltCommand>(One("tilt 0.5 -0.5 -0.7").action).acceleration,
              Vec3(0.5f, -0.5f, -0.7f));
    EXPECT_FLOAT_EQ(std::get<ShakeCommand>(One("shake 2 power 1.5").action).power, 1.5f);
    auto key = std::get<KeyCommand>(One("key down escape").action);
    EXPECT_EQ(key.action, KeyCommand::Action::Down);
    EXPECT_EQ(key.key, KeyCode::Escape);
    EXPECT_EQ(std::get<ScreenshotCommand>(One("screenshot \"out/room 1.png\"").action).path,
              "out/room 1.png");
}

TEST(ScriptParser, ConditionsReadBackAsWritten) {
    // Each line's condition, described, is the canonical form messages use.
    const std::pair<const char*, const char*> cases[] = {
        {"expect key LEVEL001_STATE == 2", "key LEVEL001_STATE == 2"},
        {"expect key \"lang\" == \"ru\"", "key lang == \"ru\""},
        {"expect key RateLevel >= 10", "key RateLevel >= 10"},
        {"expect key LEVEL002_STATE missing", "key LEVEL002_STATE missing"},
        {"expect active /Level/Door", "active /Level/Door"},
        {"expect inactive ParserCell[id=3]", "inactive ParserCell[id=3]"},
        {"expect missing /Level/Key", "missing /Level/Key"},
        {"expect level 2", "level 2"},
        {"expect sound OpenDoor played", "sound OpenDoor played"},
        {"expect sound OpenDoor", "sound OpenDoor played"},
        {"expect sound Error not played ever", "sound Error not played ever"},
        {"expect text \"Tap the door\" shown", "text \"Tap the door\" shown"},
        {"expect text contains \"door\"", "text contains \"door\" shown"},
        {"expect tapcount 2", "tapcount 2"},
        {"expect tapcount == 2", "tapcount 2"},
    };
    // Several inputs come back changed, and that is the point of the table. A quoted key loses its
    // quotes while a string value keeps them, "sound OpenDoor" gains "played", "text contains"
    // gains "shown", and "tapcount == 2" drops its operator. Two spellings of one condition thus
    // give the same text in messages.
    for (const auto& [line, described] : cases)
        EXPECT_EQ(DescribeCondition(std::get<ExpectCommand>(One(line).action).condition), described)
            << line;
    auto until = std::get<WaitUntilCommand>(One("wait until active /Level/Door timeout 3").action);
    EXPECT_DOUBLE_EQ(until.timeout.seconds, 3);
    // Without a timeout in the line, the default applies, so a wait for a condition that is not
    // met still has an end.
    EXPECT_DOUBLE_EQ(std::get<WaitUntilCommand>(One("wait until level 2").action).timeout.seconds,
                     ScriptParser::DEFAULT_TIMEOUT_SECONDS);
}

TEST(ScriptParser, BrokenLinesSayFileLineAndWhat) {
    // Messages are compared whole, so any change of wording has to be made here too. Columns count
    // from 1: in "tap ParserCell[id=3" the type name fills columns 5 to 14, which puts the bracket
    // at 15. A suggestion appears for a near miss such as tapp, but not for fly, which resembles
    // no command closely enough.
    const std::pair<const char*, const char*> cases[] = {
        {"tapp /Door", "t.kh:1: unknown command 'tapp' (did you mean 'tap'?)"},
        {"fly /Door", "t.kh:1: unknown command 'fly'"},
        {"tap",
         "t.kh:1: missing a target: a scene path (/Level/Door), a component type (Cell, "
         "Cell[2], Cell[id=3]) or a world point (x, y)"},
        {"tap ParserCel",
         "t.kh:1: unknown component type 'ParserCel' (did you mean "
         "'ParserCell'?) (paths start with '/', points are written (x, y))"},
        {"tap ParserCell[size=3]",
         "t.kh:1: component ParserCell has no field 'size' (its fields: id, colour, enabled)"},
        {"tap ParserCell[-1]",
         "t.kh:1: 'ParserCell[-1]': '-1' is neither an index (0, 1...) nor field=value"},
        {"tap ParserCell[id=3", "t.kh:1: column 15: the '[' is not closed (a ] is missing)"},
        {"tap (1 2)", "t.kh:1: expected ',', found '2' ((x, y))"},
        {"tap \"Level/Door\"",
         "t.kh:1: a quoted target is a scene path and starts with '/': \"Level/Door\""},
        {"tap /Door now", "t.kh:1: unexpected 'now'; this command takes: finger"},
        {"tap /Door finger 12", "t.kh:1: a finger id must lie in 0..9, found 12"},
        {"tap /Door finger 1 finger 2", "t.kh:1: 'finger' is given twice"},
        {"wait", "t.kh:1: missing how long to wait"},
        {"wait soon",
         "t.kh:1: expected how long to wait (0.5, 0.5s, 500ms or 30 frames), "
         "found 'soon'"},
        {"wait -1", "t.kh:1: how long to wait cannot be negative: '-1'"},
        {"wait 1.5 frames", "t.kh:1: a number of frames is a whole number, found '1.5'"},
        {"wait until active /Door timout 3",
         "t.kh:1: unexpected 'timout' (did you mean 'timeout'?); this command takes: timeout"},
        {"drag /A /B", "t.kh:1: expected 'to', found '/B' (drag FROM to TO)"},
        {"swipe sideways 1", "t.kh:1: swipe goes up, down, left or right, not 'sideways'"},
        {"swipe up 0", "t.kh:1: the swipe distance (world units) must be more than 0"},
        {"tilt forward", "t.kh:1: expected the x acceleration (a number), found 'forward'"},
        {"key press Spcae", "t.kh:1: unknown key 'Spcae' (did you mean 'Space'?)"},
        {"key hit Space", "t.kh:1: key takes press, down or up, then a key name; found 'hit'"},
        {"expect key A = 1",
         "t.kh:1: column 14: '=' is not an operator (use ==, !=, <, <=, >, >=)"},
        {"expect key A == 1.5",
         "t.kh:1: a store value is an integer or a quoted string, found '1.5'"},
        {"expect key A == 99999999999",
         "t.kh:1: '99999999999' does not fit a 32-bit store integer"},
        {"expect key A < \"b\"", "t.kh:1: strings compare only with == and !="},
        {"expect activ /Door",
         "t.kh:1: cannot expect 'activ' (did you mean 'active'?); expect "
         "key, active, inactive, missing, level, no level, sound, text, tapcount, "
         "/Path:Type.field, /Path position (rotation, scale)"},
        {"expect active (1, 1)", "t.kh:1: a world point cannot be active or inactive"},
        {"expect missing ParserCell", "t.kh:1: missing takes a scene path such as /Level/Key"},
        {"expect level two", "t.kh:1: expected a level number (a whole number), found 'two'"},
        {"expect text Hello",
         "t.kh:1: text takes a quoted text: text \"...\" or text contains "
         "\"...\""},
        {"log hello", "t.kh:1: log takes a quoted message: log \"...\""},
        {"log \"unclosed", "t.kh:1: column 5: the string is not closed (a \" is missing)"},
    };
    for (const auto& [line, message] : cases) EXPECT_EQ(ErrorOf(line), message) << line;
}

TEST(ScriptParser, EveryBrokenLineIsReportedAndNothingElseIsLost) {
    ScriptParseResult r = ScriptParser::Parse("tap /A\nbogus\nwait 1\nwait x\n", "room.kh");
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0], "room.kh:2: unknown command 'bogus'");
    // rfind with position 0 can match only at the start, so this checks the file and line prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(r.errors[1].rfind("room.kh:4: ", 0), 0u) << r.errors[1];
}

TEST(ScriptParser, ReadsFilesAndNamesAMissingOne) {
    const std::string path = std::string(KEYHOLE_BINARY_DIR) + "/parser_test.kh";
    {
        // The stream lives in its own block so that it is flushed and closed before ParseFile
        // opens the same path. Binary mode keeps the line endings as written on every platform.
        std::ofstream f(path, std::ios::binary);
        // The file starts with a UTF-8 byte order mark and ends its lines with CRLF. If either
        // leaked into the text, the first command would not be recognised or its source would
        // carry a stray character. The last hex escape ends at the t of tap because t is not a hex
        // digit; a word starting with a to f would be swallowed by it.
        f << "\xEF\xBB\xBFtap /Door\r\nwait 1\r\n";
    }
    ScriptParseResult r = ScriptParser::ParseFile(path);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    EXPECT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.commands[0].source, "tap /Door");

    ScriptParseResult missing = ScriptParser::ParseFile("/no/such/dir/room.kh");
    ASSERT_EQ(missing.errors.size(), 1u);
    // A file that can't be read is reported through the same error list, with the path but no line
    // number, as there is no line to blame.
    EXPECT_EQ(missing.errors[0], "/no/such/dir/room.kh: cannot read the script file");
}
