/*
 * Asks fontconfig for the closest installed font and turns its answer into a path, a family and a
 * bold flag. The request passes through the configuration's substitutions and then the defaults,
 * both of which FcFontMatch expects to have been applied. The match may be another family or
 * weight than the one asked for, so both are read back from it.
 */
#include "engine/render/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace engine {

std::optional<FontMatch> FontLocator::Find(const std::string& family, bool bold) {
    // Fontconfig's default configuration is shared; one lookup at a time keeps it simple.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontMatch> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FontMatch m;
        // FcPatternGetString hands out pointers into `match`, so the text is copied here, before
        // FcPatternDestroy frees it.
        m.path = reinterpret_cast<const char*>(file);
        FcChar8* matchedFamily = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            matchedFamily)
            m.family = reinterpret_cast<const char*>(matchedFamily);
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
            m.bold = weight >= FC_WEIGHT_BOLD;
        found = std::move(m);
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace engine
