/*
 * Registers the text's fields and finds the size a text needs by handing the component itself to
 * the measurer installed in the scene's UiSystem.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

KH_REGISTER(Text) {
    type.Field("text", &Text::text);
    type.Field("fontSize", &Text::fontSize);
    type.Field("fontStyle", &Text::fontStyle);
    type.Field("alignment", &Text::alignment);
    type.Field("horizontalOverflow", &Text::horizontalOverflow);
    type.Field("verticalOverflow", &Text::verticalOverflow);
    type.Field("lineSpacing", &Text::lineSpacing);
    type.Field("bestFit", &Text::bestFit);
    type.Field("bestFitMinSize", &Text::bestFitMinSize);
    type.Field("bestFitMaxSize", &Text::bestFitMaxSize);
}

Vec2 Text::PreferredSize() const {
    const auto* ui = scene().FindSystem<UiSystem>();
    if (!ui || !ui->textMeasurer()) {
        Log::WarningOnce("text \"" + transform()->path() +
                         "\" cannot be measured for layout: no text measurer is installed");
        return {};
    }
    const RectTransform* rt = rectTransform();
    // The wrap width is 0 when the text overflows or has no RectTransform. For a rectangle 300
    // units wide, Wrap passes 300 and Overflow passes 0, so when wrapping the result depends on
    // the width the rectangle has now.
    const float wrapWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0;
    return ui->textMeasurer()(*this, wrapWidth);
}

}  // namespace engine
