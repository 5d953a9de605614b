// Room 060: the mud over the wall. Dragged over with the wet sponge selected, it comes off under
// the finger pixel by pixel, through a round brush whose alpha says how much each stroke takes;
// with anything else (or nothing) in hand the finger only makes the scrubbing sound. Nothing
// checks how clean it is: the mud only uncovers what is painted under it. The wiped pixels live
// in the room's own copy of the picture, so a restarted room is muddy again.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/DynamicPixels.h"
#include "engine/render/Rect.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Entity;

class Level060Dirt : public engine::Behaviour,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
    KH_COMPONENT(Level060Dirt, engine::Behaviour)

public:
    static constexpr int ROOM = 60;
    static constexpr int DRAG_STRIDE = 5;        // one drag event in five scrubs
    static constexpr float SOUND_PERIOD = 0.5f;  // seconds of scrubbing between two sounds
    static constexpr float PIXELS_PER_UNIT = 100;

    engine::Ref<engine::SpriteRenderer> renderer;   // the mud's picture
    std::shared_ptr<engine::Sprite> _brushTexture;  // the sponge's print: its alpha is taken off
    engine::Ref<Entity> targetEntity;               // the wet sponge
    float soundTimer = SOUND_PERIOD;                // so the first scrub sounds at once

    // Takes the brush off the mud around pixel (px, py) ((0, 0) the lower-left pixel). Brush
    // pixels that fall past the picture's edge land on its edge pixels.
    static void Wipe(engine::DynamicPixels& dirt, const engine::DynamicPixels& brush, float px,
                     float py);
    // The same on this room's mud, when the pixel lies on it.
    void WipeAt(engine::Vec2 pixel);
    const engine::DynamicPixels* dirtPixels() const { return _dirtTexture.get(); }

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    std::shared_ptr<engine::DynamicPixels> ReadPixels(const engine::Sprite& sprite) const;

    int _dragIteration = 0;                               // drag events since the last scrub
    engine::Rect _dirtRect;                               // the mud's pixels: 0, 0, width, height
    std::shared_ptr<engine::DynamicPixels> _dirtTexture;  // the room's copy of the mud
    std::shared_ptr<engine::DynamicPixels> _brush;        // the brush's pixels
    engine::RgbaPixel _clearColor;                        // the pixel being thinned
};
