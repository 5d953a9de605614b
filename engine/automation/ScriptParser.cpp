/*
 * Parses a play script line by line into typed commands and gathers a message for each line that
 * fails. Parse cuts the text at newlines, LexScriptLine makes the tokens, and a fresh LineParser
 * walks them by recursive descent: Command picks a branch by the first word, and the branch reads
 * targets, durations, conditions and options through one shared cursor. Extension words are looked
 * up in ScriptExtensions and component types in TypeRegistry, so both must be filled before
 * parsing. A LineError thrown at any depth ends that line alone; the next one is still parsed.
 */
#include "engine/automation/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/automation/ScriptExtensions.h"
#include "engine/automation/ScriptLexer.h"
#include "engine/core/FromChars.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {

// Thrown inside one line's parse; becomes "file:line: message".
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// These names feed the typo hint alone; Dispatch decides what is accepted. A new built-in command
// has to be added in both places, or a misspelling of it gets no suggestion.
std::vector<std::string> CommandNames() {
    std::vector<std::string> names = {"wait",       "press", "release",    "move",   "tap",
                                      "double-tap", "hold",  "drag",       "swipe",  "tilt",
                                      "shake",      "key",   "screenshot", "expect", "log"};
    for (std::string& n : ScriptExtensions::CommandNames()) names.push_back(std::move(n));
    return names;
}

