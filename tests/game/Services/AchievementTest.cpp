// An artefact's entry on the achievements panel, read from the store: parts masked until
// picked, and the description's three lines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Services/AchievementController.h"
#include "game/Services/AchievementsPanel.h"

using namespace engine;

// Each case fills a store, shows the panel, then compares the four icon colours and the whole
// description. With four parts counted and no flags, every icon is expected unmasked. With two
// counted and flags on 00 and 03, the flags say which icons are unmasked and the count gives the
// last line.
TEST(Achievements, TheEntryShowsThePartsAsStoredAndTheCountWinsOverTheFlags) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        // Index i stands for achIcon0i, in the order of the icons array below.
        bool picked[4];
        const char* lastLine;
    };
    const Case cases[] = {
        {"nothing stored", {}, {false, false, false, false}, "Parts: 0 of 4"},
        {"four parts counted, no flags",
         {{"Achievements.Compass.PartsCollected", 4}},
         {true, true, true, true},
         "All parts collected!"},
        {"two parts, flags for 00 and 03",
         {{"Achievements.Compass.PartsCollected", 2},
          {"Achievements.Compass.00.Picked", 1},
          {"Achievements.Compass.03.Picked", 1}},
         {true, false, false, true},
         "Parts: 2 of 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the objects and systems of one case out of the next.
        Scene scene;
        auto& platform = scene.System<Platform>();
        platform.texts().LoadAll(std::string(KEYHOLE_SOURCE_DIR) + "/assets");
        platform.texts().SetLanguage("en-US");
        // Stored before Show, which is what brings the entry up to date with the store.
        for (const auto& [key, value] : c.stored) platform.prefs().SetInt(key, value);
        auto& assets = scene.System<Assets>();
        assets.SetRoot(std::string(KEYHOLE_SOURCE_DIR) + "/assets", "assets");
        // The name is part of the path that Find uses below, so renaming this object breaks the
        // lookup.
        GameObject* ui = scene.CreateObject("Interface");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        auto t = assets.Load<Template>("templates/Interface/AchievementsPanel");
        ASSERT_TRUE(t);
        assets.Instantiate(*t, ui->transform());
        AchievementsPanel::Instance()->Show();  // syncs every entry it holds
        auto* entry = scene.Find("/Interface/AchievementsPanel/Panel/Compass", true)
                          ->GetComponent<AchievementController>();
        Image* icons[4] = {entry->achIcon00, entry->achIcon01, entry->achIcon02, entry->achIcon03};
        for (int i = 0; i < 4; ++i) {
            const Color expected = c.picked[i] ? entry->defaultMaterial : entry->maskMaterial;
            EXPECT_EQ(icons[i]->color, expected) << "part " << i;
        }
        // The full text is compared, line breaks included, so the test depends on the en-US texts
        // chosen above.
        EXPECT_EQ(entry->achDescription->text,
                  std::string("Artefact: Old compass\nLocation: Rooms 34–66\n") + c.lastLine);
    }
}
