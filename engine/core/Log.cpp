/*
 * Sends log lines to the installed sink, or to stderr when there is none. The public functions all
 * end in Write, which holds one mutex while the sink runs. A sink must therefore not log or call
 * SetSink itself, as the mutex is not recursive.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine::Log {
namespace {
// Created on first use, so logging also works from static initializers elsewhere.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
void Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(Mutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "keyhole %s: %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void WarningOnce(std::string_view message) {
    static std::set<std::string, std::less<>> seen;
    {
        // The lock covers only the set and is released before Write, which takes the same mutex.
        std::lock_guard lock(Mutex());
        if (!seen.emplace(message).second) return;
    }
    Write(LogLevel::Warning, message);
}

Sink SetSink(Sink sink) {
    std::lock_guard lock(Mutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine::Log
