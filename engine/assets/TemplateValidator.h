// Builds a template's object tree from its document and checks everything before anything is
// created: keys, value types, component types, fields (through their codecs), references
// against the tree and the assets fields name. Every problem is collected, not just the first.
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

    int ReadObject(const nlohmann::json& j, const std::string& path, int parent, Context& ctx);
    void ReadTransform(const nlohmann::json& j, const std::string& path, int node, Context& ctx);
    void ReadComponents(const nlohmann::json& j, const std::string& path, int node, Context& ctx);
    void ReadFields(Context& ctx);

    std::shared_ptr<Template> _template;
    std::string _displayName;
    AssetLoadContext* _loadContext;
};

}  // namespace engine
