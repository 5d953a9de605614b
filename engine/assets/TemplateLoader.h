// The loader of templates and scene documents (.json): parse and validation run on whichever
// thread loads, the assets fields name are loaded along with it.
#pragma once

#include "engine/assets/AssetLoader.h"

namespace engine {

AssetLoader MakeTemplateLoader();

}  // namespace engine
