/*
 * Turns a template or scene document into a flat list of nodes, in two passes. ReadObject walks
 * the objects, going through ReadNested for a template file and ReadOverrides for the changes laid
 * over it, and queues component values in the file's Scope instead of reading them. ReadFields
 * then works through that queue, because a reference may point to an object that appears later. A
 * nested file finishes both passes before the object nesting it adds its own keys, so outer values
 * come later and win. One Context is shared by all these calls and gathers the errors Run hands
 * back.
 */
#include "engine/assets/TemplateValidator.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/NumericLimits.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// Checks references against the tree (nothing is wired) and loads the assets fields name. While
// a field is read, `base` is where its file's paths start and `resolved` collects its targets.
class TemplateValidator::Context final : public ReadContext {
public:
    Context(Template& t, AssetLoadContext* load) : _template(t), _load(load) {}

    void ResolveReference(std::string_view refText, std::string_view jsonPath, RefTarget target,
                          std::function<void(Object*)>) override {
        // A reference that fails adds an error and no target, so positions in the list match the
        // field's reads only when all of them resolved. The callback that would receive the object
        // is left uncalled, as no objects exist yet.
        auto r = _template._tree.Resolve(refText, target, base);
        if (!r.error.empty())
            Error(jsonPath, r.error);
        else if (resolved)
            resolved->push_back(std::move(r));
    }

    std::shared_ptr<Asset> LoadAsset(std::string_view assetPath, const std::type_info& kind,
                                     std::string_view jsonPath) override {
        if (!_load) {
            Error(jsonPath, "asset \"" + std::string(assetPath) +
                                "\" cannot be loaded: no asset system is reading this template");
            return nullptr;
        }
        // An empty path means the document's root and is shown as "/", so messages read "file: /"
        // rather than ending in a bare colon.
        const std::string where = file + ": " + (jsonPath.empty() ? "/" : std::string(jsonPath));
        Template* t = &_template;
        std::string written(assetPath);
        std::vector<std::string> optionalErrors;
        // The asset itself is stored by the callback, under the path as the document writes it.
        // The callback has its own copy of that path, so it does not depend on the view staying
        // valid, but it holds the template by plain pointer, so the template must be alive
        // whenever it runs. Errors go to a local list for an optional field, and otherwise to the
        // list that makes Run fail.
        const auto status = _load->LoadDependency(
            assetPath, kind, where,
            [t, written](std::shared_ptr<Asset> a) { t->_dependencies[written] = std::move(a); },
            optionalField ? optionalErrors : dependencyErrors);
        // An optional asset that fails costs a warning, with its reasons joined by "; ", and
        // leaves the result of Run alone.
        if (optionalField && status == AssetLoadContext::DependencyStatus::Failed) {
            std::string why;
            for (const std::string& e : optionalErrors) why += (why.empty() ? "" : "; ") + e;
            Log::Warning(where + ": \"" + written + "\" cannot be used (" + why +
                         "); the template loads without it");
        }
        return nullptr;  // the scratch value is thrown away
    }

    int base = TemplateTree::NONE;
    // Points at the references of a field local to ReadFields while that field is read, and is
    // null otherwise. It must be reset before the field is moved into its component.
    std::vector<TemplateTarget>* resolved = nullptr;
    std::vector<std::string> dependencyErrors;  // already naming their place
    bool optionalField = false;                 // the field being read can do without its asset

private:
    Template& _template;
    AssetLoadContext* _load;
};

// One file of the nesting: the top document, or a template an object of it nests (at any depth).
struct TemplateValidator::Scope {
    std::string file;    // "templates/RoomShell.json"
    std::string prefix;  // before this file's own JSON paths in messages; "" for the top document
    int base = TemplateTree::NONE;   // the node this file's root became (its paths start there)
    std::vector<std::string> chain;  // the files being read, outermost first, this one last

