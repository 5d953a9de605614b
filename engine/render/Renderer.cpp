#include "engine/render/Renderer.h"

namespace engine {

KH_REGISTER(Renderer) {
    type.Field("sortingLayer", &Renderer::sortingLayer);
    type.Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
