/*
 * Holds an editable image and tracks its edits as one bounding rectangle in storage order.
 * SetPixel and bulk edits report through MarkChanged, which grows the rectangle and raises the
 * version; TakeChanges hands the rectangle over and empties it, leaving the version alone. Filling
 * in the constructor does not count as a change.
 */
#include "engine/render/DynamicPixels.h"

#include <algorithm>

namespace engine {

DynamicPixels::DynamicPixels(int width, int height, RgbaPixel fill)
    : _width(std::max(0, width)), _height(std::max(0, height)) {
    _data.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    for (size_t i = 0; i < _data.size(); i += 4) {
        _data[i] = fill.r;
        _data[i + 1] = fill.g;
        _data[i + 2] = fill.b;
        _data[i + 3] = fill.a;
    }
}

RgbaPixel DynamicPixels::GetPixel(int x, int y) const {
    if (!Contains(x, y)) return {};
    const std::uint8_t* p = &_data[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void DynamicPixels::SetPixel(int x, int y, RgbaPixel c) {
    if (!Contains(x, y)) return;
    std::uint8_t* p = &_data[Offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    MarkChanged(x, y, 1, 1);
}

void DynamicPixels::MarkChanged() {
    MarkChanged(0, 0, _width, _height);
}

void DynamicPixels::MarkChanged(int x, int y, int w, int h) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + w), y1 = std::min(_height, y + h);
    // An area wholly outside the image leaves both the rectangle and the version untouched.
    // Otherwise, at height 10, y = 2 with h = 3 becomes rows 5 to 7.
    if (x1 <= x0 || y1 <= y0) return;
    // y grows upwards, rows downwards.
    PixelRegion r{x0, _height - y1, x1 - x0, y1 - y0};
    if (_dirty) {
        // The far edges must be computed before r.x and r.row are overwritten below.
        const int rx1 = std::max(_dirty->x + _dirty->width, r.x + r.width);
        const int ry1 = std::max(_dirty->row + _dirty->height, r.row + r.height);
        r.x = std::min(_dirty->x, r.x);
        r.row = std::min(_dirty->row, r.row);
        r.width = rx1 - r.x;
        r.height = ry1 - r.row;
    }
    _dirty = r;
    ++_version;
}

std::optional<PixelRegion> DynamicPixels::TakeChanges() {
    auto r = _dirty;
    _dirty.reset();
    return r;
}

}  // namespace engine
