// The world renderers of a scene in the order they are drawn: by sorting layer (back to front),
// then sorting order, then depth (larger z first: smaller z is nearer the camera and drawn
// later), then hierarchy order (depth-first, components in order). The backend draws the list
// in order; the pointer raycaster reads it backwards to find the topmost object.
#pragma once

#include <vector>

namespace engine {

class Scene;
class Camera;
class Renderer;

struct DrawKey {
    int layer = 0;     // index in SortingLayers
    int order = 0;     // sortingOrder
    float z = 0;       // world depth of the object
    int sequence = 0;  // hierarchy order
};

// Whether a is drawn before b.
bool DrawsBefore(const DrawKey& a, const DrawKey& b);

struct DrawEntry {
    Renderer* renderer = nullptr;
    DrawKey key;
};

// Renderers that are active, enabled and have something to draw. With a camera, only those on
// a layer of its culling mask whose known bounds meet its view.
std::vector<DrawEntry> CollectDrawList(Scene& scene, const Camera* camera = nullptr);

}  // namespace engine
