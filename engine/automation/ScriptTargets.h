// Finds what a script target names in a scene: an object by path, the n-th object (in scene
// order) with a component of a type, optionally with matching field values, or a world point.
#pragma once

#include <string>

#include "engine/automation/Script.h"

namespace engine {

class GameObject;
class Scene;

struct ScriptTargetMatch {
    GameObject* object = nullptr;  // null for a world point, or when not found
    std::string error;             // why nothing was found
};

// activeOnly: gestures touch only active objects; expectations about activity see all of them.
ScriptTargetMatch FindScriptTarget(Scene& scene, const ScriptTarget& target, bool activeOnly);

// How near two numbers of a field must be to count as equal, relative to the larger of 1 and
// their sizes: floats are stored with about 7 digits, so 0.7 reads back as 0.69999999.
inline constexpr double SCRIPT_FIELD_TOLERANCE = 1e-4;

// Whether two numbers are equal within `tolerance`; a negative tolerance means the relative
// SCRIPT_FIELD_TOLERANCE.
bool ScriptNumbersEqual(double a, double b, double tolerance = -1);

// Whether a component field's value (as its codec writes it) equals a script value: numbers by
// value within the tolerance (3 matches 3.0, 0.7 matches 0.69999999), arrays element by
// element, objects key by key.
bool ScriptValuesEqual(const nlohmann::json& field, const nlohmann::json& wanted,
                       double tolerance = -1);

}  // namespace engine
