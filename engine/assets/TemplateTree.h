// The object tree of a validated template: what each object is, with its components and field
// values, and the resolution of references ("@Panel/Cell03", "@Door:SpriteRenderer") in it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ReadContext.h"

namespace engine {

struct FieldInfo;
struct TypeInfo;

struct TemplateField {
    const FieldInfo* info = nullptr;
    const nlohmann::json* value = nullptr;  // inside the template's document
    std::string jsonPath;
};

struct TemplateComponent {
    const TypeInfo* type = nullptr;  // null when the document names no usable type
    const nlohmann::json* source = nullptr;
    std::string jsonPath;
    std::vector<TemplateField> fields;  // in the order the type registers them
};

struct TemplateNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    Vec3 scale{1, 1, 1};
    std::string jsonPath;  // "" for a template's root, "/children/2", "/objects/0"
    int parent = -1;
    std::vector<int> children;
    std::vector<TemplateComponent> components;  // the transform is implicit
};

class TemplateTree {
public:
    // Where a reference leads: a node, and a component of it (TRANSFORM, or NONE for the object).
    static constexpr int NONE = -1;
    static constexpr int TRANSFORM = -2;
    struct Target {
        int node = NONE;
        int component = NONE;
        std::string error;  // set when the reference does not resolve
    };

    std::vector<TemplateNode> nodes;  // parents before their children
    std::vector<int> roots;           // one for a template, any number for a scene document
    bool scene = false;               // a {"objects": [...]} document

    // Resolves "@Path[:Type]" for a field that wants `target`. Paths are relative to the template
    // root; in a scene document their first segment names a root.
    Target Resolve(std::string_view reference, const RefTarget& target) const;
    // "Panel/Cell03", or "the template root".
    std::string Describe(int node) const;
};

}  // namespace engine
