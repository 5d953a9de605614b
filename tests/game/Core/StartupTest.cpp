// Start-up of the game on the real main scene: what a first launch stores and shows.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

using namespace flowtest;

namespace {
// A missing object or a missing Text component comes back as a readable marker with the path in
// it, so a failed comparison says which lookup went wrong instead of dereferencing null.
std::string TextAt(const FlowWorld& w, const std::string& path) {
    engine::GameObject* o = w.Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
}
}  // namespace

TEST(Startup, AFirstLaunchOpensLevelOneAndShowsTheMenu) {
    FlowWorld w;
    EXPECT_EQ(w.prefs().GetInt("LEVEL001_STATE"), 1);
    EXPECT_FALSE(w.prefs().HasPendingChanges()) << "saved at once";
    EXPECT_FALSE(w.prefs().HasKey("LEVEL002_STATE"));
    EXPECT_FALSE(w.prefs().HasKey("lang")) << "only a switch stores the language";
    EXPECT_TRUE(w.Active("/Interface/MainMenu"));
    EXPECT_FALSE(w.Active("/Interface/Inventory"));
    EXPECT_EQ(TextAt(w, "/Interface/MainMenu/MenuAndroid/ContinueButton/Text"), "New Game");
    EXPECT_EQ(TextAt(w, "/Interface/Dialogs/PauseDialog/Title/Text"), "Pause");
    EXPECT_EQ(TextAt(w, "/Interface/BetweenLevels/Loading"), "Loading…");
    auto& platform = w.scene.System<engine::Platform>();
    EXPECT_TRUE(platform.keepScreenAwake());
    EXPECT_EQ(platform.targetFrameRate(), 60);
    // No level has been entered while the menu is up, so there is no current id, and
    // lastPlayedLevel still reads -1 rather than a level number.
    EXPECT_EQ(GameManager::CurrentLevelId(), std::nullopt);
    EXPECT_EQ(w.game().lastPlayedLevel, -1);
}

TEST(Startup, AdvertisingWaitsForThePlayersConsent) {
    // The stored 0 makes this a player who has not agreed yet. The value must be in the
    // preferences before the world is built, since start-up reads them.
    FlowWorld w({.stored = {{"PrivacyPolicy.UserAgree", 0}}, .houseAds = true});
    w.Run(0.6f);
    EXPECT_TRUE(w.Active("/Interface/PrivacyDialog/Panel"));
    EXPECT_EQ(w.game()._adController, nullptr) << "no ad facade before the agreement";
    EXPECT_TRUE(w.Blocking("/Interface/BlackHover")) << "the menu cannot be used meanwhile";
    ASSERT_EQ(w.Play("tap /Interface/PrivacyDialog/Panel/AgreeButton"), "");
    EXPECT_NE(w.game()._adController, nullptr);
    EXPECT_EQ(w.prefs().GetInt("PrivacyPolicy.UserAgree"), 1);
    // The ad facade is checked right after the tap, but the hover gets 0.6 s to go away before the
    // menu must be usable again.
    w.Run(0.6f);
    EXPECT_FALSE(w.Blocking("/Interface/BlackHover"));
}
