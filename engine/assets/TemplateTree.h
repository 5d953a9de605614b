// The object tree of a validated template: what each object is, with its components and field
// values, and the resolution of references ("@Panel/Cell03", "@Door:SpriteRenderer") in it.
// Nested templates are already flattened into it, so building a copy walks one flat list.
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

// Where a reference leads: a node, and a component of it (TemplateTree::TRANSFORM, or NONE for
// the object itself).
struct TemplateTarget {
    int node = -1;
    int component = -1;
    std::string error;  // set when the reference does not resolve
};

struct TemplateField {
    const FieldInfo* info = nullptr;
    const nlohmann::json* value = nullptr;  // inside the document (or nested one) that set it
    std::string jsonPath;                   // through every level of nesting, for messages
    int base = -1;  // the node its references start from (-1: the template's roots)
    // Those references as validation resolved them, in the order the field reads them, so that
    // building a copy resolves nothing.
    std::vector<TemplateTarget> references;
};

struct TemplateComponent {
    const TypeInfo* type = nullptr;  // null when the document names no usable type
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
    using Target = TemplateTarget;
    static constexpr int NONE = -1;
    static constexpr int TRANSFORM = -2;

    std::vector<TemplateNode> nodes;  // parents before their children
    std::vector<int> roots;           // one for a template, any number for a scene document
    bool scene = false;               // a {"objects": [...]} document

    // Resolves "@Path[:Type]" for a field that wants `target`. Paths start at `base`, the root of
    // the nested template whose file wrote the reference; with NONE they start at the template
    // root, and in a scene document their first segment names a root.
    Target Resolve(std::string_view reference, const RefTarget& target, int base = NONE) const;
    // "Panel/Cell03" as Resolve reads paths from `base`, or "the template root".
    std::string Describe(int node, int base = NONE) const;

    // One step or a whole "Panel/Cell03" path down from a node: the node reached, or NONE with
    // why ("no object \"Cell09\" under \"Panel\"", or two siblings share the name).
    struct Step {
        int node = NONE;
        bool ambiguous = false;
        std::string error;
    };
    Step Child(int node, std::string_view name, int base) const;
    Step Find(int from, std::string_view path) const;
};

}  // namespace engine
