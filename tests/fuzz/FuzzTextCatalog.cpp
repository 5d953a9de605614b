// Fuzzes the text catalogs: any JSON text is read or refused, and whatever is read can be looked
// up and switched to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/TextCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    engine::TextCatalog texts;
    texts.AddCatalogFromJson("en-US", R"({"Menu.Play": "Play"})", "en-US.json");
    const bool read = texts.AddCatalogFromJson("ru", json, "ru.json");
    if (texts.SetLanguage("ru") != read) std::abort();
    // A key of the document (or any other) reads as its text, or as itself when missing.
    const std::string key(json.substr(0, json.size() < 16 ? json.size() : 16));
    (void)texts.Get(key);
    if (texts.SetLanguage("en-US") && texts.Get("Menu.Play") != "Play") std::abort();
    return 0;
}
