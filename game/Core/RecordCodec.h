// A small record a room's template writes as an object ({"direction": "Left", "cell":
// "@../Cell12"}): a ring's cells, a link to a neighbour, a step of a lock. Read and written member
// by member with each member's own codec, so a room names its members once instead of spelling out
// the loop:
//
//     void FieldCodec<Level079Cell::Link>::Read(const nlohmann::json& j, Level079Cell::Link& v,
//                                               ReadContext& ctx, const std::string& p) {
//         ReadRecord(j, v, ctx, p, "link", LINK_MEMBERS);
//     }
//
// A value that is no object, or a member the record does not have, is an error at its JSON path;
// a member of the wrong type is reported by the member's codec and keeps its default.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/FieldCodec.h"
#include "engine/core/ReadContext.h"

template <class T, class M>
struct RecordMember {
    const char* name;
    M T::*field;
};

// One member of a record: its key in the template and the field it fills.
template <class T, class M>
constexpr RecordMember<T, M> Member(const char* name, M T::*field) {
    return {name, field};
}

namespace record_detail {
// "a link {"direction", "cell"}": what the template should have written.
template <class... Members>
std::string Expected(const char* noun, const std::tuple<Members...>& members) {
    const std::string name(noun);
    const bool vowel = !name.empty() && std::string("aeiou").find(name[0]) != std::string::npos;
    std::string text = (vowel ? "an " : "a ") + name + " {";
    bool first = true;
    std::apply(
        [&](const auto&... member) {
            ((text += (first ? "\"" : ", \"") + std::string(member.name) + "\"", first = false),
             ...);
        },
        members);
    return text + "}";
}
}  // namespace record_detail

// Reads `j` into `v`; false when `j` is no object (reported, `v` untouched).
template <class T, class... M>
bool ReadRecord(const nlohmann::json& j, T& v, engine::ReadContext& ctx, const std::string& p,
                const char* noun, const std::tuple<RecordMember<T, M>...>& members) {
    if (!j.is_object()) {
        engine::codec_detail::WrongType(ctx, p, record_detail::Expected(noun, members).c_str(), j);
        return false;
    }
    // Plain names, not a structured binding: clang before 16 cannot capture those in a lambda.
    for (auto item = j.begin(); item != j.end(); ++item) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const std::string at = p + "/" + key;
        const bool known = std::apply(
            [&](const auto&... member) {
                const auto read = [&](const auto& one) {
                    if (key != one.name) return false;
                    using Field = std::remove_reference_t<decltype(v.*(one.field))>;
                    engine::FieldCodec<Field>::Read(value, v.*(one.field), ctx, at);
                    return true;
                };
                return (read(member) || ...);
            },
            members);
        if (!known) ctx.Error(at, "unknown " + std::string(noun) + " value \"" + key + "\"");
    }
    return true;
}

// Every member of `v` under its key, as the template would write it.
template <class T, class... M>
nlohmann::json WriteRecord(const T& v, const std::tuple<RecordMember<T, M>...>& members) {
    nlohmann::json out = nlohmann::json::object();
    std::apply(
        [&](const auto&... member) {
            const auto write = [&](const auto& one) {
                using Field = std::remove_cv_t<std::remove_reference_t<decltype(v.*(one.field))>>;
                out[one.name] = engine::FieldCodec<Field>::Write(v.*(one.field));
            };
            (write(member), ...);
        },
        members);
    return out;
}
