#include "engine/assets/Instantiate.h"

#include <chrono>

#include "engine/assets/LoadTimings.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Wires references to the objects just made. Everything exists before the first field is read,
// so setters run at once (a field behind a setter reads into a temporary and passes it on).
class BuildContext final : public ReadContext {
public:
    BuildContext(const Template& t, const std::vector<GameObject*>& objects,
                 const std::vector<std::vector<Component*>>& components)
        : _template(t), _objects(objects), _components(components) {}

    // The field about to be read: its references were resolved when the template was validated.
    void Begin(const TemplateField& f) {
        _field = &f;
        _next = 0;
    }

    void ResolveReference(std::string_view refText, std::string_view jsonPath, RefTarget target,
                          std::function<void(Object*)> setter) override {
        // A field reads its references in the order validation read them; resolve afresh should
        // a reader ever ask for one validation did not see.
        TemplateTree::Target fresh;
        const TemplateTree::Target* r = nullptr;
        if (_field && _next < _field->references.size()) {
            r = &_field->references[_next++];
        } else {
            fresh = _template.tree().Resolve(refText, target, _field ? _field->base : -1);
            r = &fresh;
        }
        if (!r->error.empty()) {
            Error(jsonPath, r->error);
            return;
        }
        GameObject* o = _objects[static_cast<size_t>(r->node)];
        Object* result = o;
        if (target.kind == RefTarget::Kind::Transform || r->component == TemplateTree::TRANSFORM)
            result = o->transform();
        else if (target.kind == RefTarget::Kind::Component)
            result = _components[static_cast<size_t>(r->node)][static_cast<size_t>(r->component)];
        setter(result);
    }

    std::shared_ptr<Asset> LoadAsset(std::string_view assetPath, const std::type_info&,
                                     std::string_view jsonPath) override {
        // Validation loaded every asset a field names, and the template holds them.
        if (auto a = _template.FindDependency(std::string(assetPath))) return a;
        Error(jsonPath,
              "asset \"" + std::string(assetPath) + "\" was not loaded with the template");
        return nullptr;
    }

private:
    const Template& _template;
    const std::vector<GameObject*>& _objects;
    const std::vector<std::vector<Component*>>& _components;
    const TemplateField* _field = nullptr;
    size_t _next = 0;  // the next of the field's resolved references
};

std::vector<GameObject*> Build(Scene& scene, const Template& t, Transform* parent,
                               const Vec3* worldPosition, const Vec3* worldEuler) {
    const TemplateTree& tree = t.tree();
    std::vector<GameObject*> objects(tree.nodes.size(), nullptr);
    std::vector<std::vector<Component*>> components(tree.nodes.size());

    // Objects and components, no lifecycle yet. Parents come before children in the list.
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const TemplateNode& n = tree.nodes[i];
        Transform* p = n.parent < 0 ? parent : objects[static_cast<size_t>(n.parent)]->transform();
        GameObject* o = scene.CreateObjectUnderConstruction(n.name, p);
        objects[i] = o;
        o->tag = n.tag;
        o->layer = n.layer;
        if (!n.active) o->SetActive(false);
        Transform* tr = o->transform();
        if (n.position != Vec3(0, 0, 0)) tr->SetLocalPosition(n.position);
        if (n.rotation != Vec3(0, 0, 0)) tr->SetLocalEulerAngles(n.rotation);
        if (n.scale != Vec3(1, 1, 1)) tr->SetLocalScale(n.scale);
        components[i].reserve(n.components.size());
        for (const auto& c : n.components) components[i].push_back(o->AddComponent(*c.type));
    }

    BuildContext ctx(t, objects, components);
    ctx.file = t.path();
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const TemplateNode& n = tree.nodes[i];
        for (size_t c = 0; c < n.components.size(); ++c) {
            Component* component = components[i][c];
            if (!component) continue;
            for (const auto& f : n.components[c].fields) {
                ctx.Begin(f);
                f.info->read(*component, *f.value, ctx, f.jsonPath);
            }
        }
    }
    // The template was validated when loaded; anything here is an engine fault worth a line.
    for (const auto& e : ctx.errors()) Log::Error(e);

    std::vector<GameObject*> roots;
    for (int r : tree.roots) roots.push_back(objects[static_cast<size_t>(r)]);
    if (!roots.empty() && worldPosition) roots[0]->transform()->SetPosition(*worldPosition);
    if (!roots.empty() && worldEuler) roots[0]->transform()->SetEulerAngles(*worldEuler);
    for (GameObject* root : roots) scene.FinishConstruction(root);
    return roots;
}

GameObject* BuildOne(Scene& scene, const Template& t, Transform* parent, const Vec3* position,
                     const Vec3* euler) {
    if (t.isScene()) {
        Log::Error(t.path() +
                   ": a scene document has several roots; instantiate it with "
                   "InstantiateAll");
        return nullptr;
    }
    const auto start = std::chrono::steady_clock::now();
    auto roots = Build(scene, t, parent, position, euler);
    scene.System<LoadTimings>().Record(
        LoadTiming::Kind::Instantiate, t.path(),
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace

GameObject* Instantiate(Scene& scene, const Template& t, Transform* parent) {
    return BuildOne(scene, t, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& t, Transform& parent) {
    return BuildOne(parent.scene(), t, &parent, nullptr, nullptr);
}

GameObject* Instantiate(Scene& scene, const Template& t, Vec3 worldPosition, Vec3 worldEulerAngles,
                        Transform* parent) {
    return BuildOne(scene, t, parent, &worldPosition, &worldEulerAngles);
}

std::vector<GameObject*> InstantiateAll(Scene& scene, const Template& t, Transform* parent) {
    return Build(scene, t, parent, nullptr, nullptr);
}

}  // namespace engine
