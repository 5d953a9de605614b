// A text as play scripts and their messages write it: in double quotes, with JSON's escapes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

inline std::string ScriptQuote(const std::string& s) {
    return nlohmann::json(s).dump();
}

}  // namespace engine
