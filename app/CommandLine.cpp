/*
 * Turns the argument list into a CommandLine and builds the help text. Parsing has two stages: a
 * loop reads the options one by one and returns at the first bad one, then a chain of checks
 * rejects combinations that make no sense together. Both stages report through the same error
 * string, and its being empty is what ok() means. A caller should look at ok() before using the
 * options, since after an error they hold whatever had been read so far.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/DesktopPlatform.h"

namespace keyhole {
namespace {

// Succeeds when the whole text is one number that fits a long. from_chars takes no leading space
// or plus sign and stops at the first character it cannot use, so the end pointer has to be
// compared as well: "12" passes, while "12x", "+5", " 5" and an empty text fail.
bool ParseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first 'x', so "800x600" gives 800 and 600. "800x" fails on its empty second half
// and "1x2x3" on "2x3". The outputs are written after both halves have passed, so a bad size
// leaves w and h as they were.
bool ParseSize(const std::string& text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    if (!ParseLong(text.substr(0, x), a) || !ParseLong(text.substr(x + 1), b)) return false;
    // These bounds also guarantee that the casts to int below lose nothing.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Whether two paths name one file (the second may not exist yet).
bool SameFile(const std::string& a, const std::string& b) {
    // equivalent() sees through links but needs files that exist. When it cannot say yes, the
    // absolute spellings are compared with their dots folded, so "out/../play.txt" and "play.txt"
    // still match before anything is written there.
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto normal = [](const std::string& p) {
        std::error_code e;
        return std::filesystem::absolute(p, e).lexically_normal();
    };
    return normal(a) == normal(b);
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the "=value" part is cut off it below; args[i] keeps the full spelling
        // for the unknown option message.
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // The split is at the first '=', so "--script=a=b" gives the name "--script" and the value
        // "a=b". Words that do not start with "--" stay whole, which makes "-h=1" an unknown
        // option.
        if (const std::size_t eq = name.find('=');
            name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Sets a switch, and refuses an attached value so that "--stats=0" is an error rather than
        // a way to turn stats on.
        auto flag = [&](bool& field) {
            if (inlineValue) {
                r.error = name + " takes no value";
                return;
            }
            field = true;
        };
        // Prefers the attached value, which may be empty ("--data-dir="). Otherwise it takes the
        // next argument as it stands, even one that starts with dashes, and moves i past it so
        // that the loop does not read it as an option. With nothing left it sets the error and
        // returns nothing, so the callers below just skip their assignment.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (name == "--help" || name == "-h") {
            flag(o.help);
        } else if (name == "--version") {
            flag(o.version);
        } else if (name == "--headless") {
            flag(o.headless);
        } else if (name == "--stats") {
            flag(o.stats);
        } else if (name == "--fullscreen") {
            flag(o.fullscreen);
        } else if (name == "--test-scene") {
            flag(o.testScene);
        } else if (name == "--data-dir") {
            if (auto v = value()) o.dataDir = *v;
        } else if (name == "--script") {
            if (auto v = value()) o.script = *v;
        } else if (name == "--record") {
            if (auto v = value()) o.record = *v;
        } else if (name == "--screenshot") {
            if (auto v = value()) o.screenshot = *v;
        } else if (name == "--frames") {
            if (auto v = value()) {
                long n = 0;
                if (!ParseLong(*v, n) || n < 1)
                    r.error = "--frames needs a whole number of at least 1, not '" + *v + "'";
                else
                    o.frames = n;
            }
        } else if (name == "--level") {
            if (auto v = value()) {
                long n = 0;
                // The range is checked while n is still a long, before it is narrowed to int.
                if (!ParseLong(*v, n) || n < 1 || n > 100)
                    r.error = "--level needs a room number from 1 to 100, not '" + *v + "'";
                else
                    o.level = static_cast<int>(n);
            }
        } else if (name == "--watch") {
            flag(o.watch);
        } else if (name == "--lang") {
            if (auto v = value()) o.language = *v;
        } else if (name == "--monkey") {
            if (auto v = value()) {
                long n = 0;
                // Negative seeds have to go here: the cast to an unsigned type would turn -1 into
                // a huge seed instead of an error.
                if (!ParseLong(*v, n) || n < 0)
                    r.error =
                        "--monkey needs a seed, a whole number of at least 0, not '" + *v + "'";
                else
                    o.monkey = static_cast<std::uint64_t>(n);
            }
        } else if (name == "--seconds") {
            if (auto v = value()) {
                long n = 0;
                if (!ParseLong(*v, n) || n < 1)
                    r.error = "--seconds needs a whole number of at least 1, not '" + *v + "'";
                else
                    o.monkeySeconds = static_cast<double>(n);
            }
        } else if (name == "--size") {
            if (auto v = value(); v && !ParseSize(*v, o.width, o.height))
                r.error = "--size needs WIDTHxHEIGHT (64 to 16384 each), not '" + *v + "'";
        } else {
            r.error = "unknown option '" + args[i] + "' (see --help)";
        }
        // Leaving at the first error keeps a later option from replacing its message.
        if (!r.ok()) return r;
    }
    // These rules compare options with one another, so they wait until the list has been read and
    // the order of the arguments does not matter. The first rule that matches gives the message.
    // They run for --help and --version too: "--help --watch" is reported as an error because
    // --level is absent.
    if (o.script && !o.headless)
        r.error = "--script needs --headless";
    else if (o.monkey && !o.headless)
        r.error = "--monkey needs --headless";
    else if (o.monkey && o.script)
        r.error = "--monkey and --script are two kinds of run: choose one";
    else if (o.script && o.screenshot)
        r.error = "--screenshot is for runs without a script (scripts write their own)";
    else if (o.dataDir && o.dataDir->empty())
        r.error = "--data-dir needs a folder";
    else if (o.record && o.record->empty())
        r.error = "--record needs a file";
    else if (o.record && o.headless && !o.script)
        r.error = "--record writes down play: play in the window, or give --headless a --script";
    else if (o.record && o.script && SameFile(*o.record, *o.script))
        r.error = "--record would write over the script being played ('" + *o.script + "')";
    else if ((o.watch || o.language) && !o.level)
        r.error = std::string(o.watch ? "--watch" : "--lang") + " needs --level N";
    else if (o.language && o.dataDir)
        r.error = "--lang sets the language of the scratch store; with --data-dir the store says";
    else if (o.language && o.language->empty())
        r.error = "--lang needs a language code (en-US, ru)";
    else if (o.level && o.testScene)
        r.error = "--level starts a room of the game, not the engine test scene";
    return r;
}

// Starts at 1 to leave out the program's own name; an argc of 0 gives an empty list and so the
// defaults.
CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

// The option list is written by hand, apart from the parser and the struct's defaults. A new
// option needs an entry here as well, and a changed default, such as the 540x960 window or the 30
// seconds of --monkey, has to be changed in both places.
std::string HelpText() {
    std::string text =
        "usage: keyhole [options]\n"
        "\n"
        "Keyhole: one hundred locked rooms; open each door by solving its puzzle.\n"
        "\n"
        "options:\n"
        "  --help               show this help and exit\n"
        "  --version            show the version and exit\n"
        "  --data-dir DIR       keep progress and settings in DIR (default: $KEYHOLE_DATA_DIR,\n"
        "                       else $XDG_DATA_HOME/keyhole or ~/.local/share/keyhole)\n"
        "  --fullscreen         start fullscreen (F11 switches at any time)\n"
        "  --size WxH           window size (default 540x960)\n"
        "  --headless           no window and no sound: the game runs on a fixed 1/60 s step\n"
        "  --script FILE        with --headless: play a script and exit with its result\n"
        "                       (0 passed, 1 an expectation failed, 2 a broken script)\n"
        "  --record FILE        write what the player does (touches, tilts, shakes, keys and\n"
        "                       the time between) to FILE as a play script, which --script\n"
        "                       replays; with --headless --script, the script's play\n"
        "  --screenshot PATH    with --headless: run until the start has settled (its opening\n"
        "                       fades done), write that frame as PNG and exit; in a window:\n"
        "                       write the last frame when the game quits\n"
        "  --frames N           stop after N frames (with --screenshot: write frame N)\n"
        "  --monkey SEED        with --headless: random taps, drags, swipes, tilts, shakes,\n"
        "                       keys and dialog buttons by SEED, then exit (0 unless the game\n"
        "                       failed); --seconds N of game time (default 30)\n"
        "  --test-scene         show the engine test scene instead of the game (a check\n"
        "                       of drawing and text on this machine)\n"
        "  --stats              at exit, print update and render times per frame (percentiles)\n"
        "                       and the time from start to the first frame on screen\n"
        "  --level N            start straight in room N, on a scratch store (the rooms before\n"
        "                       it done; thrown away at exit) unless --data-dir is given\n"
        "  --watch              with --level: reload the room whenever one of its files changes\n"
        "                       (template, walkthrough, pictures, texts); a broken edit shows\n"
        "                       its error and keeps the last good room\n"
        "  --lang CODE          with --level: the scratch store's language (en-US, ru)\n"
        "\n"
        "keys:\n";
    // The key list comes from the class that handles the keys, so it is kept in one place.
    text += DesktopPlatform::KeyHelp();
    text +=
        "\n"
        "environment:\n"
        "  KEYHOLE_ASSETS       the game's asset folder (default: next to the program, its\n"
        "                       install prefix's share/keyhole, or the source tree of a build)\n"
        "  KEYHOLE_DATA_DIR     as --data-dir\n";
    return text;
}

}  // namespace keyhole
