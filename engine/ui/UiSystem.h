// The interface's per-scene service: the canvases, the layout pass that runs before every
// frame is drawn (and on demand), and the text measurer the backend installs. Rectangles follow
// their parents at once when set, so the pass walks the whole interface only after the
// hierarchy changed (objects made, moved, shown, hidden, components enabled...); other frames
// fit the canvases and run the fitters and groups the last walk found, in the same order.
#pragma once

#include <cstdint>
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
    // Walks of the whole interface so far (for tests and benchmarks).
    std::uint64_t layoutWalks() const { return _layoutWalks; }
    // Lays out the tree below `root` (its own rectangle from its parent's current one).
    void RebuildLayout(RectTransform& root);

    void SetTextMeasurer(TextMeasurer measurer) { _textMeasurer = std::move(measurer); }
    const TextMeasurer& textMeasurer() const { return _textMeasurer; }

    void Render() override { RebuildLayout(); }

private:
    // A fitter or group found by the last walk: what runs when nothing else changed.
    struct LayoutStep {
        Ref<Component> component;
        enum class Kind { AspectFitter, SizeFitter, Group } kind;
    };
    void LayoutTree(Transform& node, std::vector<LayoutStep>* steps);

    std::vector<Ref<Canvas>> _canvases;
    TextMeasurer _textMeasurer;
    std::vector<LayoutStep> _steps;
    std::uint64_t _walkedVersion = ~std::uint64_t{0};  // the hierarchy the steps were found in
    std::size_t _walkedCanvases = 0;
    std::uint64_t _layoutWalks = 0;
};

}  // namespace engine
