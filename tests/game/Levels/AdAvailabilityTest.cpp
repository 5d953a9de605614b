// What the `ad` script words are for: on the real game, whether an interstitial shows before
// room 007 depends on the house network having one loaded. A test that makes one available
// knows that no ad means none was asked for; one that makes none available sees the room come
// without waiting.
#include <gtest/gtest.h>

#include "RoomsWorld.h"

using namespace roomstest;

namespace {
RoomsOptions WithAds(int id) {
    RoomsOptions options = RoomsWorld::PlayerAt(id);
    options.ads = true;
    return options;
}

constexpr const char* CONTINUE = "tap /Interface/MainMenu/MenuAndroid/ContinueButton\n";
}  // namespace

TEST(AdAvailability, AnAvailableInterstitialIsAskedForAndShownBeforeRoomSeven) {
    RoomsWorld w(WithAds(7));
    EXPECT_EQ(w.Play(std::string("ad interstitial available\nwait 1\n") + CONTINUE +
                     "wait until active /Ads/Overlay timeout 3\n"
                     "expect ad interstitial requests == 1\n"
                     "expect ad interstitial shows == 1\n"
                     "wait until active /Ads/Overlay/Close timeout 10\n"
                     "tap /Ads/Overlay/Close\n"
                     "wait until inactive /Ads/Overlay timeout 2\n"
                     "wait until level 7 timeout 3\n"),
              "");
}

TEST(AdAvailability, WithNoneAvailableRoomSevenComesAtOnceAndNothingIsRequested) {
    RoomsWorld w(WithAds(7));
    // Long past the network's load time: without the seam an interstitial would be ready here.
    EXPECT_EQ(w.Play(std::string("ad interstitial unavailable\nwait 4\n") + CONTINUE +
                     "wait until level 7 timeout 3\n"
                     "wait 1.2\n"
                     "expect inactive /Ads/Overlay\n"
                     "expect ad interstitial requests == 0\n"
                     "expect ad interstitial shows == 0\n"),
              "");
    EXPECT_EQ(w.game().lastPlayedLevel, 7);
}

TEST(AdAvailability, AnAvailableInterstitialIsNotAskedForBelowRoomSeven) {
    RoomsWorld w(WithAds(6));
    EXPECT_EQ(w.Play(std::string("ad interstitial available\nwait 1\n") + CONTINUE +
                     "wait until level 6 timeout 3\n"
                     "wait 1.2\n"
                     "expect ad interstitial requests == 0\n"
                     "expect inactive /Ads/Overlay\n"),
              "");
}
