/*
 * Rubs a picture away under a drag and decides when enough has gone. Start makes a private pixel
 * buffer and counts its visible pixels; each drag step joins the last pointer position to the
 * present one as a stroke, and what the eraser reports is added to _wiped, from which the progress
 * follows. At full progress Clean ends wiping for good and fades the cover out. Wipe has no effect
 * until Start has filled _pixels.
 */
#include "game/Levels/Level043/Level043Tv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicPixels.h"
#include "engine/render/PixelEraser.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePixelReader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/GameManager.h"
#include "game/Core/Room.h"
#include "game/Interaction/Cell.h"
#include "game/Interaction/Entity.h"
#include "game/Interaction/InventoryController.h"

KH_REGISTER(Level043Tv) {
    type.Field("cleaningProgress", &Level043Tv::cleaningProgress);
    type.Field("selectedCell", &Level043Tv::selectedCell);
    type.Field("targetEntity", &Level043Tv::targetEntity);
}

void Level043Tv::Start() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) {
        engine::Log::WarningOnce(transform()->path() + ": Level043Tv needs the grime's picture");
        return;
    }
    const engine::Sprite& picture = *renderer->sprite;
    // The grime is this room's own copy of the picture, so a restarted room is dirty again. With
    // no renderer (a test of the room without a window) nothing can rasterise the picture: a
    // plain cover of its size stands in, wiped the same way.
    auto* reader = scene().FindSystem<engine::SpritePixelReader>();
    if (reader && reader->hasRasterizer()) _pixels = reader->ReadPixels(picture);
    // Tests the buffer and not the reader, so a read that returned nothing also gets the plain
    // cover.
    if (!_pixels) {
        const engine::Vec2 size = picture.pixelSize();
        _pixels = std::make_shared<engine::DynamicPixels>(std::max(1, static_cast<int>(size.x)),
                                                          std::max(1, static_cast<int>(size.y)),
                                                          engine::RgbaPixel{96, 80, 60, 235});
    }
    // At least 1, so a picture with nothing visible still gives WipedShare a divisor.
    _grime = std::max(1, engine::PixelEraser::CountVisible(*_pixels));
    // The new sprite is built on the same buffer that Wipe erases, and keeps the old pivot so the
    // cover does not shift.
    renderer->sprite =
        engine::Sprite::Create(picture.path() + " (wiped)", _pixels, picture.pivot());
}

float Level043Tv::WipedShare() const {
    return _grime > 0 ? static_cast<float>(_wiped) / static_cast<float>(_grime) : 0;
}

bool Level043Tv::Wiping() const {
    const Cell* cell = selectedCell.get();
    // An unset targetEntity is ruled out first, or it would match a cell whose entity is null.
    return !_clean && cell && targetEntity && cell->GetEntity() == targetEntity.get();
}

engine::Vec3 Level043Tv::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

void Level043Tv::OnBeginDrag(engine::PointerEventData& eventData) {
    GameManager* game = GameManager::Instance();
    InventoryController* inventory = game ? game->GetInventoryController() : nullptr;
    // The slot is fixed for the whole drag, but Wiping checks the item in it again at each step.
    selectedCell = engine::Ref<Cell>(inventory ? inventory->FindSelectedCell() : nullptr);
    Room::PlaySound("Cleaning");
    _last = WorldPoint(eventData);
    // A stroke of no length, so the spot under the finger is wiped before it moves.
    if (Wiping()) Wipe(_last, _last);
}

void Level043Tv::OnDrag(engine::PointerEventData& eventData) {
    const engine::Vec3 point = WorldPoint(eventData);
    if (Wiping()) Wipe(_last, point);
    // Kept up to date even when nothing is wiped, so the next stroke starts where the finger last
    // was.
    _last = point;
}

void Level043Tv::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    selectedCell = engine::Ref<Cell>();
}

void Level043Tv::Wipe(engine::Vec3 from, engine::Vec3 to) {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!_pixels || !renderer || !renderer->sprite || _clean) return;
    // World points to the picture's pixels: through the object's own transform, then from the
    // picture's rectangle (around its pivot) to pixel columns and rows.
    const engine::Rect rect = renderer->sprite->LocalRect();
    // Pixels per local unit: 200 columns over a rectangle 2 units wide give 100, so a point 0.5
    // from its left edge falls at column 50.
    const float sx = static_cast<float>(_pixels->width()) / rect.width;
    const float sy = static_cast<float>(_pixels->height()) / rect.height;
    auto toPixels = [&](engine::Vec3 world) {
        const engine::Vec3 local = transform()->InverseTransformPoint(world);
        return engine::Vec2{(local.x - rect.x) * sx, (local.y - rect.y) * sy};
    };
    // The radius is in world units, so a point on the brush's rim is transformed too and the local
    // distance measured. At an object scale of 2, 0.12 becomes 0.06 local, or 6 pixels at 100 per
    // unit.
    const engine::Vec3 edge =
        transform()->InverseTransformPoint(to + engine::Vec3{BRUSH_RADIUS, 0, 0});
    const float radius = (edge - transform()->InverseTransformPoint(to)).Length() * sx;
    _wiped += engine::PixelEraser::EraseStroke(*_pixels, toPixels(from), toPixels(to), radius);
    // With 1000 pixels of grime, 450 wiped make a share of 0.45 and a progress of 0.5; 900 make it
    // 1.
    cleaningProgress = std::min(1.0f, WipedShare() / CLEAN_SHARE);
    if (cleaningProgress >= 1) Clean();
}

void Level043Tv::Clean() {
    // Set first, so strokes made during the fade are refused.
    _clean = true;
    // Taken before the reference is cleared, as its entity is still needed. It is null when Wipe
    // was called outside a drag, and then no item is used.
    Cell* cell = selectedCell.get();
    selectedCell = engine::Ref<Cell>();
    if (Entity* rag = cell ? cell->GetEntity() : nullptr) rag->Use();
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        engine::Ref<engine::GameObject> cover(gameObject());
        engine::tween::Fade(renderer, 0, FADE_TIME).OnComplete([cover] {
            if (cover) cover->SetActive(false);
        });
    }
    Room::AdvanceHelp(HELP_DELAY);
}
