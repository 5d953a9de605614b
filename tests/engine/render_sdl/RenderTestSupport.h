// Shared by the drawing-backend tests: a 256x256 offscreen device, a temp folder for SVGs,
// log capture and colour comparison.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/sdl/RenderDevice.h"

namespace engine::test {

// A channel may differ by exactly the tolerance: 128 with tolerance 2 accepts 126 to 130. Alpha is
// not compared, so a test that cares about it must check it separately.
inline ::testing::AssertionResult ColorNear(Rgba8 actual, Rgba8 expected, int tolerance) {
    auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int{actual.r} << "," << int{actual.g} << "," << int{actual.b}
               << ") expected (" << int{expected.r} << "," << int{expected.g} << ","
               << int{expected.b} << ") +-" << tolerance;
    return ::testing::AssertionSuccess();
}

// The casts drop the fraction, so (12.9, 3.2) reads pixel (12, 3).
inline Rgba8 PixelAt(const RgbaImage& image, Point2F p) {
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // Lines are only stored here, not passed on to the previous sink. The sink holds this
        // object's address, so it must be replaced before the object dies.
        _previous = Log::SetSink([this](LogLevel, std::string_view line) {
            std::lock_guard lock(_mutex);
            _lines.emplace_back(line);
        });
    }
    // Puts back the sink found at construction, so nested captures must end in reverse order.
    ~LogCapture() { Log::SetSink(_previous); }
    bool Contains(const std::string& text) {
        // The sink takes the same lock, so a line logged from another thread cannot change the
        // vector during the search.
        std::lock_guard lock(_mutex);
        for (const std::string& line : _lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    Log::Sink _previous;
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int SIZE = 256;

    void SetUp() override {
        RenderDeviceOptions options;
        options.title = "render test";
        options.width = SIZE;
        options.height = SIZE;
        options.resizable = false;
        options.hidden = true;
        device = RenderDevice::Create(options);
        ASSERT_NE(device, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have '/' in their names.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // A slash would split the name into nested folders: "A/B-C/0" becomes "A_B-C_0".
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes running in parallel out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("keyhole-render-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw and fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Writes an SVG of width x height px with `body` inside and returns its path.
    std::string WriteSvg(const std::string& name, int width, int height, const std::string& body) {
        // The viewBox matches the size, so one unit in the body is one pixel.
        return WriteFile(name, "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                                   std::to_string(width) + "' height='" + std::to_string(height) +
                                   "' viewBox='0 0 " + std::to_string(width) + " " +
                                   std::to_string(height) + "'>" + body + "</svg>");
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned. Reusing a name overwrites the earlier file.
        std::ofstream(path) << text;
        return path.string();
    }

    // Being in the base class, it is destroyed after a derived fixture's members, which may hold
    // references to it.
    std::unique_ptr<RenderDevice> device;
    std::filesystem::path dir;
};

}  // namespace engine::test
