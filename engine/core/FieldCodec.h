// Reading template values into component fields, one codec per field type. A wrong JSON type is
// reported at its JSON path and leaves the field at its default.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ReadContext.h"

namespace engine {

// Forward declarations are enough here: the Ref codec compares T with GameObject and Transform
// only by type identity.
class GameObject;
class Transform;
class Component;

// Enable is a slot for std::enable_if_t: the integer, enum, floating-point and asset
// specializations drop out when their condition fails, so they never compete for one field type.
// Because this primary template is only declared, a field type without a codec stops the build.
template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field type cannot be read from a template

namespace codec_detail {
std::string JsonTypeName(const nlohmann::json& j);
void WrongType(ReadContext& ctx, const std::string& path, const char* expected,
               const nlohmann::json& j);
// Callers use out only when this returns true. The two counts bound how many numbers they accept,
// 2 to 2 for Vec2 and 2 to 3 for Vec3.
bool ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount,
                ReadContext& ctx, const std::string& path, const char* expected);
bool ReadColor(const nlohmann::json& j, Color& out, ReadContext& ctx, const std::string& path);
std::string ObjectName(const Object* o);  // the scene path of an object or component's owner
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, ReadContext& ctx, const std::string& p) {
        // The check comes first because get<bool>() throws on other JSON types. It is strict: 0, 1
        // and "true" are reported and v keeps its value.
        if (j.is_boolean()) v = j.get<bool>();
        else codec_detail::WrongType(ctx, p, "a boolean", j);
    }
    static nlohmann::json Write(bool v) { return v; }
};

// bool is an integral type too, so it is excluded here and left to its own codec above.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext& ctx, const std::string& p) {
        // Tests the stored JSON type, not the value: 3 is accepted, while 3.0 parses as a
        // floating-point number and is reported.
        if (j.is_number_integer()) v = j.get<T>();
        else codec_detail::WrongType(ctx, p, "an integer", j);
    }
    static nlohmann::json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext& ctx, const std::string& p) {
        // Enumerations travel as their number in both directions, so renumbering the enumerators
        // changes the meaning of existing templates.
        if (j.is_number_integer()) v = static_cast<T>(j.get<int>());
        else codec_detail::WrongType(ctx, p, "an integer (enumeration value)", j);
    }
    static nlohmann::json Write(T v) { return static_cast<int>(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext& ctx, const std::string& p) {
        // is_number() covers integers as well, so a template may write 2 for 2.0.
        if (j.is_number()) v = j.get<T>();
        else codec_detail::WrongType(ctx, p, "a number", j);
    }
    static nlohmann::json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, ReadContext& ctx,
                     const std::string& p) {
        if (j.is_string()) v = j.get<std::string>();
        else codec_detail::WrongType(ctx, p, "a string", j);
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& v, ReadContext& ctx, const std::string& p) {
        // Can stay uninitialized: exactly two numbers are required, and f is read only after
        // success. On failure v is not touched.
        float f[2];
        if (codec_detail::ReadFloats(j, f, 2, 2, ctx, p, "[x, y]")) v = {f[0], f[1]};
    }
    static nlohmann::json Write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& v, ReadContext& ctx, const std::string& p) {
        // Zero-filled because two numbers are enough: the zero in f[2] stands in for a z that the
        // JSON leaves out.
        float f[3] = {0, 0, 0};
        if (codec_detail::ReadFloats(j, f, 2, 3, ctx, p, "[x, y] or [x, y, z]"))
            v = {f[0], f[1], f[2]};
    }
    // The braced list of numbers becomes a JSON array. z is written even when it is 0, and Read
    // accepts that longer form.
    static nlohmann::json Write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& v, ReadContext& ctx, const std::string& p) {
        // The result can be dropped because ReadColor works on the field itself and nothing is
        // left to copy afterwards.
        codec_detail::ReadColor(j, v, ctx, p);
    }
    static nlohmann::json Write(Color v) { return {v.r, v.g, v.b, v.a}; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx,
                     const std::string& p) {
        if (!j.is_array()) {
            codec_detail::WrongType(ctx, p, "an array", j);
            return;
        }
        // Clearing before resizing gives each element a fresh default, so a bad element does not
        // inherit an old value. Reading [1, "a", 3] into {7, 8, 9} gives {1, 0, 3} and a report
        // for index 1.
        v.clear();
        v.resize(j.size());
        // The vector has its final size before the loop because a Ref element hands out a callback
        // that refers to v[i]; growing the vector later would move the elements. The index extends
        // the path, so element 2 of "/doors" is reported at "/doors/2".
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::Read(j[i], v[i], ctx, p + "/" + std::to_string(i));
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        // Starts as an explicit array so that an empty vector is written as []; a default json is
        // null, which Read would refuse.
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
};

// References: "@Path/To/Object", "@Path:Type", "@" (the template root) or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, ReadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // rfind with position 0 can match only at the first character, so this is a "starts with
        // @" test, and an empty string fails it. The type check must stay on the left, since
        // get_ref throws when the value is not a string.
        if (!j.is_string() || j.get_ref<const std::string&>().rfind('@', 0) != 0) {
            codec_detail::WrongType(ctx, p, "a reference \"@Path\" or null", j);
            return;
        }
        // Tells the context what the reference must lead to. The choice is made at compile time,
        // so T::StaticType() is required only of types that reach the last branch.
        RefTarget target;
        if constexpr (std::is_same_v<T, GameObject>) {
            target.kind = RefTarget::Kind::GameObject;
        } else if constexpr (std::is_same_v<T, Transform>) {
            target.kind = RefTarget::Kind::Transform;
        } else {
            target.kind = RefTarget::Kind::Component;
            target.componentType = &T::StaticType();
        }
        // The callback holds the field by reference, so the field must still be at the same
        // address whenever the context runs it. An object that is not a T turns into a null Ref
        // through the dynamic_cast.
        ctx.ResolveReference(j.get_ref<const std::string&>(), p, target,
                             [&v](Object* o) { v = Ref<T>(dynamic_cast<T*>(o)); });
    }
    static nlohmann::json Write(const Ref<T>& v) {
        // Both arms are wrapped in json because a bare nullptr beside a std::string would be
        // converted to a string.
        return v ? nlohmann::json(codec_detail::ObjectName(v.get())) : nlohmann::json(nullptr);
    }
};

// Assets by path: "sprites/common/Door.svg".
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& v, ReadContext& ctx,
                     const std::string& p) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) {
            codec_detail::WrongType(ctx, p, "an asset path", j);
            return;
        }
        // Unlike a wrong JSON type, which keeps the default, a null result or an asset of another
        // class overwrites the field with null.
        v = std::dynamic_pointer_cast<T>(ctx.LoadAsset(j.get<std::string>(), typeid(T), p));
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v) {
        return v ? nlohmann::json(v->path()) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