    // A component's field values as this file writes them (its declaration or an override).
    struct Values {
        // Node and component are kept as indexes because both vectors can grow, and so move their
        // elements, between queuing and reading.
        int node;
        size_t component;
        // Points into the document of the file being read, which the template owns, so that
        // document must stay in place for as long as the template's fields are used.
        const nlohmann::json* json;
        // Relative to this file; it goes through At before it reaches a message.
        std::string path;
        bool override = false;
    };
    // Filled by ReadComponents and ReadOverrides, then sorted and read by ReadFields once the
    // file's objects are all in the tree.
    std::vector<Values> values;

    // A path of this file as messages write it: "/children/0 (templates/RoomShell.json) /name".
    std::string At(const std::string& path) const {
        if (prefix.empty()) return path;
        return prefix + (path.empty() ? "/" : path);
    }
};

namespace {
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Repeats the keys ReadObject accepts, so a key added there has to be added here too.
const char* const OBJECT_KEYS =
    " (an object has name, tag, layer, active, transform, components, children, template, "
    "overrides)";
}  // namespace

// The template's document must be parsed before Run is called. The load context may be null: a
// document without nested templates or assets still validates, while one that names them gets an
// error at each place.
TemplateValidator::TemplateValidator(std::shared_ptr<Template> t, std::string displayName,
                                     AssetLoadContext* ctx)
    : _template(std::move(t)), _displayName(std::move(displayName)), _loadContext(ctx) {}

// Appends to the errors without clearing them: first those of the context, then those of required
// assets. After a failure the tree stays as far as it was built, broken components included, so it
// should be used only when this returns true.
bool TemplateValidator::Run(std::vector<std::string>& errors) {
    Context ctx(*_template, _loadContext);
    ctx.file = _displayName;
    const nlohmann::json& doc = _template->_document;
    TemplateTree& tree = _template->_tree;
    // The tree goes before the nested documents because its fields point into them.
    tree = {};
    _template->_nestedDocuments.clear();
    _template->_nestedFiles.clear();
    Scope top;
    top.file = _template->path();
    // The cycle check compares these entries with the keys ReadOtherFile returns, so the
    // template's path must be written in the same form for a file that nests itself to be noticed.
    top.chain = {top.file};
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
                const int n = ReadObject(objects[i], "/objects/" + std::to_string(i), -1, top, ctx);
                // An entry that is not an object gives -1 and becomes no root, but the others keep
                // their document position in their path: with a string at index 1, the roots are
                // "/objects/0" and "/objects/2".
                if (n >= 0) tree.roots.push_back(n);
            }
        }
    } else {
        const int n = ReadObject(doc, "", -1, top, ctx);
        if (n >= 0) {
            tree.roots.push_back(n);
            // Done after the read, so for a document without a name this also replaces a name that
            // came from a template nested at its root.
            if (!doc.contains("name")) tree.nodes[static_cast<size_t>(n)].name = _template->name();
        }
    }
    ReadFields(top, ctx);  // once the whole tree is known, so references can be checked against it
    CheckNumericLimits(doc, ctx);

    // Overrides add their values after the nested file's own: set them in the order the type
    // registers its fields, as a single document would.
    for (auto& node : tree.nodes) {
        for (auto& component : node.components) {
            // A component without a type had its fields skipped, and fewer than two fields need no
            // sorting.
            if (component.fields.size() < 2 || !component.type) continue;
            std::vector<const FieldInfo*> order;
            // Collects from the derived type to its base, with each type's fields backwards, so
            // that one reverse puts the base first. A base with a, b and a derived type with c
            // gives c, b, a and then a, b, c. If a nested file set c and an override adds a, the
            // stored c, a becomes a, c.
            for (const TypeInfo* t = component.type; t; t = t->base)
                for (auto f = t->fields.rbegin(); f != t->fields.rend(); ++f) order.push_back(&*f);
            std::reverse(order.begin(), order.end());
            auto rank = [&order](const TemplateField& f) {
                return std::find(order.begin(), order.end(), f.info) - order.begin();
            };
            std::stable_sort(component.fields.begin(), component.fields.end(),
                             [&rank](const TemplateField& a, const TemplateField& b) {
                                 return rank(a) < rank(b);
                             });
        }
    }

    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    errors.insert(errors.end(), ctx.dependencyErrors.begin(), ctx.dependencyErrors.end());
    return ctx.ok() && ctx.dependencyErrors.empty();
}

