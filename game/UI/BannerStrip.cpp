/*
 * Converts the banner strip's height from screen pixels to canvas units and writes it to the
 * strip's rect. Fit reads the camera of the canvas on its own object and changes the height only;
 * the width is kept.
 */
#include "game/UI/BannerStrip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/StretchCamera.h"

KH_REGISTER(BannerStrip) {
    type.Field("strip", &BannerStrip::strip);
    type.Method("Fit", &BannerStrip::Fit);
}

void BannerStrip::Fit() {
    engine::RectTransform* rect = strip.get();
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->camera() : nullptr;
    if (!rect || !camera) {
        engine::Log::WarningOnce("BannerStrip at \"" + transform()->path() +
                                 "\": needs its strip and a canvas with a camera");
        return;
    }
    // Example: with orthographicSize 5 on a screen 1000 pixels tall, one pixel is 10 *
    // UNITS_PER_WORLD_UNIT / 1000 canvas units.
    const auto width = static_cast<float>(camera->pixelWidth());
    const auto height = static_cast<float>(camera->pixelHeight());
    // The canvas is the camera's view: its height in canvas units covers the screen's height.
    const float unitsPerPixel =
        2 * camera->orthographicSize * engine::Canvas::UNITS_PER_WORLD_UNIT / height;
    const float stripUnits = StretchCamera::BannerStripHeight(width, height) * unitsPerPixel;
    // Fit runs every frame, so the size is set only when the height differs.
    if (rect->sizeDelta().y != stripUnits) rect->SetSizeDelta({rect->sizeDelta().x, stripUnits});
}
