/*
 * Plays one start of the game around the privacy dialog, stepped by hand. The constructor sets the
 * policy address, opens the device's store and instantiates the dialog; RequestAgreement then asks
 * for consent, and Frames or WaitForCheck move the web client and the scene on. The destructor
 * saves the store, so a start must be destroyed before the next one on the same Device can see
 * what it left.
 */
#include "PrivacyStart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Services/PrivacyPolicyDialogController.h"
#include "game/Services/PrivacySettings.h"

namespace fs = std::filesystem;

namespace privacytest {

Device::Device() {
    std::string pattern = (fs::temp_directory_path() / "keyhole-privacy-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name only after
    // this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Device: mkdtemp failed");
    _folder = pattern;
}

Device::~Device() {
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

PrivacyStart::PrivacyStart(const Device& device, const std::string& url) {
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
        log.emplace_back(line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    // Unsetting the variable keeps an address from an earlier start or from the shell out of a
    // test that passes none.
    if (url.empty())
        unsetenv(PrivacySettings::ENVIRONMENT);
    else
        setenv(PrivacySettings::ENVIRONMENT, url.c_str(), 1);
    scene.time().SetFixedStep(1.0f / 60.0f);
    auto& platform = scene.System<engine::Platform>();
    platform.SetPrefs(engine::PrefsStore::Open(device.folder()));
    platform.SetWeb(&web);
    platform.texts().LoadAll(fs::path(KEYHOLE_SOURCE_DIR) / "assets");
    platform.texts().SetLanguage("en-US");
    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(fs::path(KEYHOLE_SOURCE_DIR) / "assets", "assets");

    engine::GameObject* ui = scene.CreateObject("Interface");
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    auto t = assets.Load<engine::Template>("templates/Interface/PrivacyDialog");
    EXPECT_TRUE(t);
    // EXPECT_TRUE records the failure but carries on, and ASSERT_TRUE cannot be used in a
    // constructor. After this return dialog and sync are still null.
    if (!t) return;
    engine::GameObject* o = assets.Instantiate(*t, ui->transform());
    dialog = o->GetComponent<PrivacyPolicyDialogController>();
    sync = o->GetComponent<PrivacySync>();
    sync->OnResponse([this](PrivacySync::ResponseCode code) { response = code; });
}

PrivacyStart::~PrivacyStart() {
    scene.System<engine::Platform>().prefs().Save();
    unsetenv(PrivacySettings::ENVIRONMENT);
    // The sink writes to log, which is destroyed before scene, so it has to be detached before the
    // members go.
    engine::Log::SetSink({});
}

engine::PrefsStore& PrivacyStart::prefs() {
    return scene.System<engine::Platform>().prefs();
}

void PrivacyStart::RequestAgreement() {
    dialog->RequestUserAgreement([this] { ++continuations; });
}

void PrivacyStart::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Polled before the tick, so whatever an answer changes is in place for the same frame.
        web.Poll();
        scene.Tick(0);
    }
}

void PrivacyStart::WaitForCheck() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Frames(3);  // the dialog starts the check one frame after its own start
    // Some checks end without telling a handler, so having no request pending also ends the wait.
    // The limit is wall-clock time because the server is real, and the short sleep gives it time
    // to answer.
    while (!response && (web.PendingCount() > 0) && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(3);
}

bool PrivacyStart::DialogShown() const {
    return dialog->_transform && dialog->_transform->gameObject()->activeInHierarchy();
}

bool PrivacyStart::PolicyPageShown() const {
    return DialogShown() && dialog->_tabLocalPolicy->activeInHierarchy();
}

bool PrivacyStart::UpdatePageShown() const {
    return DialogShown() && dialog->_tabUpdatedNotification->activeInHierarchy();
}

}  // namespace privacytest
