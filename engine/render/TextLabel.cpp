/*
 * Registers TextLabel's data members by name with the engine's type system, each under a string
 * spelled the same as the member.
 */
#include "engine/render/TextLabel.h"

namespace engine {

KH_REGISTER(TextLabel) {
    type.Field("text", &TextLabel::text);
    type.Field("fontSize", &TextLabel::fontSize);
    type.Field("fontStyle", &TextLabel::fontStyle);
    type.Field("color", &TextLabel::color);
    type.Field("alignment", &TextLabel::alignment);
    type.Field("width", &TextLabel::width);
    type.Field("lineSpacing", &TextLabel::lineSpacing);
}

}  // namespace engine
