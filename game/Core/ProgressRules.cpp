/*
 * Ranks guarded values so that two states of a store can be compared. Merge picks between two
 * values of one key by rank, while Read takes a snapshot and Lowered compares two such snapshots.
 * Both comparisons go through Rank, so they agree on what counts as going back.
 */
#include "game/Core/ProgressRules.h"

#include <cctype>

#include "game/Core/GameManager.h"
#include "game/Services/PrivacyPolicyDialogController.h"
#include "game/UI/LevelButton.h"

namespace ProgressRules {
namespace {

constexpr int LAST_LEVEL_ENTRY = GameManager::TOTAL_LEVELS + 1;  // written after the last level

bool IsLevelKey(std::string_view key) {
    constexpr std::string_view PREFIX = "LEVEL", SUFFIX = "_STATE";
    // The length test also makes the three-character slice below exact: "LEVEL012_STATE" has 5 + 3
    // + 6 = 14 characters and passes, "LEVEL12_STATE" has 13 and fails.
    if (key.size() != PREFIX.size() + 3 + SUFFIX.size() || !key.starts_with(PREFIX) ||
        !key.ends_with(SUFFIX))
        return false;
    for (char c : key.substr(PREFIX.size(), 3))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsConsentKey(std::string_view key) {
    return key == PrivacyPolicyDialogController::PREFERENCES_KEY;
}

// Progress of a guarded value: the level rank, or for consent agreed (any non-zero) or not.
int Rank(std::string_view key, int value) {
    return IsConsentKey(key) ? (value != 0 ? 1 : 0) : LevelRank(value);
}

}  // namespace

bool IsGuarded(std::string_view key) {
    return IsLevelKey(key) || IsConsentKey(key);
}

int LevelRank(int state) {
    if (state == LevelButton::STATE_CLOSED) return 0;
    return state == LevelButton::STATE_COMPLETED ? 2 : 1;
}

engine::PrefsStore::Value Merge(std::string_view key, const engine::PrefsStore::Value& stored,
                                const engine::PrefsStore::Value& pending) {
    const auto* old = std::get_if<std::int32_t>(&stored);
    const auto* now = std::get_if<std::int32_t>(&pending);
    // Ranks exist only for integers, so a string on either side lets the pending value through
    // even under a guarded key.
    if (!IsGuarded(key) || !old || !now) return pending;
    return Rank(key, *old) > Rank(key, *now) ? stored : pending;
}

Snapshot Read(const engine::PrefsStore& store) {
    Snapshot values;
    auto take = [&](const std::string& key) {
        // A string under a guarded key reads as absent, as the game reads it: only an integer
        // gives the same answer whatever the default.
        const int value = store.GetInt(key, 0);
        // An integer 0 reads as 0 both times and is kept; a string reads as 0, then 1, and is left
        // out.
        if (store.HasKey(key) && store.GetInt(key, 1) == value) values[key] = value;
    };
    for (int id = 1; id <= LAST_LEVEL_ENTRY; ++id) take(GameManager::LevelStateKey(id));
    take(std::string(PrivacyPolicyDialogController::PREFERENCES_KEY));
    return values;
}

std::vector<std::string> Lowered(const Snapshot& before, const Snapshot& after) {
    std::vector<std::string> lines;
    for (const auto& [key, was] : before) {
        const auto it = after.find(key);
        // A lost key is ranked as the value 0, so consent going from 1 to absent drops from rank 1
        // to 0 and is listed.
        const int now = it == after.end() ? 0 : it->second;
        if (Rank(key, now) < Rank(key, was))
            lines.push_back(key + " went from " + std::to_string(was) + " to " +
                            (it == after.end() ? std::string("absent") : std::to_string(now)));
    }
    return lines;
}

}  // namespace ProgressRules
