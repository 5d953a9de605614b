/*
 * Turns a component and property name into a pair of functions that read and write one float on a
 * live object. Bind walks the target's components in order and asks three sources about each:
 * properties registered in code, the built-in Transform vectors, then the reflected fields. The
 * first source that knows the name wins. Each accessor holds a Ref to its component, so it reads 0
 * and writes nothing once that component is gone. The registry is the shared state, filled by
 * Register and searched at bind time.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
struct Custom {
    AnimatableProperties::Getter get;
    AnimatableProperties::Setter set;
};

// A function-local static, built at the first call: Register runs from static initialisers in
// other source files, whose order against this one is not fixed. Keyed by type name, then
// property.
std::map<std::pair<std::string, std::string>, Custom, std::less<>>& Registry() {
    static std::map<std::pair<std::string, std::string>, Custom, std::less<>> registry;
    return registry;
}

// Field values written back through reflection hold no references or assets.
class ValueContext final : public ReadContext {
public:
    void ResolveReference(std::string_view, std::string_view jsonPath, RefTarget,
                          std::function<void(Object*)>) override {
        Error(jsonPath, "not a number");
    }
    std::shared_ptr<Asset> LoadAsset(std::string_view, const std::type_info&,
                                     std::string_view jsonPath) override {
        Error(jsonPath, "not a number");
        return nullptr;
    }
};

// Maps a one-letter element to its place in the array, so x and r are both 0. A longer name such
// as "xy" gives -1, which the callers treat as no such element.
int ElementIndex(std::string_view element) {
    if (element.size() != 1) return -1;
    switch (element[0]) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// Position, rotation and scale, under their template names and their local* names.
PropertyAccessor TransformProperty(Transform& t, std::string_view property) {
    const auto dot = property.find('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view what = property.substr(0, dot);
    const int axis = ElementIndex(property.substr(dot + 1));
    // w and a map to 3, which a three-part vector lacks, so "position.w" is turned down here.
    if (axis < 0 || axis > 2) return {};
    Vec3 (Transform::*get)() const = nullptr;
    void (Transform::*set)(Vec3) = nullptr;
    if (what == "localPosition" || what == "position") {
        get = &Transform::localPosition;
        set = &Transform::SetLocalPosition;
    } else if (what == "localScale" || what == "scale") {
        get = &Transform::localScale;
        set = &Transform::SetLocalScale;
    } else if (what == "localEulerAngles" || what == "rotation") {
        get = &Transform::localEulerAngles;
        set = &Transform::SetLocalEulerAngles;
    } else {
        return {};
    }
    auto component = [axis](Vec3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    Ref<Transform> ref(&t);
    return {[ref, get, component] {
                if (!ref) return 0.0f;
                Vec3 v = (ref.get()->*get)();
                return component(v);
            },
            [ref, get, set, component](float value) {
                if (!ref) return;
                // Reads the vector again on each write, so the other two axes keep whatever they
                // hold by now.
                Vec3 v = (ref.get()->*get)();
                component(v) = value;
                (ref.get()->*set)(v);
            }};
}

// A number field, or one element of a vector or colour field.
PropertyAccessor ReflectedProperty(Component& c, std::string_view property) {
    const auto dot = property.find('.');
    std::string field(property.substr(0, dot));
    int element = dot == std::string_view::npos ? -1 : ElementIndex(property.substr(dot + 1));
    if (dot != std::string_view::npos && element < 0) return {};
    const FieldInfo* info = c.type().FindField(field);
    // A field really named "alpha" goes first. Otherwise this falls back to element 3 of "color",
    // and a colour written as three numbers then fails the size test below.
    if (!info && property == "alpha") {  // the alpha of a coloured thing
        info = c.type().FindField("color");
        element = 3;
    }
    if (!info || !info->write || !info->read) return {};
    // Written out once now to check the shape: a plain name needs a number, "color.g" an array
    // with a number at place 1.
    const nlohmann::json now = info->write(c);
    if (element < 0 ? !now.is_number()
                    : !now.is_array() || static_cast<size_t>(element) >= now.size() ||
                          !now[static_cast<size_t>(element)].is_number())
        return {};
    Ref<Component> ref(&c);
    return {[ref, info, element]() -> float {
                if (!ref) return 0.0f;
                const nlohmann::json v = info->write(*ref);
                const nlohmann::json& n = element < 0 ? v : v[static_cast<size_t>(element)];
                return n.is_number() ? n.get<float>() : 0.0f;
            },
            [ref, info, element](float value) {
                if (!ref) return;
                // The whole field goes out to JSON, one number changes, and the whole goes back in
                // through read, so the other elements survive.
                nlohmann::json v = info->write(*ref);
                if (element < 0)
                    v = value;
                else
                    v[static_cast<size_t>(element)] = value;
                ValueContext ctx;
                info->read(*ref, v, ctx, "");
            }};
}

// Goes from the type up through its bases, so an entry for a derived type hides one for its base.
const Custom* FindCustom(const TypeInfo& type, std::string_view property) {
    auto& registry = Registry();
    for (const TypeInfo* t = &type; t; t = t->base) {
        auto it = registry.find(std::make_pair(t->name, std::string(property)));
        if (it != registry.end()) return &it->second;
    }
    return nullptr;
}
}  // namespace

bool AnimatableProperties::Register(std::string typeName, std::string property, Getter get,
                                    Setter set) {
    // Assigning through [] means a second registration of the same pair replaces the first.
    Registry()[{std::move(typeName), std::move(property)}] = {std::move(get), std::move(set)};
    return true;
}

PropertyAccessor AnimatableProperties::Bind(GameObject& target, std::string_view component,
                                            std::string_view property, std::string& why) {
    const TypeInfo* wanted = nullptr;
    if (!component.empty()) {
        wanted = TypeRegistry::Instance().Find(component);
        if (!wanted) {
            why = "no component type \"" + std::string(component) + "\"";
            return {};
        }
    }
    bool sawWanted = false;
    for (const auto& owned : target.components()) {
        Component& c = *owned;
        // IsA also lets derived types through. A matching component without the property does not
        // end the search, since a later one of the same type may have it.
        if (wanted && !c.type().IsA(*wanted)) continue;
        sawWanted = true;
        if (const Custom* custom = FindCustom(c.type(), property)) {
            Ref<Component> ref(&c);
            // A copy, so the accessor does not depend on the registry entry staying as it is.
            const Custom k = *custom;
            return {[ref, k] { return ref ? k.get(*ref) : 0.0f; },
                    [ref, k](float v) {
                        if (ref) k.set(*ref, v);
                    }};
        }
        if (auto* t = dynamic_cast<Transform*>(&c))
            if (PropertyAccessor a = TransformProperty(*t, property)) return a;
        if (PropertyAccessor a = ReflectedProperty(c, property)) return a;
    }
    // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string temporaries.
    std::string at = "\"";
    at += target.transform()->path();
    at += '"';
    if (wanted && !sawWanted) {
        why = at;
        why += " has no ";
        why += component;
    } else {
        why = "no ";
        why += wanted ? component : std::string_view("component");
        why += " of ";
        why += at;
        why += " has an animatable property \"";
        why += property;
        why += '"';
    }
    return {};
}

}  // namespace engine
