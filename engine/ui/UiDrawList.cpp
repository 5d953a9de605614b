/*
 * Turns the collected interface tree into the list of items to draw, keeping the tree's order. A
 * first pass gathers one tint for each graphic that widgets affect; a second combines it with the
 * graphic's colour and group opacity, then drops what would not show.
 */
#include "engine/ui/UiDrawList.h"

#include <unordered_map>

#include "engine/core/Transform.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(Scene& scene) {
    const UiTree tree = CollectUiTree(scene);
    // Widgets colour their target graphics; a toggle's graphic shows only while it is on.
    std::unordered_map<const Graphic*, Color> tints;
    for (const Selectable* s : tree.selectables) {
        if (const Graphic* g = s->targetGraphic.get()) {
            auto [it, added] = tints.try_emplace(g, Color::White());
            // Tints accumulate when widgets share a graphic: two pressed ones at 0.78 give about
            // 0.61.
            it->second = Multiply(it->second, s->CurrentTint());
        }
        if (const auto* t = ComponentAs<Toggle>(s); t && !t->isOn() && t->graphic) {
            auto [it, added] = tints.try_emplace(t->graphic.get(), Color::White());
            // Zero alpha survives later multiplication, so the graphic stays hidden whatever order
            // the widgets come in.
            it->second.a = 0;
        }
    }
    std::vector<UiDrawItem> out;
    out.reserve(tree.elements.size());
    for (const UiElement& e : tree.elements) {
        const Graphic* g = e.graphic;
        if (!g->DrawsGeometry()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Color color = g->color;
        if (auto it = tints.find(g); it != tints.end()) color = Multiply(color, it->second);
        // A graphic with alpha 1, a disabled tint of 0.5 and a group at 0.5 ends at 0.25.
        color.a *= e.groupAlpha;
        if (color.a <= 0) continue;
        UiDrawItem item;
        item.graphic = g;
        item.canvas = e.canvas;
        item.color = color;
        item.rect = rt->rect();
        item.localToWorld = g->transform()->localToWorldMatrix();
        item.clipped = e.clipped;
        item.clip = e.clip;
        // An empty clip rectangle hides the item outright; otherwise the graphic's world rectangle
        // must overlap it.
        if (e.clipped &&
            (e.clip.width <= 0 || e.clip.height <= 0 || !rt->WorldRect().Overlaps(e.clip)))
            continue;
        out.push_back(item);
    }
    return out;
}

}  // namespace engine
