// Component reflection: every component type is registered once with a factory, its fields
// (name -> member, read from templates) and its callable methods (name -> member function, used
// by SendMessage and by button and toggle bindings).
//
//   class Lamp : public engine::Behaviour {
//       KH_COMPONENT(Lamp, engine::Behaviour)
//   public:
//       float brightness = 1;
//       void SwitchOn();
//   private:
//       float _warmth = 0.5f;      // set by templates, private all the same
//   };
//   KH_REGISTER(Lamp) {            // in Lamp.cpp, one line per field or method
//       type.Field("brightness", &Lamp::brightness);
//       type.Field("_warmth", &Lamp::_warmth);
//       type.Method("SwitchOn", &Lamp::SwitchOn);
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class Component;
class ReadContext;

// The optional argument of a bound method call (a toggle passes its new value).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, ReadContext&, const std::string&)> read;
    std::function<nlohmann::json(const Component&)> write;
    // Reads the value into a scratch variable of the field's type, so a template can be validated
    // (off the main thread) without creating components or running setters.
    std::function<void(const nlohmann::json&, ReadContext&, const std::string&)> check;
    // An asset the object can do without: when it is missing or broken the template still loads,
    // with the field empty and a warning naming the place, instead of failing as a whole.
    bool optionalAsset = false;
};

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Lookups walk up to the base types.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    void Add(TypeInfo* type);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, TypeInfo*, std::less<>> _types;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, ReadContext& ctx,
                          const std::string& path) {
            FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx, path);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
        };
        f.check = &CheckValue<M>;
        _info.fields.push_back(std::move(f));
        return *this;
    }

    // Marks the field registered last as an asset the object can do without.
    TypeBuilder& OptionalAsset() {
        _info.fields.back().optionalAsset = true;
        return *this;
    }

    // A field behind a setter (the setter keeps derived state in step).
    template <class M, class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [setter](Component& c, const nlohmann::json& j, ReadContext& ctx,
                          const std::string& path) {
            M value{};
            FieldCodec<M>::Read(j, value, ctx, path);
            (static_cast<T&>(c).*setter)(value);
        };
        f.write = [getter](const Component& c) {
            return FieldCodec<M>::Write((static_cast<const T&>(c).*getter)());
        };
        f.check = &CheckValue<M>;
        _info.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "bound methods take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        m.takesArgument = sizeof...(A) == 1;
        m.call = [fn](Component& c, const MethodArg& arg) {
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                (static_cast<T&>(c).*fn)();
            } else {
                (static_cast<T&>(c).*fn)(ArgAs<std::remove_cvref_t<A>>(arg)...);
            }
        };
        _info.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <class M>
    static void CheckValue(const nlohmann::json& j, ReadContext& ctx, const std::string& path) {
        M scratch{};
        FieldCodec<M>::Read(j, scratch, ctx, path);
    }

    template <class P>
    static P ArgAs(const MethodArg& arg) {
        if (const P* p = std::get_if<P>(&arg)) return *p;
        if constexpr (std::is_arithmetic_v<P>) {
            if (auto b = std::get_if<bool>(&arg)) return static_cast<P>(*b);
            if (auto i = std::get_if<int>(&arg)) return static_cast<P>(*i);
            if (auto f = std::get_if<float>(&arg)) return static_cast<P>(*f);
        }
        return P{};
    }

    TypeInfo& _info;
};

template <class T, class Base>
TypeInfo& RegisterType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    static TypeInfo info;
    info.name = name;
    if constexpr (!std::is_same_v<T, Base>) info.base = &Base::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.factory = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    describe(builder);
    TypeRegistry::Instance().Add(&info);
    return info;
}

}  // namespace engine

// Inside a component class: declares its reflection hooks. The description is a member of the
// class, so KH_REGISTER may name private and protected fields and methods.
#define KH_COMPONENT(Class, BaseClass)                                              \
public:                                                                             \
    using Base = BaseClass;                                                         \
    static ::engine::TypeInfo& StaticType();                                        \
    const ::engine::TypeInfo& type() const override { return StaticType(); }        \
                                                                                    \
private:                                                                            \
    static void KhDescribe(::engine::TypeBuilder<Class>& type);                     \
                                                                                    \
private:

// In the component's .cpp file, followed by a body of type.Field / type.Method lines.
#define KH_REGISTER(Class)                                                          \
    ::engine::TypeInfo& Class::StaticType() {                                       \
        static ::engine::TypeInfo& t =                                              \
            ::engine::RegisterType<Class, Class::Base>(#Class, &Class::KhDescribe); \
        return t;                                                                   \
    }                                                                               \
    [[maybe_unused]] static const ::engine::TypeInfo& kh_registered_##Class =       \
        Class::StaticType();                                                        \
    void Class::KhDescribe([[maybe_unused]] ::engine::TypeBuilder<Class>& type)
