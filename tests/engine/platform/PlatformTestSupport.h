// Small helpers for the platform tests: a scratch directory and a capture of engine log lines.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

// Owns one uniquely named directory and deletes it with its contents at scope end. Copying is
// disabled because the first copy destroyed would remove the directory under the other.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-platform-XXXXXX");
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // pattern is the real path only after the call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the capture must stay where it is; the returned
        // sink is kept for the destructor. Nested captures must end in reverse order to restore
        // the right one.
        _previous =
            Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when one line holds every fragment.
    bool Has(std::initializer_list<std::string> fragments) const {
        // Fragments spread over two lines do not count: a path in one message and its reason in
        // another give false.
        for (const auto& line : lines) {
            bool all = true;
            for (const auto& fragment : fragments)
                all = all && line.find(fragment) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::string All() const {
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        return text;
    }

    std::vector<std::string> lines;

private:
    Log::Sink _previous;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace engine::test
