// The `ad` words of the play-script language, for tests: make the house network's rewarded
// videos or interstitials available or not, and check what the game asked of them.
//
//   ad rewarded available                  # ready now and after every showing
//   ad interstitial unavailable            # no fill: never ready
//   ad rewarded network                    # the network's own loading again
//   expect ad rewarded ready               # (or `not ready`)
//   expect ad interstitial requests == 0   # Present calls since the last `ad interstitial ...`
//   expect ad rewarded shows == 1          # ads that came on screen since then
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/automation/ScriptExtensions.h"
#include "engine/core/Scene.h"
#include "game/Extensions/Ads/Impl/AdNetworkFullscreenAd.h"

namespace Vandrel::Extensions::Ads::Impl {

namespace {

using Availability = AdNetworkFullscreenAd::TestAvailability;

constexpr const char* COMMAND_USAGE = "ad rewarded|interstitial available|unavailable|network";
constexpr const char* CONDITION_USAGE =
    "ad rewarded|interstitial ready, not ready, requests OP N or shows OP N";

bool IsKind(const std::string& w) {
    return w == "rewarded" || w == "interstitial";
}

// The Check functions return an empty string for valid words and otherwise the message to report.
// words[0] is the kind of ad, so the word `ad` itself is not in the list.
std::string CheckKind(const engine::ScriptWords& words) {
    if (words.empty()) return "missing the kind of ad: rewarded or interstitial";
    if (!IsKind(words[0]))
        return "the kind of ad is rewarded or interstitial, not '" + words[0] + "'";
    return {};
}

// The scene's units of one kind, switched on or not.
std::vector<AdNetworkFullscreenAd*> Units(engine::Scene& scene, const std::string& kind) {
    // Both kinds are collected as base pointers, so the callers handle them with the same code.
    std::vector<AdNetworkFullscreenAd*> out;
    if (kind == "rewarded") {
        for (auto* u : scene.FindObjectsOfType<AdNetworkRewardedVideo>(true)) out.push_back(u);
    } else {
        // Anything but "rewarded" lands here, so `kind` must have passed CheckKind first.
        for (auto* u : scene.FindObjectsOfType<AdNetworkInterstitial>(true)) out.push_back(u);
    }
    return out;
}

std::string NoUnit(const std::string& kind) {
    return std::string("the scene has no ") +
           (kind == "rewarded" ? "AdNetworkRewardedVideo" : "AdNetworkInterstitial");
}

const std::vector<std::string>& Ops() {
    static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
    return ops;
}

// `op` must be one of Ops(): whatever matches none of the tests is treated as >=. For example,
// found 2, op "<" and wanted 3 gives true.
bool Compare(int found, const std::string& op, int wanted) {
    if (op == "==") return found == wanted;
    if (op == "!=") return found != wanted;
    if (op == "<") return found < wanted;
    if (op == "<=") return found <= wanted;
    if (op == ">") return found > wanted;
    return found >= wanted;
}

// The whole text has to be the number. "12" gives 12; "12a" stops before the end, "-1" is
// negative, and empty text or a value too big for an int sets ec, so these give nullopt.
std::optional<int> Count(const std::string& text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}

// Checks run from left to right, with the size tested before each word is read, so the message
// names the first word that is wrong or missing.
std::string CheckCommand(const engine::ScriptWords& words) {
    if (std::string e = CheckKind(words); !e.empty()) return e;
    if (words.size() < 2) return "missing available, unavailable or network";
    const std::string& a = words[1];
    if (a != "available" && a != "unavailable" && a != "network")
        return "an ad is available, unavailable or network, not '" + a + "'";
    if (words.size() > 2) return "unexpected '" + words[2] + "' after the ad command";
    return {};
}

// Relies on CheckCommand having passed: words[0] and words[1] are read without a size test, and a
// second word that is neither of the first two is taken as network.
std::string RunCommand(engine::Scene& scene, const engine::ScriptWords& words) {
    const auto units = Units(scene, words[0]);
    if (units.empty()) return NoUnit(words[0]);
    const Availability a = words[1] == "available"     ? Availability::Available
                           : words[1] == "unavailable" ? Availability::Unavailable
                                                       : Availability::Network;
    for (AdNetworkFullscreenAd* u : units) {
        u->SetTestAvailability(a);
        u->ResetTestCounts();
    }
    return {};
}

std::string CheckCondition(const engine::ScriptWords& words) {
    if (std::string e = CheckKind(words); !e.empty()) return e;
    if (words.size() < 2) return "missing ready, not ready, requests or shows";
    const std::string& what = words[1];
    // `end` is how many words the condition uses: 2 for `rewarded ready`, 3 for `rewarded not
    // ready`, 4 for `rewarded shows == 1`. A word beyond that is reported at the bottom.
    size_t end = 2;
    if (what == "not") {
        if (words.size() < 3 || words[2] != "ready") return "expected 'ready' after 'not'";
        end = 3;
    } else if (what == "requests" || what == "shows") {
        if (words.size() < 4) return "missing the comparison: " + what + " == 1";
        // Compare and EvaluateCondition depend on this check and the next: the one has no case for
        // an unknown operator, the other dereferences Count's result directly.
        if (std::find(Ops().begin(), Ops().end(), words[2]) == Ops().end())
            return "expected ==, !=, <, <=, > or >= after '" + what + "', found '" + words[2] + "'";
        if (!Count(words[3]))
            return "a count is a whole number of 0 or more, found '" + words[3] + "'";
        end = 4;
    } else if (what != "ready") {
        return "expected ready, not ready, requests or shows, found '" + what + "'";
    }
    if (words.size() > end) return "unexpected '" + words[end] + "' after the ad condition";
    return {};
}

// Gives whether the condition holds, together with the state actually found as text. The words
// must have passed CheckCondition.
engine::ScriptCheck EvaluateCondition(engine::Scene& scene, const engine::ScriptWords& words) {
    const auto units = Units(scene, words[0]);
    if (units.empty()) return {false, NoUnit(words[0])};
    const std::string& what = words[1];
    if (what == "ready" || what == "not") {
        // One ready unit is enough, so `not ready` holds only when none of them is ready.
        const bool ready = std::any_of(units.begin(), units.end(),
                                       [](const AdNetworkFullscreenAd* u) { return u->isReady(); });
        // For `not ready`, `what` is "not", so the right side is false: with no unit ready, false
        // == false and the condition holds.
        return {ready == (what == "ready"), ready ? "ready" : "not ready"};
    }
    // Counts are summed over the units of the kind: two units with one show each give 2, so `shows
    // == 1` fails.
    int found = 0;
    for (const AdNetworkFullscreenAd* u : units)
        found += what == "requests" ? u->requestCount() : u->shownCount();
    return {Compare(found, words[2], *Count(words[3])), what + " " + std::to_string(found)};
}

// Initialising this constant runs the lambda, which registers both words; the returned value only
// gives the constant something to hold.
[[maybe_unused]] const bool registered = [] {
    engine::ScriptExtensions::AddCommand({"ad", COMMAND_USAGE, &CheckCommand, &RunCommand});
    engine::ScriptExtensions::AddCondition(
        {"ad", CONDITION_USAGE, &CheckCondition, &EvaluateCondition});
    return true;
}();

}  // namespace

}  // namespace Vandrel::Extensions::Ads::Impl
