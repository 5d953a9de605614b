/*
 * Supplies what concrete layout groups share: reading the padding, collecting the children to
 * arrange and finding where an aligned block starts. A group collects its children, works out the
 * block they need and passes its length to StartOffset for each axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/RectTransform.h"

namespace engine {

KH_REGISTER(LayoutGroup) {
    type.Field("padding", &LayoutGroup::padding);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
}

void FieldCodec<RectOffset>::Read(const nlohmann::json& j, RectOffset& v, ReadContext& ctx,
                                  const std::string& p) {
    if (j.is_object()) {
        // Filled as a copy, so an error in any key leaves the old padding whole. Keys not given
        // keep their current values.
        RectOffset r = v;
        for (const auto& [key, value] : j.items()) {
            float* field = key == "left"     ? &r.left
                           : key == "right"  ? &r.right
                           : key == "top"    ? &r.top
                           : key == "bottom" ? &r.bottom
                                             : nullptr;
            if (!field) {
                ctx.Error(p + "/" + key,
                          "unknown key \"" + key + "\": padding has left, right, top and bottom");
                return;
            }
            if (!value.is_number()) {
                codec_detail::WrongType(ctx, p + "/" + key, "a number", value);
                return;
            }
            *field = value.get<float>();
        }
        v = r;
        return;
    }
    float f[4];
    if (codec_detail::ReadFloats(j, f, 4, 4, ctx, p,
                                 "[left, right, top, bottom] or {\"left\": ..}"))
        v = {f[0], f[1], f[2], f[3]};
}

RectTransform* LayoutGroup::rectTransform() const {
    return FindComponent<RectTransform>(*gameObject());
}

// The returned pointers are not owned, and the list is built anew on each call.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (const Transform* c : transform()->children()) {
        // Tests the child's own flag, so an inactive ancestor does not empty the list.
        if (!c->gameObject()->activeSelf()) continue;
        if (auto* rt = FindComponent<RectTransform>(*c->gameObject())) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = rectTransform();
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    const float alignment =
        axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignmentFromTop(childAlignment);
    // The free space is shared out by the alignment factor. With a width of 400, padding of 10 on
    // both sides and a block of 200, a factor of 0.5 gives 10 + (400 - 220) * 0.5 = 100. A block
    // that is too long makes the free space negative, so any factor above 0 moves its start back.
    return (axis == 0 ? padding.left : padding.top) + (available - required) * alignment;
}

}  // namespace engine
