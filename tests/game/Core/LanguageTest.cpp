// The interface language: the device default, switching between English and Russian, and the
// relabelling of the menu, dialogs and self-translating labels.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/Core/StringExtensions.h"

using namespace flowtest;

namespace {
// Starts worlds with different device and stored languages, then compares the current language,
// the stored "lang" key and the text of labels found by path. Switches are made either by calling
// the game directly or by tapping the menu's button through a script. The helpers read the live
// label and the live catalogue setting, so a test can tell what is shown from what is stored.
// TextAt needs a path that exists and carries a Text.
std::string TextAt(FlowWorld& w, const std::string& path) {
    return w.Find(path)->GetComponent<engine::Text>()->text;
}
std::string Current(FlowWorld& w) {
    return w.scene.System<engine::Platform>().texts().CurrentLanguage();
}
}  // namespace

TEST(Language, TheDeviceDefaultIsRussianForRussianBelarusianAndUkrainian) {
    FlowWorld w;
    // Region, encoding and letter case do not matter: "uk_UA.UTF-8" and "RU-ru" both give Russian.
    // The code must match whole, though, so "ukr" falls to English, as does an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "ru"},    {"be", "ru"},    {"uk", "ru"},  {"uk_UA.UTF-8", "ru"}, {"RU-ru", "ru"},
        {"en", "en-US"}, {"de", "en-US"}, {"", "en-US"}, {"ukr", "en-US"}};
    for (const auto& [device, expected] : cases) {
        // The hook is replaced after start-up, which works because GetDefaultLanguage is expected
        // to ask for the device language on each call.
        w.scene.System<engine::Platform>().systemLanguageOverride = [d = std::string(device)] {
            return d;
        };
        EXPECT_EQ(w.game().GetDefaultLanguage(), expected)
            << "device language \"" << device << "\"";
    }
}

TEST(Language, AUkrainianDeviceStartsInRussianAndStoresNothingUntilASwitch) {
    FlowWorld w({.systemLanguage = "uk"});
    EXPECT_EQ(Current(w), "ru");
    // The default is not written to the store, so a later change of the device language can still
    // take effect.
    EXPECT_FALSE(w.prefs().HasKey("lang"));
    EXPECT_EQ(TextAt(w, "/Interface/MainMenu/MenuAndroid/ContinueButton/Text"), "Новая игра");
    w.game().ChangeLanguage();
    EXPECT_EQ(Current(w), "en-US");
    EXPECT_EQ(w.prefs().GetString("lang"), "en-US");
}

TEST(Language, SwitchingTwiceComesBackAndEverySwitchIsStoredWithATap) {
    FlowWorld w;
    ASSERT_EQ(Current(w), "en-US");
    // A label translates itself from its first frame on: the rate dialog's title has had one.
    w.game().ShowRateDialog();
    w.Frames(1);
    EXPECT_EQ(TextAt(w, "/Interface/Dialogs/RateUsDialog/Title/Text"), "Enjoying Keyhole?");
    w.game().HideRateDialog();
    // Gives the closing dialog time to go before the menu button is tapped.
    w.Run(0.6f);
    ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/RoundButtons/LanguageButton"), "");
    EXPECT_EQ(Current(w), "ru");
    EXPECT_EQ(w.prefs().GetString("lang"), "ru");
    // Nothing pending means the switch has already saved the store, not merely set the key.
    EXPECT_FALSE(w.prefs().HasPendingChanges());
    EXPECT_EQ(w.Plays("Tap"), 1);
    // The game manager's captions and the labels that translate themselves follow.
    EXPECT_EQ(TextAt(w, "/Interface/MainMenu/MenuAndroid/LevelsButton/Text"), "Уровни");
    EXPECT_EQ(TextAt(w, "/Interface/Dialogs/PauseDialog/Title/Text"), "Пауза");
    // This dialog was hidden before the switch, so its label must follow the language without
    // being on screen.
    EXPECT_EQ(TextAt(w, "/Interface/Dialogs/RateUsDialog/Title/Text"), "Нравится Keyhole?");
    EXPECT_EQ(StringExtensions::Localize("Pause.Menu"), "Меню");

    ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/RoundButtons/LanguageButton"), "");
    EXPECT_EQ(Current(w), "en-US");
    EXPECT_EQ(w.prefs().GetString("lang"), "en-US");
    // The count runs on from the first switch, so two taps make 2.
    EXPECT_EQ(w.Plays("Tap"), 2);
    EXPECT_EQ(TextAt(w, "/Interface/Dialogs/RateUsDialog/Title/Text"), "Enjoying Keyhole?");
    EXPECT_EQ(TextAt(w, "/Interface/Dialogs/HelpDialog/TabAds/Hint"),
              w.scene.System<engine::Platform>().texts().Get("Help.Hint"));
}

TEST(Language, TheStoredLanguageWinsOverTheDevice) {
    FlowWorld w({.storedTexts = {{"lang", "ru"}}, .systemLanguage = "en"});
    EXPECT_EQ(Current(w), "ru");
    w.game().ChangeLanguage();
    EXPECT_EQ(Current(w), "en-US");
}

TEST(Language, AStoredCodeWithNoTextsFallsBackToTheDeviceDefault) {
    FlowWorld w({.storedTexts = {{"lang", "xx"}}, .systemLanguage = "be"});
    // "be" leads to Russian, so this result can't be confused with a plain fallback to English.
    EXPECT_EQ(Current(w), "ru");
    EXPECT_EQ(w.prefs().GetString("lang"), "xx") << "the stored choice is left alone";
}

TEST(Language, BothCatalogsHoldTheKeysOfTheFlow) {
    FlowWorld w;
    auto& texts = w.scene.System<engine::Platform>().texts();
    const char* const keys[] = {
        "NewGame",       "Continue",        "Levels",         "Exit",
        "Pause.Title",   "Pause.Sounds",    "Pause.Music",    "Pause.Skip",
        "Pause.Restart", "Pause.Menu",      "Help.Title",     "Help.Hint",
        "Loading",       "Inventory.Level", "Tutorial.Final", "HelpLevel100"};
    for (const char* language : {"en-US", "ru"}) {
        // The binary search below relies on Keys returning its list sorted; in an unsorted list a
        // key that is there could be missed.
        const auto all = texts.Keys(language);
        for (const char* key : keys)
            EXPECT_TRUE(std::binary_search(all.begin(), all.end(), key)) << language << ": " << key;
    }
}
