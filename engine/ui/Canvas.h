// The root of an interface tree. A screen canvas follows its camera: centred on it, one canvas
// unit is 0.01 world unit, as tall as the view (800 units for a view 8 units high) and aspect
// times as wide. Interface trees are drawn over the world, canvases by sortingOrder (then
// hierarchy order), and the elements of one canvas in hierarchy order.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/NamedEnum.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceCamera, WorldSpace };
KH_NAMED_ENUM(CanvasRenderMode, "ScreenSpaceCamera", "WorldSpace")

class Canvas final : public Behaviour {
    KH_COMPONENT(Canvas, Behaviour)

public:
    static constexpr float UNITS_PER_WORLD_UNIT = 100.0f;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera;   // null: the main camera
    float planeDistance = 10;  // in front of the camera, world units
    int sortingOrder = 0;

    // The camera that shows this canvas (its root canvas's): worldCamera or the main camera.
    Camera* camera() const;
    // A canvas with no canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas an element belongs to (the nearest one above it, itself included), or null.
    static Canvas* Of(const GameObject& element);

    // Sizes and places a root screen canvas after its camera; does nothing for world canvases.
    void FitToCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