// Edits (insert, delete, replace, swap two neighbours) between two words, ignoring case.
size_t EditDistance(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // d[i][j] is the number of edits between the first i letters of a and the first j of b. Row 0
    // and column 0 are therefore plain inserts and deletes, and the last cell is the answer.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours counts as one edit. For `tpa` against `tap`, at i = 3 and j = 3
            // the crossed letters match, so the cell takes d[1][1] + 1 = 1 instead of the 2 that
            // separate edits cost.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// " (did you mean 'tap'?)" when one candidate is close enough to be a typo.
std::string Suggest(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    // The limit is one edit, or a quarter of the word's length if that is more; 1 is added because
    // the test below is strict. A 3-letter word allows 1 edit, a 9-letter word 9 / 4 = 2. Among
    // equally close candidates the first one stays.
    size_t bestDistance = std::max<size_t>(1, word.size() / 4) + 1;
    for (const auto& c : candidates) {
        const size_t d = EditDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? " (did you mean '" + *best + "'?)" : "";
}

// The whole text has to be used up: for `5x` the parse stops before the end and the result is
// empty. Infinity and NaN are refused here because a NaN would slip through later tests such as `v
// <= 0`.
std::optional<double> ToNumber(std::string_view s) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = FromChars(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// std::from_chars accepts neither blanks nor a leading '+', and it reports a value too large for
// long as an error. Those cases give nothing, as do `1.5` and an empty text.
std::optional<long> ToInteger(std::string_view s) {
    long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// Follows the base chain, so inherited fields are listed too, after the type's own.
std::string FieldNames(const TypeInfo& type) {
    std::string out;
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "none" : out;
}

// One instance parses one line. The token vector is not changed after construction, so the
// references that Next and Peek return stay valid while the cursor moves on; many methods below
// hold such a reference across further reads and rely on this.
class LineParser {
public:
    explicit LineParser(std::vector<ScriptToken> tokens) : _tokens(std::move(tokens)) {}

    // A command is accepted only when its branch has used up the tokens: `log "a" b` builds the
    // log command and then fails on 'b'. The kind test refuses a quoted first word, even if its
    // text is a command's name.
    ScriptAction Command() {
        const ScriptToken& head = Next("a command");
        const std::string& name = head.text;
        if (head.kind != ScriptToken::Kind::Word)
            throw LineError("a line starts with a command, found '" + name + "'");
        ScriptAction action = Dispatch(name);
        if (!AtEnd())
            throw LineError("unexpected '" + Peek().text + "' after the " + name + " command");
        return action;
    }

private:
    // Built-in names are compared first, so an extension registered under one of them is not
    // reached from here. The option lambdas write into the local `c` and run inside Options,
    // before `c` is returned. Targets come before options because Options reads to the end of the
    // line.
    ScriptAction Dispatch(const std::string& name) {
        if (name == "wait") return Wait();
        if (name == "press") {
            PressCommand c{Target(true), std::nullopt};
            Options({{"finger", [&] { c.finger = Finger(); }}});
            return c;
        }
        if (name == "release") {
            ReleaseCommand c;
            Options({{"finger", [&] { c.finger = Finger(); }}});
            return c;
        }
        if (name == "move") return Move();
        if (name == "tap" || name == "double-tap") {
            TapCommand c{Target(true), std::nullopt, name == "tap" ? 1 : 2};
            Options({{"finger", [&] { c.finger = Finger(); }}});
            return c;
        }
        if (name == "hold") {
            HoldCommand c;
            c.target = Target(true);
            // The word `for` may be left out: `hold /Door 0.5` and `hold /Door for 0.5` give the
            // same command.
            Accept("for");
            c.duration = Duration("how long to hold");
            Options({{"finger", [&] { c.finger = Finger(); }}});
            return c;
        }
        if (name == "drag") return Drag();
        if (name == "swipe") return Swipe();
        if (name == "tilt") return Tilt();
        if (name == "shake") {
            ShakeCommand c;
            c.duration = Duration("how long to shake");
            Options({{"power", [&] { c.power = static_cast<float>(Positive("the power")); }}});
            return c;
        }
        if (name == "key") return Key();
        if (name == "screenshot") {
            const ScriptToken& t = Next("a file path");
            if (t.kind != ScriptToken::Kind::Word && t.kind != ScriptToken::Kind::String)
                throw LineError("screenshot takes a file path, found '" + t.text + "'");
            // A bare word has at least one character, but a quoted "" reaches this point as an
            // empty text.
            if (t.text.empty()) throw LineError("the screenshot path is empty");
            return ScreenshotCommand{t.text};
        }
        if (name == "expect") return ExpectCommand{Condition()};
        if (name == "log") {
            const ScriptToken& t = Next("a quoted message");
            if (t.kind != ScriptToken::Kind::String)
                throw LineError("log takes a quoted message: log \"...\"");
            return LogCommand{t.text};
        }
        if (const ScriptExtensionCommand* ext = ScriptExtensions::FindCommand(name)) {
            // Words(false) takes the rest of the line, so judging extra words is up to the
            // extension. Its check runs while parsing, which puts bad words in the error list with
            // file and line. `check` has to be set: calling an empty std::function throws
            // std::bad_function_call, which Parse does not catch.
            ExtensionCommand c{name, Words(false)};
            if (std::string e = ext->check(c.words); !e.empty())
                throw LineError(e + " (" + ext->usage + ")");
            return c;
        }
        throw LineError("unknown command '" + name + "'" + Suggest(name, CommandNames()));
    }

    // The rest of the line as words; a condition's stop before the `timeout` of `wait until`.
    std::vector<std::string> Words(bool condition) {
        // Token kinds are dropped, so a quoted "(" and a bare ( look alike to the extension's
        // check. The kind does matter for the stop word: a quoted "timeout" is taken as one of the
        // words, while a bare one ends the condition.
        std::vector<std::string> words;
        while (!AtEnd()) {
            if (condition && Peek().kind == ScriptToken::Kind::Word && Peek().text == "timeout")
                break;
            words.push_back(Next("a word").text);
        }
        return words;
    }

    // Reads either `wait DURATION` or `wait until CONDITION [timeout DURATION]`. The condition is
    // parsed before the option, so a condition that reads an open-ended list of words must leave a
    // bare `timeout` unread; Words and the sound loop both do so.
    ScriptAction Wait() {
        if (Accept("until")) {
            WaitUntilCommand c{Condition(),
                               ScriptDuration::Seconds(ScriptParser::DEFAULT_TIMEOUT_SECONDS)};
            Options({{"timeout", [&] { c.timeout = Duration("the time-out"); }}});
            return c;
        }
        return WaitCommand{Duration("how long to wait")};
    }

    ScriptAction Move() {
        MoveCommand c;
        // The default is stored first and stands unless the `duration` option below overwrites it.
        c.duration = ScriptDuration::Seconds(ScriptParser::DEFAULT_MOVE_SECONDS);
        // The finger may be named here, ahead of `to`, or among the options after the target.
        if (Accept("finger")) c.finger = Finger();
        Expect("to", "move [finger N] to TARGET");
        c.to = Target(true);
        Options({{"duration", [&] { c.duration = Duration("the duration"); }},
                 {"steps", [&] { c.steps = Steps(); }},
                 {"finger", [&] { c.finger = Finger(); }}});
        return c;
    }

    ScriptAction Drag() {
        DragCommand c;
        c.duration = ScriptDuration::Seconds(ScriptParser::DEFAULT_DRAG_SECONDS);
        c.from = Target(true);
        // The `to` between the two targets is required, so `drag /A /B` fails with a message that
        // shows the expected form.
        Expect("to", "drag FROM to TO");
        c.to = Target(true);
        Options({{"duration", [&] { c.duration = Duration("the duration"); }},
                 {"steps", [&] { c.steps = Steps(); }},
                 {"finger", [&] { c.finger = Finger(); }}});
        return c;
    }

    ScriptAction Swipe() {
        SwipeCommand c;
        c.duration = ScriptDuration::Seconds(ScriptParser::DEFAULT_SWIPE_SECONDS);
        // Direction and distance are positional and required, in that order; what follows them may
        // come in any order, as in `swipe up 3 finger 1 on /Panel`.
        const ScriptToken& d = Next("a direction (up, down, left or right)");
        if (d.text == "up")
            c.direction = SwipeCommand::Direction::Up;
        else if (d.text == "down")
            c.direction = SwipeCommand::Direction::Down;
        else if (d.text == "left")
            c.direction = SwipeCommand::Direction::Left;
        else if (d.text == "right")
            c.direction = SwipeCommand::Direction::Right;
        else
            throw LineError("swipe goes up, down, left or right, not '" + d.text + "'");
        c.distance = static_cast<float>(Positive("the swipe distance (world units)"));
        // `from` and `on` are two spellings of the same start target: both fill c.from.
        Options({{"from", [&] { c.from = Target(true); }},
                 {"on", [&] { c.from = Target(true); }},
                 {"duration", [&] { c.duration = Duration("the duration"); }},
                 {"finger", [&] { c.finger = Finger(); }}});
        return c;
    }

    // A named pose gives one unit along a single axis, and its name is kept as the text. Other
    // input is read as three numbers.
    ScriptAction Tilt() {
        const ScriptToken& t = Next("left, right, flat, upright or x y z");
        TiltCommand c;
        c.text = t.text;
        if (t.text == "left")
            c.acceleration = {-1, 0, 0};
        else if (t.text == "right")
            c.acceleration = {1, 0, 0};
        else if (t.text == "flat")
            c.acceleration = {0, 0, -1};
        else if (t.text == "upright")
            c.acceleration = {0, -1, 0};
        else {
            // Steps back, because the token just read is already the x value and Number reads from
            // the cursor. The three reads are separate statements so that they happen in the order
            // x, y, z. The text is rebuilt from the parsed values: `tilt 0.50 0 -1` is stored as
            // `0.5 0 -1`.
            --_pos;
            const float x = static_cast<float>(Number("the x acceleration"));
            const float y = static_cast<float>(Number("the y acceleration"));
            const float z = static_cast<float>(Number("the z acceleration"));
            c.acceleration = {x, y, z};
            std::ostringstream s;
            s << x << ' ' << y << ' ' << z;
            c.text = s.str();
        }
        return c;
    }

    // Handles device keys. The word `key` after `expect` or `wait until` is about the store
    // instead and goes to KeyCond.
    ScriptAction Key() {
        KeyCommand c;
        const ScriptToken& a = Next("press, down or up");
        if (a.text == "press")
            c.action = KeyCommand::Action::Press;
        else if (a.text == "down")
            c.action = KeyCommand::Action::Down;
        else if (a.text == "up")
            c.action = KeyCommand::Action::Up;
        else
            throw LineError("key takes press, down or up, then a key name; found '" + a.text + "'");
        const ScriptToken& k = Next("a key name (Space, Escape, A, Alpha1...)");
        auto code = KeyCodeFromName(k.text);
        if (!code || *code == KeyCode::None) {
            // The list of names is built just for the typo hint, so a valid key does not pay for
            // it.
            std::vector<std::string> names;
            for (int i = 1; i < KEY_CODE_COUNT; ++i)
                names.emplace_back(KeyCodeName(static_cast<KeyCode>(i)));
            throw LineError("unknown key '" + k.text + "'" + Suggest(k.text, names));
        }
        c.key = *code;
        return c;
    }

    // The order of the tests is part of the grammar. The fixed words down to `no` come first, then
    // objects, then sound, text and tapcount, and extensions last. A registered component type
    // therefore wins over an extension condition of the same name.
    ScriptCondition Condition() {
        const ScriptToken& head = Next(
            "what to expect (key, active, inactive, missing, level, no level, sound, text, "
            "tapcount, or an object's field, position, rotation or scale)");
        const std::string& w = head.text;
        if (w == "key") return KeyCond();
        if (w == "active" || w == "inactive" || w == "missing") {
            ActiveCondition c;
            c.state = w == "active"     ? ActiveCondition::State::Active
                      : w == "inactive" ? ActiveCondition::State::Inactive
                                        : ActiveCondition::State::Missing;
            // World points are refused for these states, since a point has no object behind it.
            // `missing` is narrower still and takes a path but no component target.
            c.target = Target(false);
            if (w == "missing" && c.target.kind != ScriptTarget::Kind::Path)
                throw LineError("missing takes a scene path such as /Level/Key");
            return c;
        }
        if (w == "level") {
            LevelCondition c;
            c.level = static_cast<int>(Integer("a level number", 1, 1000000));
            return c;
        }
        if (w == "no") {
            Expect("level", "no level: no level is being played");
            // A condition left without a number stands for `no level`; the numbered form above
            // starts at 1.
            return LevelCondition{};
        }
        if (IsObjectSubject(head)) return FieldCond(head);
        if (w == "sound") {
            SoundCondition c;
            const ScriptToken& n = Next("a sound clip name");
            if (n.kind != ScriptToken::Kind::Word && n.kind != ScriptToken::Kind::String)
                throw LineError("sound takes a clip name, found '" + n.text + "'");
            c.clip = n.text;
            // After `not` the word `played` is required. In the positive form it may be left out,
            // so `sound Click` and `sound Click played` mean the same.
            if (Accept("not")) {
                c.played = false;
                Expect("played", "sound NAME not played");
            } else {
                Accept("played");
            }
            // `ever` and a count, in either order: played 3 times, played at least 2 times ever.
            bool counted = false;
            // Stops at a bare `timeout`, which belongs to `wait until`, at an unknown word and at
            // a second count; these stay unread for the caller to use or refuse. For `played at
            // least 2 times ever`, the first round sets AtLeast and 2 and marks the count as
            // given, and the second round sets `ever`.
            while (!AtEnd() && Peek().kind == ScriptToken::Kind::Word && Peek().text != "timeout") {
                if (Accept("ever")) {
                    if (c.ever) throw LineError("'ever' is given twice");
                    c.ever = true;
                    continue;
                }
                if (counted) break;
                // Checked before a count is consumed, so that `not played 2 times` gets a message
                // with the right spelling rather than a plain complaint about '2'. `ever` is still
                // allowed after `not played`.
                if (!c.played &&
                    (Peek().text == "at" || Peek().text == "once" || ToInteger(Peek().text)))
                    throw LineError(
                        "'not played' takes no count (write 'played 0 times' or 'played at most "
                        "N times')");
                if (Accept("once")) {
                    c.count = SoundCondition::Count::Exactly;
                    c.times = 1;
                } else if (Accept("at")) {
                    if (Accept("least"))
                        c.count = SoundCondition::Count::AtLeast;
                    else if (Accept("most"))
                        c.count = SoundCondition::Count::AtMost;
                    else
                        throw LineError("expected 'at least N times' or 'at most N times'");
                    c.times = Times();
                } else if (ToInteger(Peek().text)) {
                    c.count = SoundCondition::Count::Exactly;
                    c.times = Times();
                } else {
                    break;
                }
                counted = true;
            }
            return c;
        }
        if (w == "text") {
            TextCondition c;
            // Accept ignores quoted tokens, so `text "contains"` looks for that very word, while
            // `text contains "Go"` turns on the partial match.
            c.contains = Accept("contains");
            const ScriptToken& t = Next("a quoted text");
            if (t.kind != ScriptToken::Kind::String)
                throw LineError("text takes a quoted text: text \"...\" or text contains \"...\"");
            c.text = t.text;
            Accept("shown");
            return c;
        }
        if (w == "tapcount") {
            TapCountCondition c;
            // The operator is optional: `tapcount 2` and `tapcount == 2` are equal. Other
            // operators fail in Integer, which wants a number.
            Accept("==");
            c.count = static_cast<int>(Integer("a tap count", 0, 1000));
            return c;
        }
        if (const ScriptExtensionCondition* ext = ScriptExtensions::FindCondition(w)) {
            // The words end before a bare `timeout`, so an extension condition cannot use that
            // word unless it is quoted. As with commands, `check` has to be set.
            ExtensionCondition c{w, Words(true)};
            if (std::string e = ext->check(c.words); !e.empty())
                throw LineError(e + " (" + ext->usage + ")");
            return c;
        }
        std::vector<std::string> kinds = {"key",   "active", "inactive", "missing",
                                          "level", "sound",  "text",     "tapcount"};
        std::string listed =
            "key, active, inactive, missing, level, no level, sound, text, tapcount, "
            "/Path:Type.field, /Path position (rotation, scale)";
        for (std::string& n : ScriptExtensions::ConditionNames()) {
            // The name is copied into the message before the next line moves it away; the other
            // order would list empty or unspecified names.
            listed += ", " + n;
            kinds.push_back(std::move(n));
        }
        throw LineError("cannot expect '" + w + "'" + Suggest(w, kinds) + "; expect " + listed);
    }

    // `3 times`, `1 time`: a count of a sound condition.
    int Times() {
        const int n = static_cast<int>(Integer("how many times", 0, 1000000));
        // Either spelling is accepted whatever the number, but one of them must follow: `played 3`
        // alone is an error.
        if (!Accept("times") && !Accept("time"))
            throw LineError("expected 'times' after the count (sound NAME played " +
                            std::to_string(n) + " times)");
        return n;
    }

    // Walks `s` from `from`, skipping quoted strings, and calls `visit(i, c, depth)` for every
    // character outside quotes, `depth` being the brackets open after it; stops at the first
    // character for which `visit` says so and returns its place (npos when none).
    template <class Visit>
    static size_t ScanOutsideQuotes(const std::string& s, size_t from, Visit visit) {
        // The depth is updated before `visit` sees the character, so an opening bracket is
        // reported with itself counted and its partner with the depth from before it. For `a[b]`
        // the calls see 0, 1, 1 and 0. The two bracket kinds share one counter.
        int depth = 0;
        bool inString = false;
        for (size_t i = from; i < s.size(); ++i) {
            const char c = s[i];
            if (inString) {
                // Jumps over the escaped character, so that \" does not end the string.
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"') {
                inString = true;
                continue;
            }
            if (c == '[' || c == '{')
                ++depth;
            else if (c == ']' || c == '}')
                --depth;
            if (visit(i, c, depth)) return i;
        }
        return std::string::npos;
    }

    // Where a subject `/Path:Type.field` (or `Cell[0]:Type.field`) splits: the last ':' outside
    // brackets and quotes; npos when there is none.
    static size_t SubjectColon(const std::string& s) {
        // The visitor never stops the scan, so the last match is the one kept. `/A:B:Text.text`
        // splits at the second colon into the path `/A:B` and `Text.text`, and the colon in
        // `Cell[id="1:2"]` is not seen at all.
        size_t colon = std::string::npos;
        ScanOutsideQuotes(s, 0, [&](size_t i, char c, int depth) {
            if (c == ':' && depth == 0) colon = i;
            return false;
        });
        return colon;
    }

    // Whether a condition starts with an object: a path, or a component target followed by a
    // field or a transform property.
    bool IsObjectSubject(const ScriptToken& head) const {
        // A quoted head counts as an object only when it is a path; a bare word counts also when
        // the part before '[' or ':' is a registered component type. `Cell[0]:Cell.size` is looked
        // up as `Cell`.
        if (head.kind != ScriptToken::Kind::Word && head.kind != ScriptToken::Kind::String)
            return false;
        if (!head.text.empty() && head.text[0] == '/') return true;
        if (head.kind != ScriptToken::Kind::Word) return false;
        const std::string typeName = head.text.substr(0, head.text.find_first_of("[:"));
        return TypeRegistry::Instance().Find(typeName) != nullptr;
    }

    // Reads `OBJECT:Type.field OP VALUE` or `OBJECT position OP VALUE`, either with an optional
    // `within` tolerance. Names are resolved first, then the operator and value are read, and last
    // come the checks on which operators and value shapes suit the property. c.subject is put
    // together along the way and names the object in messages.
    ScriptCondition FieldCond(const ScriptToken& head) {
        FieldCondition c;
        // A quoted path is a token of its own, so its field comes in the next one and is joined
        // only if it touches the closing quote. In `expect "/A B":Text.text` the path starts at
        // column 8 and is 4 + 2 = 6 characters long, so the field must start at column 14. With a
        // blank between them it starts at 15 and is not joined.
        std::string text = head.text;
        // A quoted path is followed by its field: "/Main Menu/Title":Text.text
        if (head.kind == ScriptToken::Kind::String && !AtEnd() &&
            Peek().kind == ScriptToken::Kind::Word && Peek().text.starts_with(":") &&
            Peek().column == head.column + static_cast<int>(QuotedLength(head.text)))
            text += Next("a field").text;
        // Without a colon this is npos, and substr then takes the whole text as the target.
        const size_t colon = SubjectColon(text);
        const std::string targetText = text.substr(0, colon);
        if (targetText.empty()) throw LineError("the condition names no object before ':'");
        c.target = targetText[0] == '/' ? PathTarget(targetText) : ComponentTarget(targetText);
        c.subject = head.kind == ScriptToken::Kind::String ? Quoted(targetText) : targetText;
        std::string what;
        if (colon != std::string::npos) {
            what = text.substr(colon + 1);
            c.subject += ":" + what;
            // The first dot ends the type name; what follows may carry an element as well.
            // `SpriteRenderer.color.r` gives the type `SpriteRenderer` and the rest `color.r`.
            const size_t dot = what.find('.');
            if (dot == std::string::npos)
                throw LineError("'" + text + "': after ':' comes Type.field, as in " +
                                "/Door:SpriteRenderer.color");
            c.typeName = what.substr(0, dot);
            std::string field = what.substr(dot + 1);
            const TypeInfo* type = TypeRegistry::Instance().Find(c.typeName);
            if (!type) {
                std::vector<std::string> names;
                for (const TypeInfo* t : TypeRegistry::Instance().All()) names.push_back(t->name);
                throw LineError("unknown component type '" + c.typeName + "'" +
                                Suggest(c.typeName, names));
            }
            // Has to run before FindField, because it cuts the element off `field`: `color.r`
            // becomes `color` with element 0. The message still shows the text as written.
            c.element = Element(field, text);
            if (!type->FindField(field))
                throw LineError("component " + type->name + " has no field '" + field +
                                "' (its fields: " + FieldNames(*type) + ")");
            c.field = field;
        } else {
            const ScriptToken& p = Next("position, rotation or scale (or :Type.field)");
            what = p.text;
            c.subject += " " + what;
            // Works on a copy, as Element shortens it: for `position.x`, `name` becomes `position`
            // and `what` keeps the full form for messages.
            std::string name = what;
            c.element = Element(name, what);
            if (name == "position")
                c.property = FieldCondition::Property::Position;
            else if (name == "rotation")
                c.property = FieldCondition::Property::Rotation;
            else if (name == "scale")
                c.property = FieldCondition::Property::Scale;
            else
                throw LineError("expected position, rotation or scale after " + targetText +
                                ", or a field as " + targetText + ":Type.field; found '" + what +
                                "'");
            if (c.property == FieldCondition::Property::Rotation && c.element >= 0)
                throw LineError("rotation is one angle (degrees about z): no ." +
                                what.substr(what.find('.') + 1));
            // Element also knows w and a, both index 3, which a position or scale does not have.
            // The colour letters share the indices of x, y and z, so r, g and b pass.
            if (c.element > 2)
                throw LineError("'" + what + "': " + name + " has the elements x, y and z");
        }
        const ScriptToken& op = Next("==, !=, <, <=, > or >=");
        static const std::vector<std::pair<std::string, KeyCondition::Op>> ops = {
            {"==", KeyCondition::Op::Equal},  {"!=", KeyCondition::Op::NotEqual},
            {"<", KeyCondition::Op::Less},    {"<=", KeyCondition::Op::LessEqual},
            {">", KeyCondition::Op::Greater}, {">=", KeyCondition::Op::GreaterEqual}};
        auto it = std::find_if(ops.begin(), ops.end(), [&](auto& o) { return o.first == op.text; });
        // The kind is tested along with the text, so a quoted "==" is refused though its text is
        // in the table.
        if (op.kind != ScriptToken::Kind::Operator || it == ops.end())
            throw LineError("expected ==, !=, <, <=, > or >= after " + c.subject + ", found '" +
                            op.text + "'");
        c.op = it->second;
        c.value = ConditionValue();
        // True for the four size comparisons. They need a number on the right, which the checks
        // below enforce for each property in turn, with a message to suit it.
        const bool ordered = c.op != KeyCondition::Op::Equal && c.op != KeyCondition::Op::NotEqual;
        if (c.property == FieldCondition::Property::Rotation && !c.value.is_number())
            throw LineError("a rotation is one angle in degrees, found " +
                            DescribeScriptValue(c.value));
        if (c.property == FieldCondition::Property::Rotation && ordered)
            throw LineError("rotations compare only with == and != (angles wrap round at 360)");
        // Here the whole position or scale is compared, with no element picked. The value may be
        // written (1, 2) or as the JSON array [1, 2], since ConditionValue turns both into an
        // array; it must hold two or three numbers.
        if (c.property != FieldCondition::Property::Field && c.element < 0 &&
            c.property != FieldCondition::Property::Rotation) {
            const bool point = c.value.is_array() && (c.value.size() == 2 || c.value.size() == 3) &&
                               std::all_of(c.value.begin(), c.value.end(),
                                           [](const nlohmann::json& e) { return e.is_number(); });
            // A scale may also be compared with one number. That form can be ordered, so `/Door
            // scale < 2` passes both this check and the last one, while `/Door scale < (2, 2)` is
            // refused.
            const bool uniform =
                c.property == FieldCondition::Property::Scale && c.value.is_number();
            if (!point && !uniform)
                throw LineError(what + " is compared with (x, y) or (x, y, z)" +
                                std::string(c.property == FieldCondition::Property::Scale
                                                ? " or one number for both x and y"
                                                : "") +
                                ", found " + DescribeScriptValue(c.value));
            if (ordered && point)
                throw LineError("points compare only with == and !=; compare one element, as " +
                                what + ".x " + op.text + " ...");
        } else if (c.property != FieldCondition::Property::Field && !c.value.is_number()) {
            throw LineError(what + " is a number, found " + DescribeScriptValue(c.value));
        }
        // Reached for fields of components too, whose value may be any JSON as long as the
        // operator is == or !=.
        if (ordered && !c.value.is_number())
            throw LineError("only numbers compare with " + op.text + ", found " +
                            DescribeScriptValue(c.value));
        // The tolerance may be 0 but not negative, and it is read after the value whatever the
        // operator.
        if (Accept("within")) {
            c.tolerance = Number("the tolerance");
            if (c.tolerance < 0) throw LineError("the tolerance cannot be negative");
        }
        return c;
    }

    // Strips a trailing .x/.y/.z (.r/.g/.b/.a) off `name` and returns its index, or -1.
    static int Element(std::string& name, const std::string& written) {
        // Changes `name` in place: everything from the first dot is removed. Whatever follows that
        // dot has to be one element, so `position.x.y` fails on `x.y` and a dot cannot be part of
        // a field name.
        const size_t dot = name.find('.');
        if (dot == std::string::npos) return -1;
        const std::string e = name.substr(dot + 1);
        name.resize(dot);
        static const std::string elements[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
        // The table holds two sets of four, and the remainder folds them together: b is entry 6,
        // and 6 % 4 = 2, the same index as z.
        for (int i = 0; i < 8; ++i)
            if (e == elements[i]) return i % 4;
        throw LineError("'" + written + "': ." + e +
                        " is not an element (use .x, .y, .z, or .r, .g, .b, .a)");
    }

    // The value a condition compares with: (x, y), a quoted string, or a JSON word (a bare word
    // that is not JSON is a string).
    nlohmann::json ConditionValue() {
        const ScriptToken& t = Next("a value: a number, (x, y), a quoted text or JSON");
        // A quoted value stays a string whatever it looks like: "5" is text, while a bare 5 goes
        // through the JSON parser below and becomes a number.
        if (t.kind == ScriptToken::Kind::String) return t.text;
        if (t.kind == ScriptToken::Kind::Symbol && t.text == "(") {
            // Each read is its own statement, which fixes the order in which the tokens are
            // consumed. The third number is optional.
            nlohmann::json list = nlohmann::json::array();
            list.push_back(Number("the x"));
            Expect(",", "(x, y) or (x, y, z)");
            list.push_back(Number("the y"));
            if (Accept(",")) list.push_back(Number("the z"));
            Expect(")", "(x, y) or (x, y, z)");
            return list;
        }
        if (t.kind != ScriptToken::Kind::Word)
            throw LineError("expected a value, found '" + t.text + "'");
        // The last argument turns exceptions off, so bad JSON comes back as a discarded value. `3`
        // becomes a number, `true` a boolean and `Red`, which is no JSON, the string Red. `.5` is
        // no JSON either and becomes a string; write 0.5.
        nlohmann::json v = nlohmann::json::parse(t.text, nullptr, false);
        if (v.is_discarded()) {
            // Text that starts like a list or an object is reported rather than taken as a string,
            // which would hide a typing error. front() is valid because the lexer makes no empty
            // words.
            if (t.text.front() == '[' || t.text.front() == '{')
                throw LineError(t.text + " is not a valid JSON value");
            return t.text;
        }
        return v;
    }

    // Dumping a JSON string adds the quotes and the escapes, so a quoted path appears in messages
    // much as it was typed.
    static std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }
    // The length of a string token as written, quotes and escapes included.
    static size_t QuotedLength(const std::string& text) {
        // Starts at 2 for the quotes and counts two characters for each one that is normally
        // written as an escape. FieldCond compares the result with token columns, so it has to
        // agree with the escapes that the lexer resolves.
        size_t n = 2;
        for (char c : text) n += (c == '"' || c == '\\' || c == '\n' || c == '\t') ? 2 : 1;
        return n;
    }

    ScriptTarget PathTarget(const std::string& path) {
        // The caller has seen the leading '/', so a shorter text is that slash alone.
        if (path.size() < 2) throw LineError("the path '/' names no object");
        ScriptTarget target;
        target.kind = ScriptTarget::Kind::Path;
        target.path = path;
        target.text = path;
        return target;
    }

    // Reads `key NAME exists`, `key NAME missing` or `key NAME OP VALUE`. The name may be quoted,
    // which a key with blanks or operator characters needs.
    ScriptCondition KeyCond() {
        KeyCondition c;
        const ScriptToken& k = Next("a store key");
        if (k.kind != ScriptToken::Kind::Word && k.kind != ScriptToken::Kind::String)
            throw LineError("key takes a store key name, found '" + k.text + "'");
        c.key = k.text;
        // These two forms end the condition at once, without a value.
        if (Accept("exists")) {
            c.op = KeyCondition::Op::Exists;
            return c;
        }
        if (Accept("missing")) {
            c.op = KeyCondition::Op::Missing;
            return c;
        }
        const ScriptToken& op = Next("==, !=, <, <=, >, >=, exists or missing");
        static const std::vector<std::pair<std::string, KeyCondition::Op>> ops = {
            {"==", KeyCondition::Op::Equal},  {"!=", KeyCondition::Op::NotEqual},
            {"<", KeyCondition::Op::Less},    {"<=", KeyCondition::Op::LessEqual},
            {">", KeyCondition::Op::Greater}, {">=", KeyCondition::Op::GreaterEqual}};
        auto it = std::find_if(ops.begin(), ops.end(), [&](auto& p) { return p.first == op.text; });
        if (op.kind != ScriptToken::Kind::Operator || it == ops.end())
            throw LineError(
                "expected ==, !=, <, <=, >, >=, exists or missing after the key, "
                "found '" +
                op.text + "'");
        c.op = it->second;
        const ScriptToken& v = Next("a value (an integer or a quoted string)");
        if (v.kind == ScriptToken::Kind::String) {
            // Strings have no order here, so `key name < "b"` is refused while parsing rather than
            // when the script runs.
            if (c.op != KeyCondition::Op::Equal && c.op != KeyCondition::Op::NotEqual)
                throw LineError("strings compare only with == and !=");
            c.value = v.text;
        } else {
            auto n = ToInteger(v.text);
            if (v.kind != ScriptToken::Kind::Word || !n)
                throw LineError("a store value is an integer or a quoted string, found '" + v.text +
                                "'");
            // Where long has 64 bits, the cast below would change a larger number without notice:
            // 2147483648 is refused, 2147483647 is accepted. Where long has 32 bits, ToInteger has
            // already refused it.
            if (*n < std::numeric_limits<std::int32_t>::min() ||
                *n > std::numeric_limits<std::int32_t>::max())
                throw LineError("'" + v.text + "' does not fit a 32-bit store integer");
            c.value = static_cast<std::int32_t>(*n);
        }
        return c;
    }

    // --- Targets.
    ScriptTarget Target(bool pointAllowed) {
        // The first token decides the kind of target: '(' opens a point, a leading '/' marks a
        // path, quoted or bare, and another bare word is a component type. A path with blanks has
        // to be quoted to arrive as one token.
        const ScriptToken& t = Next(
            "a target: a scene path (/Level/Door), a component type "
            "(Cell, Cell[2], Cell[id=3]) or a world point (x, y)");
        ScriptTarget target;
        if (t.kind == ScriptToken::Kind::Symbol && t.text == "(") {
            if (!pointAllowed) throw LineError("a world point cannot be active or inactive");
            target.kind = ScriptTarget::Kind::Point;
            const double x = Number("the x of the point");
            Expect(",", "(x, y)");
            const double y = Number("the y of the point");
            Expect(")", "(x, y)");
            target.point = {static_cast<float>(x), static_cast<float>(y)};
            // The text is written from the stored floats, not from the tokens, so `(1.50, 3)` is
            // shown as `(1.5, 3)`.
            std::ostringstream s;
            s << '(' << target.point.x << ", " << target.point.y << ')';
            target.text = s.str();
            return target;
        }
        if ((t.kind == ScriptToken::Kind::Word || t.kind == ScriptToken::Kind::String) &&
            !t.text.empty() && t.text[0] == '/') {
            if (t.text.size() < 2) throw LineError("the path '/' names no object");
            target.kind = ScriptTarget::Kind::Path;
            target.path = t.text;
            target.text = t.text;
            return target;
        }
        // Component selectors have to be bare words; their own quotes go inside the brackets, as
        // in `Cell[id="a b"]`.
        if (t.kind == ScriptToken::Kind::String)
            throw LineError("a quoted target is a scene path and starts with '/': \"" + t.text +
                            "\"");
        if (t.kind != ScriptToken::Kind::Word)
            throw LineError("expected a target, found '" + t.text + "'");
        return ComponentTarget(t.text);
    }

    // Takes `Type` or `Type[selector]`, where the selector is a comma list of at most one index
    // and any number of field=value filters, in any order. The type and its field names are
    // checked against the registry, so a misspelt name fails while parsing.
    ScriptTarget ComponentTarget(const std::string& word) {
        ScriptTarget target;
        target.kind = ScriptTarget::Kind::Component;
        target.text = word;
        const size_t open = word.find('[');
        // With no '[' the position is npos and the whole word is the type name.
        target.typeName = word.substr(0, open);
        const TypeInfo* type = TypeRegistry::Instance().Find(target.typeName);
        if (!type) {
            std::vector<std::string> names;
            for (const TypeInfo* t : TypeRegistry::Instance().All()) names.push_back(t->name);
            throw LineError("unknown component type '" + target.typeName + "'" +
                            Suggest(target.typeName, names) +
                            " (paths start with '/', points are written (x, y))");
        }
        if (open == std::string::npos) return target;
        // The bracket that closes the first one must be the last character, so `Cell[0]x` and
        // `Cell[0][1]` are refused. This also makes the length below valid: `Cell[id=3]` has 10
        // characters and its '[' at 4, which leaves 10 - 4 - 2 = 4 for `id=3`.
        if (MatchingBracket(word, open) != word.size() - 1)
            throw LineError("'" + word + "': the selector ends with its ']'");
        const std::string inner = word.substr(open + 1, word.size() - open - 2);
        bool haveIndex = false;
        for (const std::string& part : SplitSelector(inner)) {
            // The first '=' separates field and value, so the value may contain more of them. An
            // entry without one has to be an index from 0 to 100000.
            const size_t eq = part.find('=');
            if (eq == std::string::npos) {
                auto n = ToInteger(part);
                if (!n || *n < 0 || *n > 100000)
                    throw LineError("'" + word + "': '" + part +
                                    "' is neither an index (0, 1...) nor field=value");
                if (haveIndex) throw LineError("'" + word + "' gives two indices");
                haveIndex = true;
                target.index = static_cast<int>(*n);
                continue;
            }
            ScriptFieldFilter f;
            f.field = Trimmed(part.substr(0, eq));
            const std::string value = Trimmed(part.substr(eq + 1));
            if (!type->FindField(f.field))
                throw LineError("component " + type->name + " has no field '" + f.field +
                                "' (its fields: " + FieldNames(*type) + ")");
            if (value.empty()) throw LineError("'" + word + "': no value after '" + f.field + "='");
            // The value still has its quotes here, since the lexer leaves bracketed text as
            // written. `3` is parsed as a number and `"Red"` as the string Red.
            f.value = nlohmann::json::parse(value, nullptr, false);
            if (f.value.is_discarded()) {
                // A broken string, list or object is an error. Unlike in ConditionValue, a leading
                // quote has to be tested too, because it has not been stripped.
                if (value.front() == '"' || value.front() == '[' || value.front() == '{')
                    throw LineError("'" + word + "': " + value + " is not a valid value");
                f.value = value;  // a bare word is a string: Door[name=Red]
            }
            target.filters.push_back(std::move(f));
        }
        return target;
    }

    // Where the bracket at `open` is closed (strings and nested brackets skipped), or npos.
    static size_t MatchingBracket(const std::string& s, size_t open) {
        // The scan starts on the opening bracket itself, which raises the depth to 1, so the first
        // closing bracket that brings it back to 0 is the partner.
        return ScanOutsideQuotes(s, open, [](size_t, char c, int depth) {
            return (c == ']' || c == '}') && depth == 0;
        });
    }

    static std::string Trimmed(std::string s) {
        const auto b = s.find_first_not_of(" \t");
        const auto e = s.find_last_not_of(" \t");
        // A text of blanks alone gives an empty string, which the callers treat as a missing entry
        // or value.
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    }

    // Splits "id=3, name=\"a,b\"" at the commas outside strings and brackets.
    static std::vector<std::string> SplitSelector(const std::string& inner) {
        // For `id=3, name="a,b"` the comma after 3 is at depth 0 and outside quotes, so it splits;
        // the one in "a,b" is copied. The parts come out trimmed as `id=3` and `name="a,b"`,
        // quotes included.
        std::vector<std::string> parts;
        std::string cur;
        int depth = 0;
        bool inString = false;
        for (size_t i = 0; i < inner.size(); ++i) {
            const char c = inner[i];
            if (inString) {
                cur += c;
                // Copies the escaped character together with its backslash, so an escaped quote
                // does not end the string and the JSON parser still finds the escape.
                if (c == '\\' && i + 1 < inner.size())
                    cur += inner[++i];
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"') inString = true;
            if (c == '[' || c == '{') ++depth;
            if (c == ']' || c == '}') --depth;
            if (c == ',' && depth == 0) {
                parts.push_back(Trimmed(cur));
                cur.clear();
                continue;
            }
            cur += c;
        }
        // The last entry has no comma after it and is added here. `Cell[]` therefore gives one
        // empty entry, and `Cell[1,]` a second one; both are refused below.
        parts.push_back(Trimmed(cur));
        for (const auto& p : parts)
            if (p.empty()) throw LineError("'[" + inner + "]': an empty entry in the selector");
        return parts;
    }

    // --- Values.
    ScriptDuration Duration(const char* what) {
        // The unit may be part of the word, as in `500ms`, or a word of its own, as in `30
        // frames`; without one the number means seconds. The result is kept either as seconds or
        // as a count of frames, with no conversion between the two.
        const ScriptToken& t = Next(what);
        std::string_view s = t.text;
        if (t.kind != ScriptToken::Kind::Word)
            throw LineError(std::string("expected ") + what +
                            " (0.5, 0.5s, 500ms or 30 frames), "
                            "found '" +
                            t.text + "'");
        double scale = 1;
        bool frames = false;
        // `ms` has to be tested before `s`, as it ends in s too. `500ms` is cut to `500` with a
        // scale of 0.001, which gives 0.5 seconds.
        if (s.ends_with("ms")) {
            s.remove_suffix(2);
            scale = 0.001;
        } else if (s.ends_with("s")) {
            s.remove_suffix(1);
        }
        auto n = ToNumber(s);
        if (!n)
            throw LineError(std::string("expected ") + what +
                            " (0.5, 0.5s, 500ms or 30 frames), "
                            "found '" +
                            t.text + "'");
        // Equal sizes mean that no suffix was cut off, so `5s frames` does not take a second unit.
        // A word that is no unit stays unread: in `hold /Door 1 finger 2`, `finger` is left for
        // Options.
        if (s.size() == t.text.size() && !AtEnd()) {  // a bare number may take a unit word
            const std::string& unit = Peek().text;
            if (unit == "frames" || unit == "frame")
                frames = true;
            else if (unit == "ms")
                scale = 0.001;
            if (frames || unit == "s" || unit == "ms" || unit == "seconds" || unit == "second")
                ++_pos;
        }
        if (*n < 0) throw LineError(std::string(what) + " cannot be negative: '" + t.text + "'");
        if (frames) {
            // The upper limit keeps the cast below within a 32-bit long; `1.5 frames` fails the
            // whole-number test. Zero is accepted, for frames and for seconds.
            if (*n != std::floor(*n) || *n > 1e9)
                throw LineError("a number of frames is a whole number, found '" + t.text + "'");
            return ScriptDuration::Frames(static_cast<long>(*n));
        }
        // The limit applies after scaling, so it is in seconds also when the value was written in
        // milliseconds.
        if (*n * scale > 1e7) throw LineError("'" + t.text + "' seconds is too long");
        return ScriptDuration::Seconds(*n * scale);
    }

    // A quoted "5" is refused, for a number has to be a bare word. A minus sign belongs to the
    // word, so -1 arrives as one token.
    double Number(const char* what) {
        const ScriptToken& t = Next(what);
        auto n = t.kind == ScriptToken::Kind::Word ? ToNumber(t.text) : std::nullopt;
        if (!n)
            throw LineError(std::string("expected ") + what + " (a number), found '" + t.text +
                            "'");
        return *n;
    }

    double Positive(const char* what) {
        const double v = Number(what);
        // Zero is refused as well, unlike in Duration.
        if (v <= 0) throw LineError(std::string(what) + " must be more than 0");
        return v;
    }

    // Both limits are allowed values. Callers cast the result to int, so the limits they pass must
    // fit one.
    long Integer(const char* what, long lo, long hi) {
        const ScriptToken& t = Next(what);
        auto n = t.kind == ScriptToken::Kind::Word ? ToInteger(t.text) : std::nullopt;
        if (!n)
            throw LineError(std::string("expected ") + what + " (a whole number), found '" +
                            t.text + "'");
        if (*n < lo || *n > hi)
            throw LineError(std::string(what) + " must lie in " + std::to_string(lo) + ".." +
                            std::to_string(hi) + ", found " + t.text);
        return *n;
    }

    int Finger() { return static_cast<int>(Integer("a finger id", 0, ScriptParser::MAX_FINGER)); }
    int Steps() { return static_cast<int>(Integer("a number of steps", 1, 100000)); }

    // Named options in any order, each at most once.
    void Options(std::vector<std::pair<std::string, std::function<void()>>> options) {
        // Reads to the end of the line, so a command that calls it must have read its fixed parts
        // already. In `move to /A steps 5 steps 6` the first pair is stored, and the second
        // `steps` is found in `seen` and refused. Each callback reads the value that belongs to
        // its option.
        std::vector<std::string> seen;
        while (!AtEnd()) {
            const ScriptToken& t = Peek();
            auto it = std::find_if(options.begin(), options.end(),
                                   [&](auto& o) { return o.first == t.text; });
            // An unknown word is refused here rather than in Command, because here the names that
            // would fit are known and can be listed. Quoted words are not option names.
            if (t.kind != ScriptToken::Kind::Word || it == options.end()) {
                std::string names;
                for (auto& o : options) names += (names.empty() ? "" : ", ") + o.first;
                std::vector<std::string> candidates;
                for (auto& o : options) candidates.push_back(o.first);
                throw LineError(
                    "unexpected '" + t.text + "'" + Suggest(t.text, candidates) +
                    (options.empty() ? std::string() : "; this command takes: " + names));
            }
            if (std::find(seen.begin(), seen.end(), t.text) != seen.end())
                throw LineError("'" + t.text + "' is given twice");
            seen.push_back(t.text);
            // Moves past the name before the callback runs, since the callback reads its value
            // from the cursor.
            ++_pos;
            it->second();
        }
    }

    // --- Token cursor.
    bool AtEnd() const { return _pos >= _tokens.size(); }
    // Does not test for the end; callers check AtEnd first.
    const ScriptToken& Peek() const { return _tokens[_pos]; }
    // `what` completes the message `missing ...` when the line ends too early. The reference
    // returned stays valid as the cursor moves.
    const ScriptToken& Next(const std::string& what) {
        if (AtEnd()) throw LineError("missing " + what);
        return _tokens[_pos++];
    }
    bool Accept(std::string_view word) {
        // A quoted word never counts as a keyword, so script text that happens to read `timeout`
        // or `not` stays text. Symbols and operators do match, which is how `(`, `,` and `==` are
        // accepted. On a mismatch nothing is consumed.
        if (!AtEnd() && Peek().kind != ScriptToken::Kind::String && Peek().text == word) {
            ++_pos;
            return true;
        }
        return false;
    }
    // The end of the line is handled first, because the other message quotes the next token.
    void Expect(std::string_view word, std::string_view form) {
        if (AtEnd())
            throw LineError("missing '" + std::string(word) + "' (" + std::string(form) + ")");
        if (!Accept(word))
            throw LineError("expected '" + std::string(word) + "', found '" + Peek().text + "' (" +
                            std::string(form) + ")");
    }

    std::vector<ScriptToken> _tokens;
    size_t _pos = 0;
};

}  // namespace

// Errors do not stop the parse, so one call reports the first problem of each bad line. The
// commands of the good lines are returned as well; callers have to look at `errors` before they
// take the script as complete.
ScriptParseResult ScriptParser::Parse(std::string_view text, const std::string& file) {
    ScriptParseResult result;
    result.script.file = file;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Blank and comment lines are counted too, so the numbers in messages and commands match
        // the file. A '\r' left by a Windows line end is a blank to the lexer.
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // BOM
        ScriptLexResult lexed = LexScriptLine(line);
        const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
        if (!lexed.error.empty()) {
            result.errors.push_back(where + lexed.error);
        } else if (!lexed.tokens.empty()) {
            try {
                // The token list is moved out, but lexed.code is a separate member and still whole
                // for the line below. If Command throws, nothing is added to the commands.
                LineParser parser(std::move(lexed.tokens));
                result.script.commands.push_back({lineNumber, lexed.code, parser.Command()});
            } catch (const LineError& e) {
                result.errors.push_back(where + e.what());
            }
        }
        // Ends the loop after the last line, with or without a final newline. For "a\n" the second
        // round starts at 2, finds an empty line and stops here.
        if (end == text.size()) break;
        start = end + 1;
    }
    return result;
}

// Failures to open or read come back as one error in the result, without a line number, instead of
// an exception.
ScriptParseResult ScriptParser::ParseFile(const std::string& path) {
    // Binary mode hands over the bytes unchanged on all platforms; line ends and a byte order mark
    // are dealt with while parsing.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParseResult result;
        result.script.file = path;
        result.errors.push_back(path + ": cannot read the script file");
        return result;
    }
    std::ostringstream text;
    // For an empty file this inserts nothing and sets the fail state of `text`, not of `in`. The
    // parse then sees an empty text and returns no commands and no errors.
    text << in.rdbuf();
    if (in.bad()) {
        ScriptParseResult result;
        result.script.file = path;
        result.errors.push_back(path + ": reading the script file failed");
        return result;
    }
    // The temporary string lives until Parse returns, and the result holds copies, so no view
    // outlives it.
    return Parse(text.str(), path);
}

}  // namespace engine
