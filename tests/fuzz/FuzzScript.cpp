// Fuzzes the play-script parser: any text parses or is refused line by line, naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/automation/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ScriptParseResult result = engine::ScriptParser::Parse(text, "fuzz.kh");
    for (const std::string& e : result.errors)
        if (e.rfind("fuzz.kh:", 0) != 0) std::abort();
    return 0;
}
