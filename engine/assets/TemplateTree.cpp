/*
 * Finds objects and components in a template's tree by the names written in references such as
 * "@Shelf/Door:SpriteRenderer". Resolve splits the text into a path and a type, picks a starting
 * object, steps down with Child one name at a time, then looks for a fitting component on the
 * object reached. Find does the path part alone. Failures come back as text in the result, with
 * objects named by Describe, and the tree itself is not changed.
 */
#include "engine/assets/TemplateTree.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}
}  // namespace

// Climbs from the node to the root, putting each name in front. For Door in Shelf in the root
// Level it gives "Shelf/Door"; in a scene without a base the root's name is kept, since it tells
// the roots apart.
std::string TemplateTree::Describe(int node, int base) const {
    if (node < 0) return "the template";
    std::string path;
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
        if (n == base || (base == NONE && !scene && nodes[static_cast<size_t>(n)].parent < 0))
            break;  // paths start below the root
        path = path.empty() ? nodes[static_cast<size_t>(n)].name
                            : nodes[static_cast<size_t>(n)].name + "/" + path;
    }
    return path.empty() ? std::string("the template root") : "\"" + path + "\"";
}

// Succeeds only when exactly one child has the name. The first match is remembered while counting,
// but dropped again if a second turns up, so a reference never depends on the order of siblings.
TemplateTree::Step TemplateTree::Child(int node, std::string_view name, int base) const {
    Step out;
    int matches = 0;
    for (int c : nodes[static_cast<size_t>(node)].children)
        if (nodes[static_cast<size_t>(c)].name == name) {
            if (matches++ == 0) out.node = c;
        }
    if (matches == 1) return out;
    out.node = NONE;
    out.ambiguous = matches > 1;
    out.error = matches == 0 ? "no object " + Quote(name) + " under " + Describe(node, base)
                             : Describe(node, base) + " has " + std::to_string(matches) +
                                   " children named " + Quote(name);
    return out;
}

TemplateTree::Step TemplateTree::Find(int from, std::string_view path) const {
    Step out;
    out.node = from;
    while (!path.empty() && out.node != NONE) {
        const auto slash = path.find('/');
        const std::string_view s = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "a//b" means "a/b" and an empty path gives the starting
        // object. Passing `from` as the base makes error paths start there.
        if (!s.empty()) out = Child(out.node, s, from);
    }
    return out;
}

