// The menu's quit button is there only where the application can end itself: a browser page
// cannot, and a quit there would stop the game on its last frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/MainMenuController.h"

namespace {

bool QuitButtonShown(bool canQuit) {
    engine::Scene scene;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    scene.System<engine::Assets>().SetRoot(std::filesystem::path(KEYHOLE_SOURCE_DIR) / "assets",
                                           "assets");
    scene.System<engine::Platform>().SetCanQuit(canQuit);
    engine::GameObject* ui = scene.CreateObject("Interface");
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    auto& assets = scene.System<engine::Assets>();
    const auto menu = assets.Load<engine::Template>("templates/Interface/MainMenu");
    EXPECT_TRUE(menu);
    if (menu) assets.Instantiate(*menu, ui->transform());
    scene.Advance(0.1f);
    engine::Log::SetSink({});
    engine::GameObject* quit = scene.Find(MainMenuController::QUIT_BUTTON_PATH, true);
    EXPECT_TRUE(quit);
    return quit && quit->activeInHierarchy();
}

}  // namespace

TEST(QuitButton, ShownWhereTheApplicationCanEndItselfAndNotInABrowserPage) {
    EXPECT_TRUE(QuitButtonShown(true));
    EXPECT_FALSE(QuitButtonShown(false));
}