// Returns the node's index, or -1 when the JSON is not an object, in which case no node is added.
// Bad keys inside an object are reported and the rest is still read, so one run can show many
// problems. With `into` set, keys that are absent leave the node's existing values alone, while
// children and components are appended.
int TemplateValidator::ReadObject(const nlohmann::json& j, const std::string& path, int parent,
                                  Scope& scope, Context& ctx, int into) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, scope.At(path), "an object", j);
        return -1;
    }
    TemplateTree& tree = _template->_tree;
    const bool amending = into >= 0;  // an override, or a nested file's root
    // A node is appended before its children are read, so a parent's index is always lower than
    // its child's. That also holds for children an override adds to an older node.
    const int index = amending ? into : static_cast<int>(tree.nodes.size());
    if (!amending) {
        tree.nodes.emplace_back();
        tree.nodes.back().jsonPath = scope.At(path);
        tree.nodes.back().parent = parent;
    }
    // Looks the node up anew at each use, because reading children or a nested template can grow
    // the vector and would leave a stored reference dangling.
    auto node = [&tree, index]() -> TemplateNode& {
        return tree.nodes[static_cast<size_t>(index)];
    };

    // A nested template first; this object's own keys are laid over it.
    bool nested = false;
    if (j.contains("template")) {
        // Both cases pass `into`, and the path tells them apart: an override's path holds at least
        // "/overrides/" and its key, while a nested file's root starts at "". That root may nest a
        // further template into the same node.
        if (amending && !path.empty())  // an override (a nested file's root has path "")
            ctx.Error(scope.At(path + "/template"),
                      "an override cannot nest a template into an object that exists: add it "
                      "as a child instead");
        else
            nested = ReadNested(j, path, index, scope, ctx);
    }

    for (const auto& [key, value] : j.items()) {
        const std::string at = path + "/" + key;
        if (key == "template" || key == "overrides") {
            continue;
        } else if (key == "name") {
            FieldCodec<std::string>::Read(value, node().name, ctx, scope.At(at));
        } else if (key == "tag") {
            FieldCodec<std::string>::Read(value, node().tag, ctx, scope.At(at));
        } else if (key == "layer") {
            // The range is checked as long long before narrowing to int. An unsigned value too big
            // for long long turns negative in the conversion and is refused as well; 3.0 is not an
            // integer and gets the type error.
            if (value.is_number_integer() && value.get<long long>() >= 0 &&
                value.get<long long>() < 32)
                node().layer = value.get<int>();
            else if (value.is_number_integer())
                ctx.Error(scope.At(at), "layer " + value.dump() + " is out of range 0..31");
            else
                codec_detail::WrongType(ctx, scope.At(at), "an integer layer 0..31", value);
        } else if (key == "active") {
            FieldCodec<bool>::Read(value, node().active, ctx, scope.At(at));
        } else if (key == "transform") {
            ReadTransform(value, at, index, scope, ctx);
        } else if (key == "components") {
            ReadComponents(value, at, index, scope, ctx);
        } else if (key == "children") {
            if (!value.is_array()) {
                codec_detail::WrongType(ctx, scope.At(at), "an array of objects", value);
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                // The child is read into a local first, since the read may move the nodes; only
                // then is the parent looked up to store the index.
                const int child =
                    ReadObject(value[i], at + "/" + std::to_string(i), index, scope, ctx);
                if (child >= 0) node().children.push_back(child);
            }
        } else {
            ctx.Error(scope.At(at), "unknown key " + Quoted(key) + OBJECT_KEYS);
        }
    }

    // Last, so that they may reach what this object's own keys added.
    if (const auto overrides = j.find("overrides"); overrides != j.end()) {
        if (nested)
            ReadOverrides(*overrides, path + "/overrides", index, scope, ctx);
        else if (!j.contains("template"))
            ctx.Error(scope.At(path + "/overrides"),
                      "\"overrides\" adjust a nested template, and this object nests none "
                      "(give it a \"template\", or set its own keys directly)");
    }
    return index;
}

