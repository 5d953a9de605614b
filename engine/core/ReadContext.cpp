/*
 * Builds one line per problem, like "<memory>: /: what" when file and path are empty, and stores
 * it, which turns ok() false.
 */
#include "engine/core/ReadContext.h"

namespace engine {

void ReadContext::Error(std::string_view jsonPath, std::string_view what) {
    std::string line = file.empty() ? std::string("<memory>") : file;
    line += ": ";
    line += jsonPath.empty() ? "/" : jsonPath;
    line += ": ";
    line += what;
    line += note;
    _errors.push_back(std::move(line));
}

}  // namespace engine
