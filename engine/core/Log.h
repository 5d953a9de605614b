// Engine log: programming errors and platform trouble, with the place they come from.
// The game itself stays silent towards the player; these lines go to stderr for developers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Logs a message only the first time this exact text is seen in the process run.
void WarningOnce(std::string_view message);

// Tests capture log lines; returns the previous sink. An empty sink restores stderr.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