// Reads the file into the node at `index`, which the caller has already created, so the nested
// root and the nesting object become one node. False means there is nothing to lay overrides on,
// and the reason has been reported.
bool TemplateValidator::ReadNested(const nlohmann::json& j, const std::string& path, int index,
                                   Scope& scope, Context& ctx) {
    const std::string at = scope.At(path + "/template");
    const nlohmann::json& name = j["template"];
    if (!name.is_string()) {
        codec_detail::WrongType(ctx, at, "a template path", name);
        return false;
    }
    const std::string& written = name.get_ref<const std::string&>();
    if (!_loadContext) {
        ctx.Error(at, "template " + Quoted(written) +
                          " cannot be read: no asset system is reading this template");
        return false;
    }
    std::string key, text, problem;
    std::filesystem::path file;
    if (!_loadContext->ReadOtherFile(written, ".json", key, file, text, problem)) {
        ctx.Error(at, (key.empty() ? "template " : "missing template ") + Quoted(written) + ": " +
                          problem);
        return false;
    }
    // Looks only at the files currently open around this one, so two siblings may nest the same
    // file. With A nesting B and B nesting A, the message reads "A -> B -> A".
    if (std::find(scope.chain.begin(), scope.chain.end(), key) != scope.chain.end()) {
        std::string cycle;
        for (const auto& f : scope.chain) cycle += f + " -> ";
        ctx.Error(at, "templates nest each other in a cycle: " + cycle + key);
        return false;
    }
    auto doc = std::make_unique<nlohmann::json>();
    try {
        *doc = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        ctx.Error(at, Template::SyntaxMessage(key, text, e));
        return false;
    } catch (const nlohmann::json::out_of_range& e) {  // a number beyond a double: 1e999
        const std::string what = e.what();
        // Drops the library's bracketed exception id in front of the message and keeps the text
        // after it.
        ctx.Error(at, key + ": " + what.substr(what.find("] ") + 2));
        return false;
    }
    if (doc->is_object() && doc->contains("objects")) {
        ctx.Error(at, key +
                          " is a scene document ({\"objects\": [...]}); only a template of one "
                          "object can be nested");
        return false;
    }
    // The reference stays good after the move because the JSON lives on the heap: only the pointer
    // changes hands, also when the vector grows later.
    const nlohmann::json& inner = *doc;
    _template->_nestedDocuments.push_back(std::move(doc));
    _template->_nestedFiles.push_back({key, file});

    Scope nested;
    nested.file = key;
    const std::string here = scope.At(path);
    // Builds on the outer prefix, so levels add up. If the top root nests A.json and its child 2
    // nests B.json, the prefixes are "/ (A.json) " and "/ (A.json) /children/2 (B.json) ".
    nested.prefix = (here.empty() ? std::string("/") : here) + " (" + key + ") ";
    nested.base = index;
    nested.chain = scope.chain;
    nested.chain.push_back(key);
    // Set before the file is read, so that a "name" of the nesting object, which is handled after
    // this method returns, still replaces it.
    if (inner.is_object() && !inner.contains("name"))  // an unnamed root takes its file's name
        _template->_tree.nodes[static_cast<size_t>(index)].name =
            std::filesystem::path(key).stem().string();
    ReadObject(inner, "", -1, nested, ctx, index);
    // Must run before returning: the references are checked against the nested file's own subtree,
    // and these values have to be stored before the outer file's are.
    ReadFields(nested, ctx);
    CheckNumericLimits(inner, ctx, nested.prefix);
    return inner.is_object();
}

