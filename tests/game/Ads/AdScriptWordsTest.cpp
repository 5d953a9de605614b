// The test seam of the house network: `ad rewarded|interstitial available|unavailable|network`
// in a play script (or SetTestAvailability from a test) decides whether a unit has an ad to
// give, while the rest of the network behaves as in play; the `ad` conditions report what the
// game asked of it.
#include <gtest/gtest.h>

#include <sstream>

#include "AdsWorld.h"
#include "engine/automation/EngineScriptHost.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"

using namespace ads_test;
using Api::AdController;
using Api::AdType;

namespace {

class AdScriptWords : public ::testing::Test {
protected:
    void SetUp() override { unsetenv(Impl::AdNetworkSettings::ENABLED_ENV); }
    void TearDown() override { unsetenv(Impl::AdNetworkSettings::ENABLED_ENV); }

    // Plays `script` on the world; the failure, or empty when it passed.
    static std::string Play(AdsWorld& w, const std::string& script) {
        engine::ScriptParseResult parsed = engine::ScriptParser::Parse(script, "ads.kh");
        if (!parsed.ok()) return parsed.errors.front();
        engine::EngineScriptHost host(w.scene);
        std::ostringstream out;
        engine::ScriptOutcome r = engine::ScriptRunner(host, out).Run(parsed.script);
        return r.passed ? std::string() : r.message;
    }
};

}  // namespace

TEST_F(AdScriptWords, AvailableIsReadyAtOnceAndAfterEveryShowingUnavailableNever) {
    AdsWorld w;
    AdController facade(w.adapter);
    ASSERT_EQ(Play(w,
                   "ad rewarded available\nad interstitial unavailable\n"
                   "expect ad rewarded not ready    # the network has not started"),
              "");
    w.adapter->Initialize();
    EXPECT_EQ(Play(w, "expect ad rewarded ready\nexpect ad interstitial not ready"), "");
    EXPECT_TRUE(facade.CanShow(AdType::RewardedVideo)) << "no load time";

    auto wait = w.Run(facade.ShowAndWaitForClose(AdType::RewardedVideo));
    EXPECT_TRUE(w.overlay->isShowing());
    EXPECT_FALSE(facade.CanShow(AdType::RewardedVideo)) << "not while it is on screen";
    EXPECT_EQ(Play(w, "expect ad rewarded requests == 1\nexpect ad rewarded shows == 1"), "");
    w.Seconds(w.countdown() + 0.1f);
    w.overlay->Close();
    w.Seconds(0.6f);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_TRUE(facade.CanShow(AdType::RewardedVideo)) << "the next one is there at once";

    // No fill: long after the load time, still nothing; a request gets nothing shown.
    w.Seconds(w.readyDelay() * 3);
    EXPECT_FALSE(facade.CanShow(AdType::Interstitial));
    EXPECT_TRUE(w.adapter->Show(AdType::Interstitial));
    EXPECT_FALSE(w.overlay->isShowing());
    EXPECT_EQ(Play(w, "expect ad interstitial requests == 1\nexpect ad interstitial shows == 0"),
              "");

    // Back to the network's own loading, which has long finished; the counts start afresh.
    EXPECT_EQ(Play(w,
                   "ad interstitial network\nexpect ad interstitial ready\n"
                   "expect ad interstitial requests == 0"),
              "");
}

TEST_F(AdScriptWords, AvailabilityDoesNotOverrideANetworkThatIsSwitchedOff) {
    setenv(Impl::AdNetworkSettings::ENABLED_ENV, "off", 1);
    AdsWorld w;
    w.rewarded->SetTestAvailability(Impl::AdNetworkFullscreenAd::TestAvailability::Available);
    w.adapter->Initialize();
    ASSERT_FALSE(w.network->isServing());
    EXPECT_FALSE(w.rewarded->isReady());
    const std::string failed = Play(w, "wait until ad rewarded ready timeout 0.5");
    EXPECT_NE(failed.find("ads.kh:1: waited 0.5 s for ad rewarded ready, found not ready"),
              std::string::npos)
        << failed;
}

TEST_F(AdScriptWords, MistakesAreReportedWithTheirLineBeforeAnythingRuns) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"ad video available", "the kind of ad is rewarded or interstitial, not 'video'"},
        {"ad rewarded", "missing available, unavailable or network"},
        {"ad rewarded ready", "an ad is available, unavailable or network, not 'ready'"},
        {"ad rewarded available now", "unexpected 'now' after the ad command"},
        {"expect ad rewarded requests 2", "missing the comparison: requests == 1"},
        {"expect ad rewarded shows >= many", "a count is a whole number of 0 or more"},
        {"expect ad interstitial not shown", "expected 'ready' after 'not'"},
        {"expect ad banner ready", "the kind of ad is rewarded or interstitial, not 'banner'"},
        {"wait until ad rewarded loaded timeout 2",
         "expected ready, not ready, requests or shows, found 'loaded'"},
    };
    for (const Case& c : cases) {
        engine::ScriptParseResult parsed =
            engine::ScriptParser::Parse(std::string("wait 1\n") + c.line, "ads.kh");
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_EQ(parsed.errors[0].rfind(std::string("ads.kh:2: ") + c.message, 0), 0u)
            << c.line << "\n  gave: " << parsed.errors[0];
    }
}
