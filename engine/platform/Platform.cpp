/*
 * Answers the game's platform requests by passing them to the shell's hooks. Where no hook is set,
 * addresses and language use the engine's own functions, and a screenshot reports false.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/web/OpenUrl.h"
#include "engine/platform/web/SystemLanguage.h"

namespace engine {

Platform::Platform(Scene& scene) : SceneSystem(scene) {}
Platform::~Platform() = default;

// Made on first use; the reference holds until SetPrefs replaces the store.
PrefsStore& Platform::prefs() {
    // No file given: SQLite keeps a private temporary database, so values live for this run.
    if (!_prefs) _prefs = std::make_unique<PrefsStore>(std::filesystem::path());
    return *_prefs;
}

// The wish is recorded even without a hook, so keepScreenAwake still reports it.
void Platform::SetKeepScreenAwake(bool on) {
    _keepAwake = on;
    if (onKeepScreenAwake) onKeepScreenAwake(on);
}

bool Platform::CaptureScreenshot(const std::string& path) {
    return onCaptureScreenshot ? onCaptureScreenshot(path) : false;
}

bool Platform::OpenUrl(const std::string& url) {
    return onOpenUrl ? onOpenUrl(url) : engine::OpenUrl(url);
}

std::string Platform::SystemLanguage() const {
    return systemLanguageOverride ? systemLanguageOverride() : engine::SystemLanguage();
}

}  // namespace engine