TemplateTree::Target TemplateTree::Resolve(std::string_view reference, const RefTarget& target,
                                           int base) const {
    Target out;
    // Clears the node as well, because the later checks fail after out.node has been set.
    auto fail = [&out](std::string message) {
        out.node = NONE;
        out.error = std::move(message);
        return out;
    };
    std::string_view body = reference.substr(1);  // past '@'
    std::string_view typeName;
    // The last colon splits off the type: "@Door:SpriteRenderer" gives the path "Door" and the
    // type "SpriteRenderer". With an empty path, as in "@:SpriteRenderer", the starting object
    // itself is meant.
    if (const auto colon = body.rfind(':'); colon != std::string_view::npos) {
        typeName = body.substr(colon + 1);
        body = body.substr(0, colon);
        if (typeName.empty())
            return fail("reference " + Quote(reference) + " names no component type after ':'");
    }

    std::vector<std::string_view> segments;
    while (!body.empty()) {
        const auto slash = body.find('/');
        const std::string_view s = body.substr(0, slash);
        body = slash == std::string_view::npos ? std::string_view{} : body.substr(slash + 1);
        if (!s.empty()) segments.push_back(s);
    }

    // Walk the path; a name that two siblings share would make the reference ambiguous.
    int node = NONE;
    size_t first = 0;
    // A base stands in for the root: segments are looked up below it, and no segment leads back up
    // to a parent.
    if (base != NONE) {
        node = base;
    } else if (scene) {
        if (segments.empty())
            return fail("reference " + Quote(reference) +
                        " names no object: a scene has several roots");
        int matches = 0;
        for (int r : roots)
            if (nodes[static_cast<size_t>(r)].name == segments[0]) {
                if (matches++ == 0) node = r;
            }
        if (matches == 0)
            return fail("dangling reference " + Quote(reference) + ": no root object \"" +
                        std::string(segments[0]) + "\"");
        if (matches > 1)
            return fail("ambiguous reference " + Quote(reference) + ": " + std::to_string(matches) +
                        " root objects are named \"" + std::string(segments[0]) + "\"");
        // The first segment has already chosen the root: for "@Room/Door" the loop below starts at
        // "Door".
        first = 1;
    } else {
        node = roots.empty() ? NONE : roots[0];
        if (node == NONE)
            return fail("dangling reference " + Quote(reference) + ": the template is empty");
    }
    for (size_t i = first; i < segments.size(); ++i) {
        const Step step = Child(node, segments[i], base);
        if (step.node == NONE)
            return fail((step.ambiguous ? "ambiguous reference " : "dangling reference ") +
                        Quote(reference) + ": " + step.error);
        node = step.node;
    }
    out.node = node;

    const TypeInfo* named = nullptr;
    if (!typeName.empty()) {
        named = TypeRegistry::Instance().Find(typeName);
        if (!named)
            return fail("unknown component type \"" + std::string(typeName) + "\" in reference " +
                        Quote(reference));
    }
    const TypeInfo* wanted = target.kind == RefTarget::Kind::Component && target.componentType
                                 ? target.componentType
                                 : nullptr;
    // The named type may be the wanted one or derive from it. The search then uses the named type,
    // the narrower of the two.
    if (named && wanted && !named->IsA(*wanted))
        return fail("reference " + Quote(reference) + " names a " + named->name + ", not a " +
                    wanted->name);
    const TypeInfo* search = named ? named : wanted;
    // A type name written in the reference is still checked below when the target is an object.
    if (!search) return out;  // an object or its transform, no component asked for

    // The transform counts as the object's first component, as GetComponent sees it.
    const TemplateNode& n = nodes[static_cast<size_t>(node)];
    const std::string& method = target.method;
    auto fits = [&method](const TypeInfo& t) { return method.empty() || t.FindMethod(method); };
    int found = NONE;
    bool typeSeen = false;
    // The transform is not in n.components, so it is tried apart and first. A search for a base
    // type of Transform finds it too, unless a method is asked for that it lacks.
    if (Transform::StaticType().IsA(*search)) {
        typeSeen = true;
        if (fits(Transform::StaticType())) found = TRANSFORM;
    }
    // The first component that fits wins, and a second of the same type is no error. The index
    // counts entries of n.components, and Instantiate.cpp uses it to pick from the components it
    // built in that order.
    for (size_t i = 0; found == NONE && i < n.components.size(); ++i) {
        const TypeInfo* t = n.components[i].type;
        if (!t || !t->IsA(*search)) continue;
        typeSeen = true;
        if (fits(*t)) found = static_cast<int>(i);
    }
    if (found == NONE) {
        const std::string who = Describe(node, base);
        if (!method.empty() && search == &Component::StaticType())
            return fail("dangling reference " + Quote(reference) + ": no component of " + who +
                        " has a method \"" + method + "\"");
        // typeSeen separates a component that is there but lacks the method from one that is not
        // there at all.
        if (!method.empty() && typeSeen)
            return fail("dangling reference " + Quote(reference) + ": the " + search->name +
                        " of " + who + " has no method \"" + method + "\"");
        return fail("dangling reference " + Quote(reference) + ": " + who + " has no " +
                    search->name);
    }
    // For other targets the component was only a condition to meet, and the result names just the
    // object.
    if (target.kind == RefTarget::Kind::Component) out.component = found;
    return out;
}

}  // namespace engine
