#include "engine/assets/TemplateValidator.h"

#include <algorithm>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// Checks references against the tree (nothing is wired) and loads the assets fields name.
class TemplateValidator::Context final : public ReadContext {
public:
    Context(Template& t, AssetLoadContext* load) : _template(t), _load(load) {}

    void ResolveReference(std::string_view refText, std::string_view jsonPath, RefTarget target,
                          std::function<void(Object*)>) override {
        auto r = _template._tree.Resolve(refText, target);
        if (!r.error.empty())
            Error(jsonPath, r.error);
        else
            _template._references.push_back({std::string(jsonPath), std::move(r)});
    }

    std::shared_ptr<Asset> LoadAsset(std::string_view assetPath, const std::type_info& kind,
                                     std::string_view jsonPath) override {
        if (!_load) {
            Error(jsonPath, "asset \"" + std::string(assetPath) +
                                "\" cannot be loaded: no asset system is reading this template");
            return nullptr;
        }
        const std::string where = file + ": " + (jsonPath.empty() ? "/" : std::string(jsonPath));
        Template* t = &_template;
        std::string written(assetPath);
        _load->LoadDependency(
            assetPath, kind, where,
            [t, written](std::shared_ptr<Asset> a) { t->_dependencies[written] = std::move(a); },
            dependencyErrors);
        return nullptr;  // the scratch value is thrown away
    }

    std::vector<std::string> dependencyErrors;  // already naming their place

private:
    Template& _template;
    AssetLoadContext* _load;
};

namespace {
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}
}  // namespace

TemplateValidator::TemplateValidator(std::shared_ptr<Template> t, std::string displayName,
                                     AssetLoadContext* ctx)
    : _template(std::move(t)), _displayName(std::move(displayName)), _loadContext(ctx) {}

bool TemplateValidator::Run(std::vector<std::string>& errors) {
    Context ctx(*_template, _loadContext);
    ctx.file = _displayName;
    const nlohmann::json& doc = _template->_document;
    TemplateTree& tree = _template->_tree;
    tree = {};
    _template->_references.clear();
    if (doc.is_object() && doc.contains("objects")) {
        tree.scene = true;
        for (const auto& [key, value] : doc.items())
            if (key != "objects")
                ctx.Error("/" + key, "unknown key " + Quoted(key) + " in a scene document");
        const auto& objects = doc["objects"];
        if (!objects.is_array()) {
            codec_detail::WrongType(ctx, "/objects", "an array of objects", objects);
        } else {
            for (size_t i = 0; i < objects.size(); ++i) {
                const int n = ReadObject(objects[i], "/objects/" + std::to_string(i), -1, ctx);
                if (n >= 0) tree.roots.push_back(n);
            }
        }
    } else {
        const int n = ReadObject(doc, "", -1, ctx);
        if (n >= 0) {
            tree.roots.push_back(n);
            if (!doc.contains("name")) tree.nodes[static_cast<size_t>(n)].name = _template->name();
        }
    }
    ReadFields(ctx);  // once the whole tree is known, so references can be checked against it
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    errors.insert(errors.end(), ctx.dependencyErrors.begin(), ctx.dependencyErrors.end());
    return ctx.ok() && ctx.dependencyErrors.empty();
}

int TemplateValidator::ReadObject(const nlohmann::json& j, const std::string& path, int parent,
                                  Context& ctx) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, path, "an object", j);
        return -1;
    }
    TemplateTree& tree = _template->_tree;
    const int index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    tree.nodes.back().jsonPath = path;
    tree.nodes.back().parent = parent;
    auto node = [&tree, index]() -> TemplateNode& {
        return tree.nodes[static_cast<size_t>(index)];
    };

    for (const auto& [key, value] : j.items()) {
        const std::string at = path + "/" + key;
        if (key == "name") {
            FieldCodec<std::string>::Read(value, node().name, ctx, at);
        } else if (key == "tag") {
            FieldCodec<std::string>::Read(value, node().tag, ctx, at);
        } else if (key == "layer") {
            if (value.is_number_integer() && value.get<long long>() >= 0 &&
                value.get<long long>() < 32)
                node().layer = value.get<int>();
            else if (value.is_number_integer())
                ctx.Error(at, "layer " + value.dump() + " is out of range 0..31");
            else
                codec_detail::WrongType(ctx, at, "an integer layer 0..31", value);
        } else if (key == "active") {
            FieldCodec<bool>::Read(value, node().active, ctx, at);
        } else if (key == "transform") {
            ReadTransform(value, at, index, ctx);
        } else if (key == "components") {
            ReadComponents(value, at, index, ctx);
        } else if (key == "children") {
            if (!value.is_array()) {
                codec_detail::WrongType(ctx, at, "an array of objects", value);
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                const int child = ReadObject(value[i], at + "/" + std::to_string(i), index, ctx);
                if (child >= 0) node().children.push_back(child);
            }
        } else {
            ctx.Error(at, "unknown key " + Quoted(key) +
                              " (an object has name, tag, layer, active, transform, components, "
                              "children)");
        }
    }
    return index;
}

