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

// Whether a component field's value (as its codec writes it) equals a script value; numbers
// compare by value, so 3 matches 3.0.
bool ScriptValuesEqual(const nlohmann::json& field, const nlohmann::json& wanted);

}  // namespace engine