void TemplateValidator::ReadOverrides(const nlohmann::json& j, const std::string& path, int index,
                                      Scope& scope, Context& ctx) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, scope.At(path),
                                "an object of \"Path\" and \"Path:Component\" keys", j);
        return;
    }
    TemplateTree& tree = _template->_tree;
    for (const auto& [key, value] : j.items()) {
        const std::string at = path + "/" + key;
        std::string_view objectPath = key, typeName;
        // "Panel/Cell03:SpriteRenderer" splits into the object "Panel/Cell03" and the type
        // "SpriteRenderer". Splitting at the last colon lets an object name contain one, as in
        // "A:B:SpriteRenderer".
        const auto colon = objectPath.rfind(':');
        if (colon != std::string_view::npos) {
            typeName = objectPath.substr(colon + 1);
            objectPath = objectPath.substr(0, colon);
        }
        const TemplateTree::Step target = tree.Find(index, objectPath);
        if (target.node == TemplateTree::NONE) {
            ctx.Error(scope.At(at), "nothing to override: " + target.error);
            continue;
        }
        if (colon == std::string_view::npos) {  // the object: its keys, added components, children
            ReadObject(value, at, -1, scope, ctx, target.node);
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type) {
            ctx.Error(scope.At(at), "unknown component type " + Quoted(std::string(typeName)));
            continue;
        }
        if (type->IsA(Transform::StaticType())) {
            ctx.Error(scope.At(at),
                      "set a transform with {\"transform\": ...} on its object (key " +
                          Quoted(std::string(objectPath)) + ")");
            continue;
        }
        auto& components = tree.nodes[static_cast<size_t>(target.node)].components;
        // Takes the first component that is of the named type or derives from it, so a base type's
        // name works too. Components whose type was rejected are passed over.
        const auto found = std::find_if(
            components.begin(), components.end(),
            [type](const TemplateComponent& c) { return c.type && c.type->IsA(*type); });
        if (found == components.end()) {
            ctx.Error(scope.At(at), "nothing to override: " + tree.Describe(target.node, index) +
                                        " has no " + type->name);
            continue;
        }
        if (!value.is_object()) {
            codec_detail::WrongType(ctx, scope.At(at), "an object of field values", value);
            continue;
        }
        if (value.contains("type")) {
            ctx.Error(scope.At(at + "/type"),
                      "an override keeps its component's type; add a component with "
                      "{\"components\": [...]} on the object");
            continue;
        }
        // Only queued here. ReadFields checks it against the component's actual type, so an
        // override written with a base type's name can still set fields of the derived one.
        scope.values.push_back(
            {target.node, static_cast<size_t>(found - components.begin()), &value, at, true});
    }
}

void TemplateValidator::ReadTransform(const nlohmann::json& j, const std::string& path, int index,
                                      Scope& scope, Context& ctx) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, scope.At(path), "an object {position, rotation, scale}", j);
        return;
    }
    // Holding this reference is fine because nothing below adds nodes. Parts that are not written
    // keep what the node had, such as a nested file's position.
    TemplateNode& node = _template->_tree.nodes[static_cast<size_t>(index)];
    for (const auto& [key, value] : j.items()) {
        const std::string at = scope.At(path + "/" + key);
        if (key == "position") {
            FieldCodec<Vec3>::Read(value, node.position, ctx, at);
        } else if (key == "rotation") {
            FieldCodec<Vec3>::Read(value, node.rotation, ctx, at);
        } else if (key == "scale") {
            // The scale is replaced whole and only after a good read: [2, 3] gives 2, 3, 1 even if
            // the nested file had set another z, and a bad value leaves the old scale.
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
                                       Scope& scope, Context& ctx) {
    if (!j.is_array()) {
        codec_detail::WrongType(ctx, scope.At(path), "an array of components", j);
        return;
    }
    auto& components = _template->_tree.nodes[static_cast<size_t>(index)].components;
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& c = j[i];
        const std::string at = path + "/" + std::to_string(i);
        if (!c.is_object()) {
            codec_detail::WrongType(ctx, scope.At(at), "a component {\"type\": ...}", c);
            continue;
        }
        TemplateComponent component;
        component.jsonPath = scope.At(at);
        const auto type = c.find("type");
        if (type == c.end()) {
            ctx.Error(scope.At(at), "component without a \"type\"");
        } else if (!type->is_string()) {
            codec_detail::WrongType(ctx, scope.At(at + "/type"), "a component type name", *type);
        } else {
            const std::string& name = type->get_ref<const std::string&>();
            const TypeInfo* info = TypeRegistry::Instance().Find(name);
            if (!info) {
                ctx.Error(scope.At(at + "/type"), "unknown component type " + Quoted(name));
            } else if (info->IsA(Transform::StaticType())) {
                ctx.Error(scope.At(at + "/type"),
                          "every object has its transform: set it with \"transform\"");
            } else if (!info->factory) {
                ctx.Error(scope.At(at + "/type"),
                          "component type " + Quoted(name) + " is abstract and cannot be created");
            } else {
                component.type = info;
            }
        }
        // Kept even when broken so that component indexes match the document.
        components.push_back(std::move(component));
        // Uses the position in the node's list and not `i`, because a nested file may have put
        // components there already: if it brought two, the first one added here has `i` 0 but
        // index 2.
        scope.values.push_back({index, components.size() - 1, &c, at});
    }
}

