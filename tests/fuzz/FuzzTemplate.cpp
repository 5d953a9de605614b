// Fuzzes the template reader and validator with every component type of the game registered:
// any document either loads or is refused with messages that name the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto parsed = engine::Template::Parse(json, "Levels/Level001.json",
                                          "assets/Levels/Level001.json", nullptr, errors);
    if (!parsed && errors.empty()) std::abort();  // refused without saying why
    for (const std::string& e : errors)
        if (e.rfind("assets/Levels/Level001.json: ", 0) != 0) std::abort();  // a nameless place
    return 0;
}
