// What a template field reader needs besides the JSON value: where it is (for messages), how to
// reach other objects of the same template, and how to load assets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Object;
class GameObject;
struct TypeInfo;

// What a reference field points at: an object, its transform, or a component of a type.
struct RefTarget {
    enum class Kind { GameObject, Transform, Component } kind = Kind::GameObject;
    const TypeInfo* componentType = nullptr;  // for Kind::Component: the field's declared type
    // When set, the component must have this bound method (button and toggle bindings); without
    // a ":Type" the first component of the object that has it is taken.
    std::string method;
};

class ReadContext {
public:
    virtual ~ReadContext() = default;

    // The file being read, for messages ("assets/Levels/Level001.json").
    std::string file;

    // Said after every message while set ("; it overrides ..." while a template's override of
    // a nested template's field is read).
    std::string note;

    // Records a problem at a JSON path ("/children/2/components/0/door").
    void Error(std::string_view jsonPath, std::string_view what);
    const std::vector<std::string>& errors() const { return _errors; }
    bool ok() const { return _errors.empty(); }

    // A reference written as "@Path/To/Object" or "@Path:ComponentType"; the setter receives the
    // target once every object of the template exists (or never, when validating).
    virtual void ResolveReference(std::string_view refText, std::string_view jsonPath,
                                  RefTarget target, std::function<void(Object*)> setter) = 0;

    // Loads an asset of the given C++ type by path; returns null and records an error when the
    // asset is missing or of another kind.
    virtual std::shared_ptr<Asset> LoadAsset(std::string_view assetPath, const std::type_info& kind,
                                             std::string_view jsonPath) = 0;

private:
    std::vector<std::string> _errors;
};

}  // namespace engine
