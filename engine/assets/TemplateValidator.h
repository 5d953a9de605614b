// Builds a template's object tree from its document and checks everything before anything is
// created: keys, value types, component types, fields (through their codecs), references
// against the tree and the assets fields name. Every problem is collected, not just the first.
//
// Nested templates ({"template": "templates/RoomShell", ...}) are read from their files and
// flattened into the same tree, the nesting object's keys and "overrides" laid over them. Each
// file's fields are checked once its subtree is whole, references starting from that file's own
// root; messages name the path through every level: "assets/Levels/Level003.json: / (templates/
// RoomShell.json) /children/4/components/1/size: wrong type: ...".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetLoadContext;
class Template;

class TemplateValidator {
public:
    TemplateValidator(std::shared_ptr<Template> t, std::string displayName, AssetLoadContext* ctx);
    // Fills the template's tree; false (with `errors` appended) when anything is wrong.
    bool Run(std::vector<std::string>& errors);

private:
    class Context;
    struct Scope;

    // Reads an object into a new node, or onto `into` (an override of a node already read).
    int ReadObject(const nlohmann::json& j, const std::string& path, int parent, Scope& scope,
                   Context& ctx, int into = -1);
    // Reads the template `j["template"]` names into `node`; false when it cannot be read.
    bool ReadNested(const nlohmann::json& j, const std::string& path, int node, Scope& scope,
                    Context& ctx);
    void ReadOverrides(const nlohmann::json& j, const std::string& path, int node, Scope& scope,
                       Context& ctx);
    void ReadTransform(const nlohmann::json& j, const std::string& path, int node, Scope& scope,
                       Context& ctx);
    void ReadComponents(const nlohmann::json& j, const std::string& path, int node, Scope& scope,
                        Context& ctx);
    // Checks the field values a file wrote, now that the subtree they refer into is whole.
    void ReadFields(Scope& scope, Context& ctx);

    std::shared_ptr<Template> _template;
    std::string _displayName;
    AssetLoadContext* _loadContext;
};

}  // namespace engine
