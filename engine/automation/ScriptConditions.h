// Evaluates the conditions of `expect` and `wait until` against a host, and remembers where the
// last sound check stood, so "sound X played" means "since then". Sounds that started in the
// same frame as the one a check found are not used up by it: the next check still sees them.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptHost.h"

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
    // A sound condition that held moves the sound cursor to now, keeping the other sounds of
    // the frame in which it found its own.
    void Passed(const ScriptCondition& condition);

    // Default tolerances of the transform conditions (`within D` overrides them): a world unit
    // is 120 pixels on a 960-pixel-high screen, so positions match to about a pixel.
    static constexpr double POSITION_TOLERANCE = 0.01;
    static constexpr double SCALE_TOLERANCE = 0.01;
    static constexpr double ROTATION_TOLERANCE = 0.5;  // degrees

private:
    ScriptCheck CheckKey(const KeyCondition& c) const;
    ScriptCheck CheckActive(const ActiveCondition& c) const;
    ScriptCheck CheckLevel(const LevelCondition& c) const;
    ScriptCheck CheckSound(const SoundCondition& c) const;
    ScriptCheck CheckText(const TextCondition& c) const;
    ScriptCheck CheckTapCount(const TapCountCondition& c) const;
    ScriptCheck CheckField(const FieldCondition& c) const;
    // Whether the sound at this place of the log counts as "since the last check".
    bool Unchecked(const std::vector<ScriptSound>& log, size_t index) const;

    ScriptHost& _host;
    long _soundsAfterFrame;        // sounds of later frames count as "since the last check"
    std::set<size_t> _keptSounds;  // earlier ones that count too, by place in the sound log
};

}  // namespace engine
