// A small reader for the root <svg> element of a sprite file: its attributes, its size at
// 100 px per world unit and the sprite settings kept on it. The picture itself is left to the
// rasteriser; this only needs to be exact about sizes and clear about broken files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SvgRoot {
    std::vector<std::pair<std::string, std::string>> attributes;  // in file order, decoded
    const std::string* Find(std::string_view name) const;
};

namespace Svg {
// Parses up to the end of the root element's start tag. False, with the reason, when the text
// is not XML or its root element is not <svg>.
bool ReadRoot(std::string_view text, SvgRoot& out, std::string& error);

// The intrinsic size in px: width and height (px, pt, pc, in, cm, mm or unitless); a missing or
// percentage one follows from the viewBox and the other; the viewBox alone otherwise.
bool IntrinsicSize(const SvgRoot& root, Vec2& size, std::string& error);

// A length such as "12.5", "40px" or "3mm" in px; none (with the reason) for anything else.
std::optional<float> ParseLength(std::string_view text, std::string& error);
// Up to `maxCount` numbers separated by spaces or commas; none when any part is not a number
// or there are fewer than `minCount`.
std::optional<std::vector<float>> ParseNumbers(std::string_view text, size_t minCount,
                                               size_t maxCount);
}  // namespace Svg

}  // namespace engine
