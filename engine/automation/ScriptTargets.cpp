/*
 * Resolves a script target to a game object and compares field values with script values. A path
 * is looked up directly, while a component target makes FindByComponent walk the scene from its
 * roots, test each component of the type against the filters and pick one match by index. A failed
 * lookup leaves the object null and puts the reason in the match's error, worded for the stage
 * that failed.
 */
#include "engine/automation/ScriptTargets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::string Shown(const nlohmann::json& j) {
    return j.dump();
}

// Parents are visited before their children, and this order decides which object an index picks.
// An inactive or dying object is skipped with its whole subtree.
void Walk(Transform* t, bool activeOnly, const std::function<void(GameObject&)>& visit) {
    GameObject* o = t->gameObject();
    if (activeOnly && !o->activeInHierarchy()) return;
    if (o->IsDestroyRequested()) return;
    visit(*o);
    for (Transform* child : t->children()) Walk(child, activeOnly, visit);
}

ScriptTargetMatch FindByComponent(Scene& scene, const ScriptTarget& target, bool activeOnly) {
    ScriptTargetMatch match;
    const TypeInfo* type = TypeRegistry::Instance().Find(target.typeName);
    if (!type) {
        match.error = "unknown component type " + target.typeName;
        return match;
    }
    const char* which = activeOnly ? "active " : "";
    std::vector<GameObject*> found;
    size_t withType = 0;
    // Values seen for the first filter, to show what the scene has when nothing matches.
    std::vector<std::string> seen;
    for (Transform* root : scene.roots()) {
        Walk(root, activeOnly, [&](GameObject& o) {
            for (const auto& c : o.components()) {
                // IsA lets components of derived types count too, and the filters then look up
                // fields on the actual type.
                if (!c->type().IsA(*type)) continue;
                ++withType;
                bool all = true;
                for (size_t i = 0; i < target.filters.size() && all; ++i) {
                    const FieldInfo* f = c->type().FindField(target.filters[i].field);
                    const nlohmann::json value = f ? f->write(*c) : nlohmann::json();
                    if (i == 0 && seen.size() < 12) seen.push_back(Shown(value));
                    // A missing field fails the filter even when the script wants null, though it
                    // is listed as null among the seen values.
                    all = f && ScriptValuesEqual(value, target.filters[i].value);
                }
                if (all) {
                    found.push_back(&o);
                    break;  // an object counts once, however many matching components it has
                }
            }
        });
    }
    if (withType == 0) {
        match.error = std::string("no ") + which + "object has a " + type->name;
        return match;
    }
    if (found.empty()) {
        // There is a filter to take here: without any, the first component of the type would
        // already have matched.
        const ScriptFieldFilter& f = target.filters.front();
        std::string values;
        for (const auto& v : seen) values += (values.empty() ? "" : ", ") + v;
        // With 15 components the message lists 12 values and then ", ...".
        match.error = std::string("no ") + which + type->name + " has " + f.field +
                      " == " + Shown(f.value) + " (" + f.field + " of the " + which + type->name +
                      "s: " + values + (withType > seen.size() ? ", ..." : "") + ")";
        // With several filters the first may hold while another fails, so the whole target is
        // quoted instead.
        if (target.filters.size() > 1)
            match.error = "no " + std::string(which) + type->name + " matches " + target.text;
        return match;
    }
    // A negative index turns into a huge unsigned number and fails here as well.
    if (static_cast<size_t>(target.index) >= found.size()) {
        match.error = target.text + ": index " + std::to_string(target.index) + " but only " +
                      std::to_string(found.size()) + " " + which + "object" +
                      (found.size() == 1 ? "" : "s") + " match (indices start at 0)";
        return match;
    }
    match.object = found[static_cast<size_t>(target.index)];
    return match;
}
}  // namespace

bool ScriptNumbersEqual(double a, double b, double tolerance) {
    // The floor of 1 keeps the margin at 0.0001 near zero; around 1000 it grows to 0.1, so 1000
    // and 1000.05 count as equal.
    if (tolerance < 0)  // relative: fields hold floats, so 0.7 is 0.69999999 once stored
        tolerance = SCRIPT_FIELD_TOLERANCE * std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= tolerance;
}

bool ScriptValuesEqual(const nlohmann::json& field, const nlohmann::json& wanted,
                       double tolerance) {
    if (field.is_number() && wanted.is_number())
        return ScriptNumbersEqual(field.get<double>(), wanted.get<double>(), tolerance);
    if (field.is_array() && wanted.is_array()) {
        if (field.size() != wanted.size()) return false;
        for (size_t i = 0; i < field.size(); ++i)
            if (!ScriptValuesEqual(field[i], wanted[i], tolerance)) return false;
        return true;
    }
    if (field.is_object() && wanted.is_object()) {
        // With equal sizes, finding every wanted key proves the key sets are the same, so an extra
        // key in the field fails.
        if (field.size() != wanted.size()) return false;
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            auto f = field.find(it.key());
            if (f == field.end() || !ScriptValuesEqual(*f, it.value(), tolerance)) return false;
        }
        return true;
    }
    return field == wanted;
}

ScriptTargetMatch FindScriptTarget(Scene& scene, const ScriptTarget& target, bool activeOnly) {
    ScriptTargetMatch match;
    switch (target.kind) {
        case ScriptTarget::Kind::Point:
            // A point names no object: both object and error stay empty, so a null object alone
            // does not mean failure.
            return match;
        case ScriptTarget::Kind::Path: {
            GameObject* o = scene.Find(target.path, true);
            if (o && o->IsDestroyRequested()) o = nullptr;
            if (!o) {
                match.error = "no object at " + target.path;
            } else if (activeOnly && !o->activeInHierarchy()) {
                // When the object's own flag is on, only an ancestor can be making it inactive.
                match.error = target.path + " is inactive" +
                              (o->activeSelf() ? " (a parent of it is inactive)" : "");
            } else {
                match.object = o;
            }
            return match;
        }
        case ScriptTarget::Kind::Component:
            return FindByComponent(scene, target, activeOnly);
    }
    return match;
}

}  // namespace engine
