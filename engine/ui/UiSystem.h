// The interface's per-scene service: the canvases, the layout pass that runs before every
// frame is drawn (and on demand), and the text measurer the backend installs.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Canvas;
class RectTransform;
class Text;
class Transform;

class UiSystem final : public SceneSystem {
public:
    // The size a text needs in canvas units, wrapped at `wrapWidth` when it is above zero.
    using TextMeasurer = std::function<Vec2(const Text& text, float wrapWidth)>;

    explicit UiSystem(Scene& scene) : SceneSystem(scene) {}

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Active root canvases in drawing order: by sortingOrder, then hierarchy order.
    std::vector<Canvas*> RootCanvases() const;

    // Fits every root canvas to its camera and lays out every active interface tree.
    void RebuildLayout();
    // Lays out the tree below `root` (its own rectangle from its parent's current one).
    void RebuildLayout(RectTransform& root);

    void SetTextMeasurer(TextMeasurer measurer) { _textMeasurer = std::move(measurer); }
    const TextMeasurer& textMeasurer() const { return _textMeasurer; }

    void Render() override { RebuildLayout(); }

private:
    void LayoutTree(Transform& node);

    std::vector<Ref<Canvas>> _canvases;
    TextMeasurer _textMeasurer;
};

}  // namespace engine
