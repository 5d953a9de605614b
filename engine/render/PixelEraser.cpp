/*
 * Both methods read the image as four bytes per pixel with alpha last. EraseStroke cuts the stroke
 * down to a clipped box, tests each pixel centre there against the segment and zeroes only the
 * alpha byte, leaving the colour bytes alone. Both count a pixel as visible when its alpha is not
 * zero, so the sums of EraseStroke compare directly with an earlier CountVisible.
 */
#include "engine/render/PixelEraser.h"

#include <algorithm>
#include <cmath>

namespace engine {

int PixelEraser::CountVisible(const DynamicPixels& pixels) {
    const std::vector<std::uint8_t>& data = pixels.data();
    int count = 0;
    for (std::size_t i = 3; i < data.size(); i += 4) count += data[i] != 0;
    return count;
}

int PixelEraser::EraseStroke(DynamicPixels& pixels, Vec2 from, Vec2 to, float radius) {
    if (radius <= 0 || !(std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) &&
                         std::isfinite(to.y)))
        return 0;
    // The stroke's bounding box, clipped to the image: only these pixels are visited.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(from.y, to.y) - radius)));
    const int x1 =
        std::min(pixels.width() - 1, static_cast<int>(std::ceil(std::max(from.x, to.x) + radius)));
    const int y1 =
        std::min(pixels.height() - 1, static_cast<int>(std::ceil(std::max(from.y, to.y) + radius)));
    if (x0 > x1 || y0 > y1) return 0;

    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length2 = dx * dx + dy * dy;
    const float r2 = radius * radius;
    std::vector<std::uint8_t>& data = pixels.data();
    const auto stride = static_cast<std::size_t>(pixels.width()) * 4;
    int cleared = 0;
    // The range starts inverted, so the first cleared pixel sets all four limits.
    int minX = x1 + 1, maxX = x0 - 1, minY = y1 + 1, maxY = y0 - 1;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Rows are stored top first.
        const std::size_t row = static_cast<std::size_t>(pixels.height() - 1 - y) * stride;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // Distance from the pixel's centre to the nearest point of the segment.
            float t = length2 > 0 ? ((px - from.x) * dx + (py - from.y) * dy) / length2 : 0;
            // The clamp gives the stroke round ends. From (2, 2) to (6, 2) with radius 1, pixel
            // (6, 2) has t = 1.125, held to 1; its squared distance is 0.5, so it is cleared.
            t = std::clamp(t, 0.0f, 1.0f);
            const float ex = from.x + t * dx - px, ey = from.y + t * dy - py;
            if (ex * ex + ey * ey > r2) continue;
            std::uint8_t& alpha = data[row + static_cast<std::size_t>(x) * 4 + 3];
            // Pixels already clear neither count again nor widen the changed rectangle.
            if (alpha == 0) continue;
            alpha = 0;
            ++cleared;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (cleared > 0) pixels.MarkChanged(minX, minY, maxX - minX + 1, maxY - minY + 1);
    return cleared;
}

}  // namespace engine
