// Base of the visible interface elements (images, texts): a colour and whether touches hit it.
// A graphic fills its RectTransform. One that draws nothing but still takes touches (to catch
// or block them over an area) overrides DrawsGeometry to return false.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    KH_COMPONENT(Graphic, Behaviour)

public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Whether the backend draws anything for it.
    virtual bool DrawsGeometry() const { return true; }
    // Whether a world point (x, y) hits it; the rectangle by default.
    virtual bool Raycast(Vec3 worldPoint) const;

protected:
    Graphic() = default;
};

}  // namespace engine
