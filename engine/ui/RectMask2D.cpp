#include "engine/ui/RectMask2D.h"

namespace engine {

KH_REGISTER(RectMask2D) {}

}  // namespace engine
