// An interface picture: a sprite drawn in its rectangle (stretched, or sliced by the sprite's
// borders), tinted by the colour. Without a sprite it is a plain rectangle of the colour.
// Sprite pixels and canvas units match: 100 of each per world unit.
#pragma once

#include <memory>

#include "engine/render/NamedEnum.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled };
KH_NAMED_ENUM(ImageType, "Simple", "Sliced", "Tiled")

class Image : public Graphic {
    KH_COMPONENT(Image, Graphic)

public:
    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    bool preserveAspect = false;  // Simple only: fit the picture inside, placed by the pivot
    bool fillCenter = true;       // Sliced and Tiled: draw the middle part

    // Where the picture is drawn, in the element's local space.
    Rect DrawRect() const;
    // Makes the element as large as the sprite's pixels.
    void SetNativeSize();
    // The sprite's size in canvas units, or zero without a sprite (for size fitters).
    Vec2 PreferredSize() const;
};

}  // namespace engine