void TemplateValidator::ReadFields(Scope& scope, Context& ctx) {
    TemplateTree& tree = _template->_tree;
    // Nested files have set this to their own root in the meantime, so it is set again for the
    // file whose values are read now.
    ctx.base = scope.base;
    // Object by object, as the tree lists them (a file's values for one component keep their
    // order: a later one wins).
    std::stable_sort(scope.values.begin(), scope.values.end(),
                     [](const Scope::Values& a, const Scope::Values& b) {
                         return a.node != b.node ? a.node < b.node : a.component < b.component;
                     });
    for (const Scope::Values& v : scope.values) {
        TemplateComponent& component =
            tree.nodes[static_cast<size_t>(v.node)].components[v.component];
        // The reason was reported when the component was read; without a type there are no fields
        // to check against.
        if (!component.type) continue;
        const nlohmann::json& j = *v.json;
        // Unknown keys first, in document order.
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            if (!component.type->FindField(key))
                ctx.Error(scope.At(v.path + "/" + key),
                          "unknown field " + Quoted(key) + " of " + component.type->name);
        }
        // Then the values, base type's fields first, in the order they are registered.
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = component.type; t; t = t->base) chain.push_back(t);
        std::reverse(chain.begin(), chain.end());
        std::unique_ptr<Component> scratch;  // only for fields registered without a checker
        for (const TypeInfo* t : chain) {
            for (const FieldInfo& f : t->fields) {
                // When a base and a derived type register the same name, only the entry FindField
                // picks is read, so one JSON value never becomes two fields.
                if (component.type->FindField(f.name) != &f) continue;  // shadowed
                const auto value = j.find(f.name);
                if (value == j.end()) continue;
                TemplateField field{&f, &*value, scope.At(v.path + "/" + f.name), scope.base, {}};
                ctx.resolved = &field.references;
                // An override's problem also says what it overrides, through every level.
                if (v.override) ctx.note = "; it overrides " + component.jsonPath + "/" + f.name;
                ctx.optionalField = f.optionalAsset;
                if (f.check) {
                    f.check(*value, ctx, field.jsonPath);
                } else {
                    // Created on first need and shared by the other unchecked fields of this
                    // block. The factory is there, since ReadComponents sets no type that lacks
                    // one.
                    if (!scratch) scratch = component.type->factory();
                    f.read(*scratch, *value, ctx, field.jsonPath);
                }
                // This state belongs to a single field. If it stayed set, the next field could
                // have a missing asset excused or carry a note about an override it is not part
                // of.
                ctx.optionalField = false;
                ctx.resolved = nullptr;
                ctx.note.clear();
                // A later file's value replaces an earlier one's.
                auto same = std::find_if(component.fields.begin(), component.fields.end(),
                                         [&f](const TemplateField& x) { return x.info == &f; });
                if (same != component.fields.end())
                    *same = std::move(field);
                else
                    component.fields.push_back(std::move(field));
            }
        }
    }
}

}  // namespace engine
