#include "engine/render/sdl/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/sdl/RenderDevice.h"

namespace engine {
namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

std::string TakeError(GError* error) {
    if (!error) return "unknown error";
    std::string text = error->message ? error->message : "unknown error";
    g_error_free(error);
    return text;
}

HandlePtr Open(const std::string& path, std::string& error) {
    GError* gerror = nullptr;
    HandlePtr handle(rsvg_handle_new_from_file(path.c_str(), &gerror));
    if (!handle) {
        error = TakeError(gerror);
        return nullptr;
    }
    // Lengths in mm or pt convert at the CSS rate, so "px" means one of our art's pixels.
    rsvg_handle_set_dpi(handle.get(), 96.0);
    return handle;
}

HandlePtr OpenData(std::string_view svg, const std::string& path, std::string& error) {
    GInputStream* stream =
        g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    GFile* base = g_file_new_for_path(path.c_str());
    GError* gerror = nullptr;
    HandlePtr handle(
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror));
    g_object_unref(base);
    g_object_unref(stream);
    if (!handle) {
        error = TakeError(gerror);
        return nullptr;
    }
    rsvg_handle_set_dpi(handle.get(), 96.0);
    return handle;
}

std::optional<SizeF> SizeOf(RsvgHandle* handle, std::string& error) {
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0)
        return SizeF{static_cast<float>(w), static_cast<float>(h)};
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height,
                                         &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
        return SizeF{static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
    error = "the picture has neither a size in pixels nor a viewBox";
    return std::nullopt;
}

// Rows [top, top + rows) of the whole document stretched onto width x height pixels, into
// `buffer` (width x height). An empty string when drawn, otherwise why not.
std::string DrawRows(RsvgHandle* handle, SizeF size, PixelBuffer& buffer, int top, int rows) {
    const int width = buffer.width, height = buffer.height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return "no memory for a " + std::to_string(width) + "x" + std::to_string(height) +
               " picture";
    }
    cairo_t* cr = cairo_create(surface);
    // A band is the whole picture clipped to whole rows: the surface is the whole picture's, as
    // librsvg's patterns depend on it, and only the band's rows are filled.
    if (rows < height) {
        cairo_rectangle(cr, 0, top, width, rows);
        cairo_clip(cr);
    }
    // Stretch the document's own box onto the requested pixels, whatever its aspect says.
    cairo_scale(cr, width / static_cast<double>(size.width),
                height / static_cast<double>(size.height));
    const RsvgRectangle viewport{0, 0, size.width, size.height};
    GError* gerror = nullptr;
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (!drawn) {
        cairo_surface_destroy(surface);
        return "cannot draw it: " + TakeError(gerror);
    }
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < rows; ++y)
        std::memcpy(
            &buffer.pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width)],
            data + static_cast<std::ptrdiff_t>(top + y) * stride,
            static_cast<std::size_t>(width) * 4);
    cairo_surface_destroy(surface);
    return {};
}

// How many bands a picture is drawn in at once: a large one (the menu's backdrop at 1024 px
// takes about 100 ms on one core) is split over the cores. Each extra band draws on a surface
// of the whole picture's size, and all the pictures being drawn at once (one a picture worker)
// share 16 MB of such surfaces, so memory and threads stay bounded while a room's pictures are
// made; filters read neighbouring pixels across band edges, so a picture with one is drawn
// whole.
class Bands {
public:
    Bands(std::string_view svg, int width, int height, int asked) {
        if (asked > 0) {
            _count = std::clamp(asked, 1, std::max(1, height));
            return;
        }
        constexpr long LARGE = 512L * 512L;
        const long bytes = static_cast<long>(width) * height * 4;
        if (bytes < LARGE * 4 || svg.find("<filter") != std::string_view::npos) return;
        const long cores = std::thread::hardware_concurrency();
        const long wanted = std::clamp(std::min(cores, long{height / 128}), 1L, 4L) - 1;
        long free = _shared.load();
        long extra = 0;
        do {
            extra = std::min(wanted, std::max(0L, free / bytes));
        } while (extra > 0 && !_shared.compare_exchange_weak(free, free - extra * bytes));
        _reserved = extra * bytes;
        _count = 1 + static_cast<int>(extra);
    }
    ~Bands() { _shared += _reserved; }
    Bands(const Bands&) = delete;
    Bands& operator=(const Bands&) = delete;
    int count() const { return _count; }

private:
    static inline std::atomic<long> _shared{16L << 20};
    long _reserved = 0;
    int _count = 1;
};

// The whole document stretched onto width x height pixels, in `bands` bands drawn side by side
// (each from a handle of its own: a handle is not drawn from two threads at once); a
// placeholder when `handle` is null (with the reason in `error`) or the drawing fails.
PixelBuffer Draw(const HandlePtr& handle, std::string error, const std::string& path, int width,
                 int height, int bands = 1, const std::function<HandlePtr()>& reopen = {}) {
    std::optional<SizeF> size;
    if (handle) size = SizeOf(handle.get(), error);
    if (!size) return SvgRasterizer::Unreadable(path, width, height, "cannot load it: " + error);
    PixelBuffer buffer = SvgRasterizer::Blank(path, width, height, *size);
    height = buffer.height;
    if (!reopen) bands = 1;
    bands = std::clamp(bands, 1, std::max(1, height));
    std::vector<std::string> why(static_cast<std::size_t>(bands));
    std::vector<std::thread> others;
    auto band = [&](int i, RsvgHandle* own) {
        const int top = height * i / bands, bottom = height * (i + 1) / bands;
        if (!own) {
            why[static_cast<std::size_t>(i)] = "cannot load it again for drawing";
            return;
        }
        why[static_cast<std::size_t>(i)] = DrawRows(own, *size, buffer, top, bottom - top);
    };
    auto reopened = [&](int i) {
        const HandlePtr own = reopen();
        band(i, own.get());
    };
    int started = 1;
    try {
        for (; started < bands; ++started) others.emplace_back(reopened, started);
    } catch (const std::system_error&) {
        // No more threads to be had: the bands left are drawn here.
    }
    band(0, handle.get());
    for (int i = started; i < bands; ++i) reopened(i);
    for (std::thread& t : others) t.join();
    for (const std::string& w : why)
        if (!w.empty()) return SvgRasterizer::Unreadable(path, width, buffer.height, w);
    return buffer;
}

}  // namespace

std::optional<SizeF> SvgRasterizer::IntrinsicSize(const std::string& path, std::string* error) {
    std::string why;
    std::optional<SizeF> size;
    if (HandlePtr handle = Open(path, why)) size = SizeOf(handle.get(), why);
    if (!size && error) *error = why;
    return size;
}

PixelBuffer SvgRasterizer::RasterizeSvg(const std::string& path, int width, int height) {
    std::string error;
    return Draw(Open(path, error), error, path, width, height);
}

PixelBuffer SvgRasterizer::RasterizeSvgData(std::string_view svg, const std::string& path,
                                            int width, int height, int bands) {
    std::string error;
    HandlePtr handle = OpenData(svg, path, error);
    const Bands split(svg, width, height, bands);
    return Draw(handle, error, path, width, height, split.count(), [svg, &path] {
        std::string ignored;
        return OpenData(svg, path, ignored);
    });
}

const std::string& SvgRasterizer::Version() {
    // Ours first: bump it when the way pictures are drawn changes.
    static const std::string version =
        "keyhole-svg 1, librsvg " + std::to_string(rsvg_major_version) + "." +
        std::to_string(rsvg_minor_version) + "." + std::to_string(rsvg_micro_version) + ", cairo " +
        cairo_version_string();
    return version;
}

}  // namespace engine
