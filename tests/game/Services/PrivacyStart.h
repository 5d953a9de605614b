// One start of the game for the privacy tests: a scene with the real privacy dialog template over
// an interface canvas, the store file of a test's "device" (kept between starts), and a real web
// client pointed at a local HTTP server through KEYHOLE_PRIVACY_URL.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/web/WebClient.h"
#include "game/Services/PrivacySync.h"

class PrivacyPolicyDialogController;

namespace privacytest {

// A store folder that lives as long as the test.
class Device {
public:
    Device();
    ~Device();
    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

class PrivacyStart {
public:
    // `url` is where the policy page is; empty leaves the game's own setting.
    PrivacyStart(const Device& device, const std::string& url);
    ~PrivacyStart();

    engine::PrefsStore& prefs();
    // Asks for agreement as the game manager does at start-up; counts the continuations.
    void RequestAgreement();
    // Frames (polling the web client) until the check has told its handlers, or the request is
    // over and a few frames have passed without a word (at most 10 s of wall clock).
    void WaitForCheck();
    bool DialogShown() const;
    bool PolicyPageShown() const;
    bool UpdatePageShown() const;
    void Frames(int count);

    engine::WebClient web;  // outlives the scene, which holds it
    engine::Scene scene;
    PrivacyPolicyDialogController* dialog = nullptr;
    PrivacySync* sync = nullptr;
    int continuations = 0;
    std::optional<PrivacySync::ResponseCode> response;
    std::vector<std::string> log;
};

}  // namespace privacytest
