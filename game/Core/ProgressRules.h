// The rules of the player's progress in the store: a level's state never goes down, and consent
// to the privacy policy, once given, stays. The store merges values written while its file was
// out of reach by them, and tools (the monkey, the kill tests) check stores against them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefsStore.h"

namespace ProgressRules {

// The guarded keys of a store and their integer values (absent keys are left out).
using Snapshot = std::map<std::string, int, std::less<>>;

// True for "LEVEL{0:D3}_STATE" keys and the privacy consent.
bool IsGuarded(std::string_view key);
// How far a level state has come: closed 0, opened (or any value not listed) 1, completed 2.
int LevelRank(int state);

// The store's merge rule: of two values of a guarded key the one further on (the pending one
// when they are level); other keys take the pending, newer value.
engine::PrefsStore::Value Merge(std::string_view key, const engine::PrefsStore::Value& stored,
                                const engine::PrefsStore::Value& pending);

// Levels 1 to 101 and the consent, as the store holds them now.
Snapshot Read(const engine::PrefsStore& store);
// One line per guarded key that went back from `before` to `after` (a lost key included).
std::vector<std::string> Lowered(const Snapshot& before, const Snapshot& after);

}  // namespace ProgressRules
