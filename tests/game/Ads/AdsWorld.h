// A scene for the advertising tests: a camera, the pointer system, a game button filling the
// screen under everything, the ads template of the game (adapter, house network, overlay) and,
// when asked, the audio template; fingers and a clock driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Input.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/Audio/AudioManager.h"
#include "game/Extensions/Ads/Api/AdController.h"
#include "game/Extensions/Ads/Impl/AdNetworkBanner.h"
#include "game/Extensions/Ads/Impl/AdNetworkFullscreenAd.h"
#include "game/Extensions/Ads/Impl/AdNetworkManager.h"
#include "game/Extensions/Ads/Impl/CleverAdAdapter.h"
#include "game/Extensions/Ads/Impl/HouseAdOverlay.h"

namespace ads_test {

using namespace Vandrel::Extensions::Ads;

// Owns the routines a test runs (the game manager's part).
class RoutineOwner : public engine::Behaviour {
    // The matching KH_REGISTER stands in AdsWorld.cpp, so it is defined once however many tests
    // include this header.
    KH_COMPONENT(RoutineOwner, engine::Behaviour)
};

// How often each full-screen notification was raised.
struct NotificationCount {
    int shown = 0;
    int hidden = 0;
    void OnShown() { ++shown; }
    void OnHidden() { ++hidden; }
};

// Building one gives a scene that has run its first frame; the pointers below refer to objects the
// scene holds, so they are good only until the scene destroys those objects. The notifications are
// static and keep the address of count, and the button's listener keeps this, so a world must stay
// where it was built. The destructor body clears the notifications while count still exists;
// scene, declared first, is the last member to go.
struct AdsWorld {
    static constexpr float FRAME = 1.0f / 60.0f;

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::Button* gameButton = nullptr;  // under everything, filling the screen
    int gameButtonClicks = 0;
    RoutineOwner* owner = nullptr;
    Impl::CleverAdAdapter* adapter = nullptr;
    Impl::AdNetworkManager* network = nullptr;
    Impl::HouseAdOverlay* overlay = nullptr;
    Impl::AdNetworkInterstitial* interstitial = nullptr;
    Impl::AdNetworkRewardedVideo* rewarded = nullptr;
    Impl::AdNetworkBanner* banner = nullptr;
    AudioManager* audio = nullptr;
    NotificationCount count;

    explicit AdsWorld(bool withAudio = false) {
        // Listeners left by an earlier test in the same process would still be called, so both
        // sets are emptied before count is bound.
        AudioManager::ResetNotifications();
        Api::AdController::ResetNotifications();
        Api::AdController::OnFullscreenAdShown.Add(
            engine::Delegate<>::Bind(&count, &NotificationCount::OnShown));
        Api::AdController::OnFullscreenAdHidden.Add(
            engine::Delegate<>::Bind(&count, &NotificationCount::OnHidden));
        // A fixed step makes a wait in seconds the same number of frames on every machine.
        scene.time().SetFixedStep(FRAME);
        auto& assets = scene.System<engine::Assets>();
        assets.SetRoot(KEYHOLE_SOURCE_DIR "/assets", "assets");
        assets.AddRoot(KEYHOLE_SOUNDS_DIR, "sounds");

        engine::GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = engine::Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        // ScreenCentre() is half of this size and has to change with it.
        camera->SetPixelSize(480, 800);
        engine::GameObject* events = scene.CreateObject("EventSystem");
        events->AddComponent<engine::StandaloneInputModule>();
        input().SetTouchSupported(true);
        owner = events->AddComponent<RoutineOwner>();

        engine::GameObject* ui = scene.CreateObject("Interface");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* play = scene.CreateObject("Play", ui->transform());
        auto* rect = play->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the button over its whole parent.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        play->AddComponent<engine::Image>();
        gameButton = play->AddComponent<engine::Button>();
        gameButton->onClick.AddListener([this] { ++gameButtonClicks; });

        // Both templates are built before the single frame below, so that one frame starts the
        // audio manager and the ads together.
        if (withAudio) Build("templates/AudioManager");
        engine::GameObject* ads = Build("templates/Ads");
        adapter = ads->GetComponent<Impl::CleverAdAdapter>();
        network = adapter->_managerAdObject.get();
        interstitial = adapter->_interstitialAdObject.get();
        rewarded = adapter->_rewardedAdObject.get();
        banner = adapter->_bannerAdObject.get();
        overlay = network->overlay.get();
        audio = AudioManager::Instance();
        Frames(1);  // Start everywhere
    }
    ~AdsWorld() {
        AudioManager::ResetNotifications();
        Api::AdController::ResetNotifications();
    }

    // Loads and instantiates a template. ASSERT_ macros return void and cannot be used here, so a
    // failed load is first recorded with its reason and then aborts, since every pointer taken
    // from the result would be null.
    engine::GameObject* Build(const char* path) {
        std::vector<std::string> errors;
        auto t = scene.System<engine::Assets>().Load<engine::Template>(path, &errors);
        EXPECT_TRUE(t) << path << ": " << (errors.empty() ? "" : errors.front());
        if (!t) std::abort();
        return engine::Instantiate(scene, *t);
    }

    engine::Input& input() { return scene.System<engine::Input>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(FRAME);
    }
    // Rounds to the nearest whole frame: 0.1 s is 6 frames, 0.15 s is 9, and anything under half a
    // frame runs none.
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }
    double now() const { return scene.time().unscaledTime(); }

    // The screen pixel at the middle of an interface element.
    engine::Vec2 ScreenOf(engine::GameObject* element) {
        // The layout is brought up to date first, as the element may have been changed or switched
        // on since the last frame.
        scene.System<engine::UiSystem>().RebuildLayout();
        auto* rt = element->GetComponent<engine::RectTransform>();
        const engine::Vec3 world =
            rt->transform()->TransformPoint(engine::Vec3(rt->rect().center()));
        return camera->WorldToScreenPoint(world).xy();
    }
    // Press and release each get a frame of their own, so the input module sees them one after the
    // other; a tap therefore moves the clock on by two frames.
    void Tap(engine::Vec2 p) {
        input().TouchBegan(0, p);
        Frames(1);
        input().TouchEnded(0, p);
        Frames(1);
    }
    engine::Vec2 ScreenCentre() const { return {240, 400}; }

    // Tests look at the handle straight after this call, so they count on the routine running up
    // to its first wait before StartRoutine returns.
    engine::RoutineHandle Run(engine::Routine r) { return owner->StartRoutine(std::move(r)); }
    // Read from the network's options, so that the tests follow the configured times instead of
    // repeating them.
    float readyDelay() const { return network->options().readyDelaySeconds; }
    float countdown() const { return network->options().countdownSeconds; }
};

}  // namespace ads_test