void TemplateValidator::ReadTransform(const nlohmann::json& j, const std::string& path, int index,
                                      Context& ctx) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, path, "an object {position, rotation, scale}", j);
        return;
    }
    TemplateNode& node = _template->_tree.nodes[static_cast<size_t>(index)];
    for (const auto& [key, value] : j.items()) {
        const std::string at = path + "/" + key;
        if (key == "position") {
            FieldCodec<Vec3>::Read(value, node.position, ctx, at);
        } else if (key == "rotation") {
            FieldCodec<Vec3>::Read(value, node.rotation, ctx, at);
        } else if (key == "scale") {
            float s[3] = {1, 1, 1};  // a 2D scale leaves z at 1, not 0
            if (codec_detail::ReadFloats(value, s, 2, 3, ctx, at, "[x, y] or [x, y, z]"))
                node.scale = {s[0], s[1], s[2]};
        } else {
            ctx.Error(
                at, "unknown key " + Quoted(key) + " (a transform has position, rotation, scale)");
        }
    }
}

void TemplateValidator::ReadComponents(const nlohmann::json& j, const std::string& path, int index,
                                       Context& ctx) {
    if (!j.is_array()) {
        codec_detail::WrongType(ctx, path, "an array of components", j);
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& c = j[i];
        const std::string at = path + "/" + std::to_string(i);
        if (!c.is_object()) {
            codec_detail::WrongType(ctx, at, "a component {\"type\": ...}", c);
            continue;
        }
        TemplateComponent component;
        component.jsonPath = at;
        component.source = &c;
        const auto type = c.find("type");
        if (type == c.end()) {
            ctx.Error(at, "component without a \"type\"");
        } else if (!type->is_string()) {
            codec_detail::WrongType(ctx, at + "/type", "a component type name", *type);
        } else {
            const std::string& name = type->get_ref<const std::string&>();
            const TypeInfo* info = TypeRegistry::Instance().Find(name);
            if (!info) {
                ctx.Error(at + "/type", "unknown component type " + Quoted(name));
            } else if (info->IsA(Transform::StaticType())) {
                ctx.Error(at + "/type",
                          "every object has its transform: set it with \"transform\"");
            } else if (!info->factory) {
                ctx.Error(at + "/type",
                          "component type " + Quoted(name) + " is abstract and cannot be created");
            } else {
                component.type = info;
            }
        }
        // Kept even when broken so that component indexes match the document.
        _template->_tree.nodes[static_cast<size_t>(index)].components.push_back(
            std::move(component));
    }
}

void TemplateValidator::ReadFields(Context& ctx) {
    TemplateTree& tree = _template->_tree;
    for (auto& node : tree.nodes) {
        for (auto& component : node.components) {
            if (!component.type) continue;
            const nlohmann::json& j = *component.source;
            // Unknown keys first, in document order.
            for (const auto& [key, value] : j.items()) {
                if (key == "type") continue;
                if (!component.type->FindField(key))
                    ctx.Error(component.jsonPath + "/" + key,
                              "unknown field " + Quoted(key) + " of " + component.type->name);
            }
            // Then the values, base type's fields first, in the order they are registered.
            std::vector<const TypeInfo*> chain;
            for (const TypeInfo* t = component.type; t; t = t->base) chain.push_back(t);
            std::reverse(chain.begin(), chain.end());
            std::unique_ptr<Component> scratch;  // only for fields registered without a checker
            for (const TypeInfo* t : chain) {
                for (const FieldInfo& f : t->fields) {
                    if (component.type->FindField(f.name) != &f) continue;  // shadowed
                    const auto value = j.find(f.name);
                    if (value == j.end()) continue;
                    const std::string at = component.jsonPath + "/" + f.name;
                    if (f.check) {
                        f.check(*value, ctx, at);
                    } else {
                        if (!scratch) scratch = component.type->factory();
                        f.read(*scratch, *value, ctx, at);
                    }
                    component.fields.push_back({&f, &*value, at});
                }
            }
        }
    }
}

}  // namespace engine
