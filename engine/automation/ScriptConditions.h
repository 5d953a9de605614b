// Evaluates the conditions of `expect` and `wait until` against a host, and remembers where the
// last sound check stood so "sound X played" means "since then".
#pragma once

#include <string>

#include "engine/automation/Script.h"

namespace engine {

class ScriptHost;

struct ScriptCheck {
    bool ok = false;
    std::string found;  // what the game showed instead, for the message
};

class ScriptConditions {
public:
    explicit ScriptConditions(ScriptHost& host);

    ScriptCheck Check(const ScriptCondition& condition) const;
    // A sound condition that held moves the sound cursor to now.
    void Passed(const ScriptCondition& condition);

private:
    ScriptCheck CheckKey(const KeyCondition& c) const;
    ScriptCheck CheckActive(const ActiveCondition& c) const;
    ScriptCheck CheckLevel(const LevelCondition& c) const;
    ScriptCheck CheckSound(const SoundCondition& c) const;
    ScriptCheck CheckText(const TextCondition& c) const;
    ScriptCheck CheckTapCount(const TapCountCondition& c) const;

    ScriptHost& _host;
    long _soundsAfterFrame;  // sounds of later frames count as "since the last check"
};

}  // namespace engine
