// Template codec for enumerations written by name ("MiddleCenter") or by number (4). Names keep
// templates readable; numbers keep older files working.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace engine {

template <class E, size_t N>
struct NamedEnumCodec {
    // names[i] is the name of the value i.
    static void Read(const nlohmann::json& j, E& v, ReadContext& ctx, const std::string& p,
                     const std::array<std::string_view, N>& names) {
        if (j.is_number_integer()) {
            const int i = j.get<int>();
            if (i >= 0 && static_cast<size_t>(i) < N) {
                v = static_cast<E>(i);
                return;
            }
        } else if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            for (size_t i = 0; i < N; ++i)
                if (names[i] == s) {
                    v = static_cast<E>(i);
                    return;
                }
        }
        std::string expected = "one of";
        for (size_t i = 0; i < N; ++i)
            expected += (i ? ", \"" : " \"") + std::string(names[i]) + "\"";
        ctx.Error(p, "unknown value " + j.dump() + ": expected " + expected);
    }
    static nlohmann::json Write(E v, const std::array<std::string_view, N>& names) {
        const auto i = static_cast<size_t>(v);
        return i < N ? nlohmann::json(std::string(names[i])) : nlohmann::json(static_cast<int>(v));
    }
};

}  // namespace engine

// Declares the template codec of an enumeration whose values run 0, 1, 2... in name order.
// Use at namespace scope right after the enumeration, inside namespace engine.
#define KH_NAMED_ENUM(Enum, ...)                                                                 \
    template <>                                                                                  \
    struct FieldCodec<Enum> {                                                                    \
        static constexpr std::array<std::string_view,                                            \
                                    std::initializer_list<std::string_view>{__VA_ARGS__}.size()> \
            NAMES{__VA_ARGS__};                                                                  \
        static void Read(const nlohmann::json& j, Enum& v, ReadContext& ctx,                     \
                         const std::string& p) {                                                 \
            NamedEnumCodec<Enum, NAMES.size()>::Read(j, v, ctx, p, NAMES);                       \
        }                                                                                        \
        static nlohmann::json Write(Enum v) {                                                    \
            return NamedEnumCodec<Enum, NAMES.size()>::Write(v, NAMES);                          \
        }                                                                                        \
    };
