/*
 * Answers the page's questions about the running game by turning each into a one-line play script
 * and letting the engine's script parser read it. Targets are resolved to canvas positions and
 * conditions are evaluated, without running the script. The exported C functions at the end reach
 * the game through `PageProbe::current`, and the strings they hand out are heap copies that the
 * page must free.
 */
#include "app/web/PageProbe.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <variant>

#include "engine/automation/EngineScriptHost.h"
#include "engine/automation/ScriptConditions.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptTargets.h"
#include "engine/core/GameObject.h"

// The page's pixel ratio: screen pixels of the canvas per CSS pixel.
EM_JS(double, keyhole_canvas_ratio, (), {
    const canvas = Module.canvas;
    const rect = canvas.getBoundingClientRect();
    return rect.width > 0 ? canvas.width / rect.width : 1;
});

namespace keyhole {

PageProbe* PageProbe::current = nullptr;

// A copy the page frees.
static char* Copy(const std::string& text) {
    // `malloc` rather than `new`, because the page releases the text with `free`; the extra byte
    // holds the terminating zero.
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The conditions keep to the host built just before them, so `_host` has to stay declared ahead of
// `_conditions`: members are built in that order and destroyed in reverse.
PageProbe::PageProbe(engine::Scene& scene, engine::PrefsStore* store)
    : _host(std::make_unique<engine::EngineScriptHost>(scene, store)),
      _conditions(std::make_unique<engine::ScriptConditions>(*_host)) {}

PageProbe::~PageProbe() {
    // Clears the pointer only if it still names this probe, so destroying an older one leaves its
    // successor in place.
    if (current == this) current = nullptr;
}

bool PageProbe::Locate(const std::string& target, float& x, float& y, std::string& error) {
    // The "tap " prefix borrows the parser's grammar for targets; the command is only read for its
    // target, and no tap is made.
    const engine::ScriptParseResult parsed = engine::ScriptParser::Parse("tap " + target, "probe");
    if (!parsed.ok() || parsed.script.commands.empty()) {
        error = parsed.ok() ? "nothing to locate" : parsed.errors.front();
        return false;
    }
    const auto* tap = std::get_if<engine::TapCommand>(&parsed.script.commands.front().action);
    if (!tap) {
        error = "not a target: " + target;
        return false;
    }
    // Three outcomes follow: an object, whose touch point is used; an error, which is passed on;
    // or neither, which means the target was written as a plain point in the world.
    const engine::ScriptTargetMatch match =
        engine::FindScriptTarget(_host->scene(), tap->target, true);
    engine::Vec3 world;
    if (match.object) {
        world = _host->TouchPoint(*match.object);
    } else if (!match.error.empty()) {
        error = match.error;
        return false;
    } else {
        world = {tap->target.point.x, tap->target.point.y, 0};
    }
    const std::optional<engine::Vec2> screen = _host->WorldToScreen(world);
    const std::optional<engine::Vec2> size = _host->ScreenSize();
    if (!screen || !size) {
        error = "no camera shows " + target;
        return false;
    }
    // Screen points are in canvas pixels with y going up, while the page wants CSS pixels with y
    // going down. With a ratio of 2 and a height of 1920, the point (300, 1720) becomes (150,
    // 100).
    const double ratio = keyhole_canvas_ratio();
    x = static_cast<float>(screen->x / ratio);
    y = static_cast<float>((size->y - screen->y) / ratio);
    return true;
}

bool PageProbe::Check(const std::string& condition, std::string& found) {
    const engine::ScriptParseResult parsed =
        engine::ScriptParser::Parse("expect " + condition, "probe");
    if (!parsed.ok() || parsed.script.commands.empty()) {
        found = parsed.ok() ? "no condition" : parsed.errors.front();
        return false;
    }
    const auto* expect = std::get_if<engine::ExpectCommand>(&parsed.script.commands.front().action);
    if (!expect) {
        found = "not a condition: " + condition;
        return false;
    }
    const engine::ScriptCheck check = _conditions->Check(expect->condition);
    // Filled whether or not the condition holds, so the caller can show the value in both cases.
    found = check.found;
    return check.ok;
}

}  // namespace keyhole

// Called from the page: JSON-free, so the page reads numbers and one string.
extern "C" {

// Writes x, y (CSS pixels) and returns null, or returns the reason (the caller frees it).
EMSCRIPTEN_KEEPALIVE char* keyhole_probe_locate(const char* target, float* xy) {
    if (!keyhole::PageProbe::current) return keyhole::Copy("the game has not started");
    std::string error;
    // `xy` must have room for two floats; they are written only on success, as `Locate` sets them
    // in its last step.
    if (keyhole::PageProbe::current->Locate(target, xy[0], xy[1], error)) return nullptr;
    return keyhole::Copy(error);
}

// 1 when the condition holds; `found` gets what the game shows (the caller frees it).
EMSCRIPTEN_KEEPALIVE int keyhole_probe_check(const char* condition, char** found) {
    // This text survives only when there is no probe, since `Check` sets its own on every path.
    std::string shown = "the game has not started";
    const bool ok =
        keyhole::PageProbe::current && keyhole::PageProbe::current->Check(condition, shown);
    *found = keyhole::Copy(shown);
    return ok ? 1 : 0;
}

}  // extern "C"
