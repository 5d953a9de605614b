#include "game/Levels/Level060/Level060Dirt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePixelReader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level060Dirt) {
    type.Field("renderer", &Level060Dirt::renderer);
    type.Field("_brushTexture", &Level060Dirt::_brushTexture);
    type.Field("targetEntity", &Level060Dirt::targetEntity);
    type.Field("soundTimer", &Level060Dirt::soundTimer);
    type.Field("_dragIteration", &Level060Dirt::_dragIteration);
}

std::shared_ptr<engine::DynamicPixels> Level060Dirt::ReadPixels(
    const engine::Sprite& sprite) const {
    auto* reader = scene().FindSystem<engine::SpritePixelReader>();
    if (reader && reader->hasRasterizer())
        if (auto pixels = reader->ReadPixels(sprite)) return pixels;
    return nullptr;
}

void Level060Dirt::Start() {
    engine::SpriteRenderer* mud = Room::Required(*this, renderer, "renderer");
    if (!mud || !mud->sprite) return;
    const engine::Sprite& picture = *mud->sprite;
    const engine::Vec2 size = picture.pixelSize();
    const int width = std::max(1, static_cast<int>(size.x));
    const int height = std::max(1, static_cast<int>(size.y));
    // With no renderer (the room played without a window) nothing can rasterise the pictures:
    // an even cover of the mud's size and a solid disc of the brush's stand in, wiped the same.
    _dirtTexture = ReadPixels(picture);
    if (!_dirtTexture)
        _dirtTexture = std::make_shared<engine::DynamicPixels>(width, height,
                                                               engine::RgbaPixel{110, 84, 56, 255});
    _dirtRect = {0, 0, static_cast<float>(_dirtTexture->width()),
                 static_cast<float>(_dirtTexture->height())};
    mud->sprite = engine::Sprite::Create(picture.path() + " (wiped)", _dirtTexture, {0, 0});

    if (_brushTexture) _brush = ReadPixels(*_brushTexture);
    if (!_brush) {
        const engine::Vec2 brushSize =
            _brushTexture ? _brushTexture->pixelSize() : engine::Vec2{40, 40};
        const int w = std::max(1, static_cast<int>(brushSize.x));
        const int h = std::max(1, static_cast<int>(brushSize.y));
        _brush = std::make_shared<engine::DynamicPixels>(w, h);
        const float r = 0.5f * static_cast<float>(std::min(w, h));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const float dx = static_cast<float>(i) + 0.5f - 0.5f * static_cast<float>(w);
                const float dy = static_cast<float>(j) + 0.5f - 0.5f * static_cast<float>(h);
                if (dx * dx + dy * dy <= r * r) _brush->SetPixel(i, j, {255, 255, 255, 255});
            }
    }
}

void Level060Dirt::Wipe(engine::DynamicPixels& dirt, const engine::DynamicPixels& brush, float px,
                        float py) {
    const int w = brush.width(), h = brush.height();
    const int cx = static_cast<int>(std::trunc(px)), cy = static_cast<int>(std::trunc(py));
    const int lastColumn = dirt.width() - 1, lastRow = dirt.height() - 1;
    int x0 = lastColumn, y0 = lastRow, x1 = 0, y1 = 0;
    auto& data = dirt.data();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int brushAlpha = brush.GetPixel(i, j).a;
            if (brushAlpha == 0) continue;
            const int x = std::clamp(cx - w / 2 + i, 0, lastColumn);
            const int y = std::clamp(cy + j - h / 2, 0, lastRow);
            // Alpha only: the colour stays, so a half-wiped smear keeps its tint.
            const size_t offset =
                (static_cast<size_t>(lastRow - y) * static_cast<size_t>(dirt.width()) +
                 static_cast<size_t>(x)) *
                    4 +
                3;
            data[offset] = static_cast<std::uint8_t>(std::max(0, data[offset] - brushAlpha));
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    // Only the touched block goes up to the renderer again.
    if (x1 >= x0 && y1 >= y0) dirt.MarkChanged(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void Level060Dirt::WipeAt(engine::Vec2 pixel) {
    if (!_dirtTexture || !_brush) return;
    if (pixel.x < _dirtRect.xMin() || pixel.y < _dirtRect.yMin() || pixel.x >= _dirtRect.xMax() ||
        pixel.y >= _dirtRect.yMax())
        return;
    Wipe(*_dirtTexture, *_brush, pixel.x, pixel.y);
}

void Level060Dirt::OnDrag(engine::PointerEventData& eventData) {
    // The sound's clock runs on every drag event, so it sounds every half second of scrubbing
    // however few of the events scrub.
    soundTimer += scene().time().deltaTime();
    if (++_dragIteration < DRAG_STRIDE) return;
    _dragIteration = 0;

    const Entity* selected = Room::SelectedItem();
    if (selected && selected == targetEntity.get()) {
        if (const engine::Camera* camera = engine::Camera::main(scene())) {
            // The room is flat and the camera looks straight at it: the finger's world point is
            // where it meets the mud. The picture's pivot is its lower-left corner.
            const engine::Vec3 world =
                camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
            const engine::Vec3 local = transform()->InverseTransformPoint(world);
            WipeAt({local.x * PIXELS_PER_UNIT, local.y * PIXELS_PER_UNIT});
        }
    }

    if (soundTimer >= SOUND_PERIOD) {
        soundTimer = 0;
        Room::PlaySound("Cleaning");
    }
}

void Level060Dirt::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    Room::AdvanceHelp();
}
