// A template: a validated tree of objects with their components and field values, read from a
// JSON document, ready to be instantiated any number of times. A document is one object (a
// template, such as a level) or {"objects": [...]} (a scene with several roots):
//
//   {"name": "Level001", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "LevelController", "door": "@Door:SpriteRenderer"}],
//    "children": [{"name": "Door", "components": [...]}]}
//
// An object may nest another template and adjust it (engine/assets/README.md):
//
//   {"template": "templates/RoomShell", "name": "Level003",
//    "overrides": {"Door:SpriteRenderer": {"sprite": "sprites/common/DoorMetal.svg"}},
//    "children": [{"name": "Shelf", ...}]}
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/TemplateTree.h"
#include "engine/core/Asset.h"

namespace engine {

class AssetLoadContext;

class Template final : public Asset {
public:
    explicit Template(std::string path) : Asset(std::move(path)) {}

    // Parses and fully validates a document; null when anything is wrong, with every problem in
    // `errors` ("assets/Levels/Level003.json: /children/2/components/0/door: dangling reference
    // \"@Dor\""). `ctx` loads the assets its fields name (null: such fields are errors).
    static std::shared_ptr<Template> Parse(std::string_view json, const std::string& path,
                                           const std::string& displayName, AssetLoadContext* ctx,
                                           std::vector<std::string>& errors);

    bool isScene() const { return _tree.scene; }
    size_t objectCount() const { return _tree.nodes.size(); }
    const TemplateTree& tree() const { return _tree; }
    const nlohmann::json& document() const { return _document; }

    // An asset a field names, by the path written there; loaded with the template and kept alive
    // by it while it lives.
    std::shared_ptr<Asset> FindDependency(const std::string& pathAsWritten) const;
    size_t dependencyCount() const { return _dependencies.size(); }

    // The templates it nests, at any depth, in the order they were read (a file nested twice is
    // listed twice): what to watch for a reload.
    struct NestedFile {
        std::string path;  // "templates/RoomShell.json"
        std::filesystem::path file;
    };
    const std::vector<NestedFile>& nestedFiles() const { return _nestedFiles; }

    // "assets/Levels/Level003.json: line 3, column 5: syntax error while parsing ...".
    static std::string SyntaxMessage(const std::string& file, std::string_view text,
                                     const nlohmann::json::parse_error& e);

private:
    friend class TemplateValidator;

    nlohmann::json _document;  // the tree's field values point into it and into the nested ones
    std::vector<std::unique_ptr<const nlohmann::json>> _nestedDocuments;
    std::vector<NestedFile> _nestedFiles;
    TemplateTree _tree;
    std::unordered_map<std::string, std::shared_ptr<Asset>> _dependencies;
};

}  // namespace engine
