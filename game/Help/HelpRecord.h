// A hint kept with a level's help: a picture or a translated text. Levels list them in their
// templates ({"type": 1, "translationKey": "HelpLevel100"}); no help operation reads them.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/render/Sprite.h"

struct HelpRecord {
    enum class Type { Image = 0, Text = 1 };

    Type type = Type::Image;
    std::string translationKey;  // a localization key
    std::shared_ptr<engine::Sprite> sprite;
};

// Read from templates as {"type": 0 or 1, "translationKey": "...", "sprite": "sprites/..."}, each
// key optional; an unknown key is reported at its place.
template <>
struct engine::FieldCodec<HelpRecord> {
    static void Read(const nlohmann::json& j, HelpRecord& v, ReadContext& ctx,
                     const std::string& p) {
        if (!j.is_object()) {
            codec_detail::WrongType(ctx, p,
                                    "a help record {\"type\", \"translationKey\", \"sprite\"}", j);
            return;
        }
        for (const auto& [key, value] : j.items()) {
            const std::string at = p + "/" + key;
            if (key == "type")
                FieldCodec<HelpRecord::Type>::Read(value, v.type, ctx, at);
            else if (key == "translationKey")
                FieldCodec<std::string>::Read(value, v.translationKey, ctx, at);
            else if (key == "sprite")
                FieldCodec<std::shared_ptr<Sprite>>::Read(value, v.sprite, ctx, at);
            else
                ctx.Error(at,
                          "unknown key of a help record (its keys: type, translationKey, sprite)");
        }
    }
    static nlohmann::json Write(const HelpRecord& v) {
        return {{"type", FieldCodec<HelpRecord::Type>::Write(v.type)},
                {"translationKey", v.translationKey},
                {"sprite", FieldCodec<std::shared_ptr<Sprite>>::Write(v.sprite)}};
    }
};
