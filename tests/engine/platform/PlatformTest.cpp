// The scene's device services: a store before any is opened, and the shell hooks.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

using namespace engine;

TEST(Platform, StoreWithoutAFileKeepsValuesForTheRun) {
    Scene scene;
    auto& platform = scene.System<Platform>();
    platform.prefs().SetInt("LEVEL001_STATE", 1);
    // With no file opened, Save still reports success, so callers need no special case. A store
    // whose given file cannot be opened returns false instead.
    EXPECT_TRUE(platform.prefs().Save());
    EXPECT_EQ(platform.prefs().GetInt("LEVEL001_STATE"), 1);
}

TEST(Platform, ShellHooksAnswerScreenshotsAddressesAndLanguage) {
    Scene scene;
    auto& platform = scene.System<Platform>();
    EXPECT_FALSE(platform.CaptureScreenshot("shot.png"));  // nothing draws
    std::string asked;
    // Both hooks write to the same variable, so each check after a call shows that the matching
    // hook ran last and got its argument unchanged.
    platform.onCaptureScreenshot = [&](const std::string& p) { asked = p; return true; };
    platform.onOpenUrl = [&](const std::string& u) { asked = u; return true; };
    EXPECT_TRUE(platform.CaptureScreenshot("shot.png"));
    EXPECT_EQ(asked, "shot.png");
    EXPECT_TRUE(platform.OpenUrl("https://example.org/"));
    EXPECT_EQ(asked, "https://example.org/");
    platform.systemLanguageOverride = [] { return std::string("uk"); };
    EXPECT_EQ(platform.SystemLanguage(), "uk");
    bool awake = false;
    platform.onKeepScreenAwake = [&](bool on) { awake = on; };
    platform.SetKeepScreenAwake(true);
    // The request must reach the hook and also be remembered by the platform, so both sides are
    // checked.
    EXPECT_TRUE(awake && platform.keepScreenAwake());
}
