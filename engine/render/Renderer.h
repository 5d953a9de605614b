// Base of everything drawn in the world (sprites, text labels, particles): its place in the
// draw order. World drawing is sorted by sorting layer, then sorting order, then depth (smaller
// z is nearer the camera and drawn later), then hierarchy order.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/render/Rect.h"

namespace engine {

class Renderer : public Behaviour {
    KH_COMPONENT(Renderer, Behaviour)

public:
    std::string sortingLayer;  // a name of the scene's SortingLayers; empty is "Default"
    int sortingOrder = 0;

    // Whether there is anything to draw (a sprite, some text).
    virtual bool HasContent() const = 0;
    // The world rectangle covered, when it is known without the backend (used for culling).
    virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }
    // The same as a world box at the object's depth (flat); a point box at the object's
    // position when the extent is not known.
    Bounds bounds() const;
};

}  // namespace engine
