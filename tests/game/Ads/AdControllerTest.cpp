// The ad facade: the interstitial cap (the first request of a run, then every third; a rewarded
// video starts the count again), the wait for a full-screen ad to go, and the debug adapter's
// log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Extensions/Ads/Api/AdController.h"
#include "game/Extensions/Ads/Impl/DebugAdAdapter.h"

using Vandrel::Extensions::Ads::Api::AdController;
using Vandrel::Extensions::Ads::Api::AdType;
using Vandrel::Extensions::Ads::Impl::DebugAdAdapter;

namespace {

// Log lines while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    engine::Log::Sink previous;
    LogCapture() {
        // The sink holds a pointer to this object, so the capture must stay where it was built
        // until the destructor puts the previous sink back.
        previous = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    int Count(const std::string& text) const {
        // Counts lines that contain the text, not occurrences: a line holding it twice adds one.
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

// Has no behaviour of its own; the tests need a component in a scene to start routines on.
class Owner : public engine::Behaviour {
    KH_COMPONENT(Owner, engine::Behaviour)
};
KH_REGISTER(Owner) {}

}  // namespace

TEST(AdController,
     InterstitialsShowOnTheFirstRequestThenEveryThirdAndARewardedVideoRestartsTheCount) {
    struct Case {
        const char* requests;  // I interstitial, R rewarded video, B banner
        const char* results;   // T shown (passed on), F held back
    };
    // In "IRIII" the first interstitial shows, the video restarts the count, the next two are held
    // back and the third shows: TTFFT. "RIIIR" shows that a video before any interstitial takes
    // away the free first one. In the long case the banner passes without using up a turn.
    for (const Case& c : {Case{"IIIIIII", "TFFTFFT"}, Case{"IRIII", "TTFFT"},
                          Case{"IIIIRIIIBIII", "TFFTTFFTTFFT"}, Case{"RIIIR", "TFFTT"}}) {
        LogCapture log;
        auto facade = AdController::Create<DebugAdAdapter>();
        std::string results;
        int interstitialsShown = 0;
        for (const char* r = c.requests; *r; ++r) {
            const AdType type = *r == 'I'   ? AdType::Interstitial
                                : *r == 'R' ? AdType::RewardedVideo
                                            : AdType::Banner;
            const bool shown = facade->Show(type);
            results += shown ? 'T' : 'F';
            interstitialsShown += shown && type == AdType::Interstitial;
        }
        EXPECT_EQ(results, c.results) << c.requests;
        EXPECT_EQ(log.Count("Show ads: Interstitial"), interstitialsShown)
            << c.requests << ": a held-back request reaches no adapter";
    }
}

TEST(AdController, TheDebugAdapterLogsWhatItIsAskedAndAnUnknownKindIsRefused) {
    LogCapture log;
    auto facade = AdController::Create<DebugAdAdapter>();
    EXPECT_TRUE(facade->CanShow(AdType::Interstitial));
    EXPECT_TRUE(facade->Show(AdType::RewardedVideo));
    EXPECT_TRUE(facade->Show(AdType::Banner));
    EXPECT_TRUE(facade->Hide(AdType::Banner));
    // The value 7 is none of the kinds used here. The exact comparison below also shows that
    // neither this refused call nor CanShow writes a log line.
    EXPECT_FALSE(facade->Show(static_cast<AdType>(7)));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Show ads: RewardedVideo", "Show ads: Banner",
                                                   "Hide ads: Banner"}));
}

TEST(AdController, WaitingForADebugInterstitialTakesAboutTwoSecondsOfFramesThenHalfASecond) {
    // The adapter can be given the scene's clock or none; at a fixed step of 1/60 s both must take
    // about the same time.
    for (bool withClock : {true, false}) {
        LogCapture log;
        engine::Scene scene;
        scene.time().SetFixedStep(1.0f / 60);
        auto* owner = scene.CreateObject("Game")->AddComponent<Owner>();
        auto facade = withClock ? AdController::Create<DebugAdAdapter>(&scene.time())
                                : AdController::Create<DebugAdAdapter>();
        auto wait = owner->StartRoutine(facade->ShowAndWaitForClose(AdType::Interstitial));
        ASSERT_TRUE(wait.IsRunning());
        // The ad is requested while the routine starts, before any frame has advanced.
        EXPECT_EQ(log.Count("Show ads: Interstitial"), 1);
        scene.Advance(2.3f);  // about 2 s visible, then part of the half second
        EXPECT_TRUE(wait.IsRunning()) << "with clock: " << withClock;
        // Two seconds at 60 frames each make about 120 frames, so more than 100 lines means the
        // timer is logged on nearly every one.
        EXPECT_GT(log.Count("Ads visible timer: "), 100);
        // This brings the total to 2.6 s, just past the 2.5 s that the ad and the pause take
        // together.
        scene.Advance(0.3f);
        EXPECT_TRUE(wait.IsDone()) << "with clock: " << withClock;
    }
}

TEST(AdController, AFacadeOverAGoneAdapterAnswersNoToEverything) {
    engine::Scene scene;
    auto* owner = scene.CreateObject("Game")->AddComponent<Owner>();
    // A scene adapter that implements the interface.
    struct SceneAdapter : engine::Behaviour, Vandrel::Extensions::Ads::Api::IAdAdapter {
        bool Show(AdType) override { return true; }
        bool Hide(AdType) override { return true; }
        bool CanShow(AdType) override { return true; }
        // Never reports the ad as closed, so the wait below can end only because the adapter
        // disappears.
        bool Visible(AdType) override { return true; }
    };
    auto* adapterObject = scene.CreateObject("Ads");
    auto* adapter = adapterObject->AddComponent<SceneAdapter>();
    AdController facade(adapter);
    EXPECT_TRUE(facade.CanShow(AdType::RewardedVideo));
    auto wait = owner->StartRoutine(facade.ShowAndWaitForClose(AdType::RewardedVideo));
    scene.Advance(1.0f);
    EXPECT_TRUE(wait.IsRunning()) << "visible for as long as the adapter says so";
    scene.Destroy(adapterObject);
    // Slightly more than the half second that follows the end of an ad, so the routine has time to
    // finish.
    scene.Advance(0.6f);
    EXPECT_TRUE(wait.IsDone()) << "the adapter went away: the caller is released";
    // The adapter itself answers true to everything, so these refusals must come from the facade
    // noticing that it is gone.
    EXPECT_FALSE(facade.CanShow(AdType::RewardedVideo));
    EXPECT_FALSE(facade.Show(AdType::Banner));
    EXPECT_FALSE(facade.Hide(AdType::Banner));
}
