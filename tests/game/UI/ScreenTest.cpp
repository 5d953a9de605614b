// Camera fitting at phone, tablet and wide screens, the screenshot key and its file name, and
// the promotion icon's store link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "game/UI/AdsIcon.h"
#include "game/UI/ScreenShotter.h"
#include "game/UI/StretchCamera.h"

using namespace engine;

namespace {
struct Fitted {
    Camera* camera;
    AspectRatioFitter* fitter;
    Mat4 ownView;  // the camera's view before fitting
};

Fitted Fit(Scene& scene, int width, int height) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->transform()->SetPosition({0.3f, -0.2f, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetPixelSize(width, height);
    const Mat4 own = camera->worldToCameraMatrix();
    auto* fitter = scene.CreateObject("Interface")->AddComponent<AspectRatioFitter>();
    GameObject* holder = scene.CreateObject("Fitting");
    holder->SetActive(false);
    holder->AddComponent<StretchCamera>()->_guiAspectFitter = fitter;
    holder->SetActive(true);  // fits when created
    return {camera, fitter, own};
}

void ExpectViewScaled(const Fitted& f, float factor) {
    const Mat4 view = f.camera->worldToCameraMatrix();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const float expected = f.ownView.at(row, col) * (row == 1 && col == 1 ? factor : 1);
            EXPECT_NEAR(view.at(row, col), expected, 1e-5f) << row << "," << col;
        }
}
}  // namespace

TEST(StretchCamera, TheAspectIsHeldWithinTheBandAndTheViewMakesUpPartOfTheRest) {
    struct Case {
        int width, height;
        float aspect, factor;
    };
    for (const Case c : {Case{500, 1000, 0.6f, 0.9f}, Case{750, 1000, 0.75f, 1.0f},
                         Case{1500, 1000, 1.0f, 1.5f}}) {
        Scene scene;
        const Fitted f = Fit(scene, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(f.camera->aspect(), c.aspect);
        EXPECT_FLOAT_EQ(f.fitter->aspectRatio(), c.aspect);
        ExpectViewScaled(f, c.factor);
    }
}

TEST(StretchCamera, AWindowResizedAfterTheStartIsFittedAfreshNotTwice) {
    Scene scene;
    const Fitted f = Fit(scene, 720, 1280);  // the desktop window's size before it opens
    f.camera->SetPixelSize(500, 1000);
    scene.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(f.camera->aspect(), 0.6f);
    ExpectViewScaled(f, 0.9f);
    scene.Tick(1.0f / 60);  // same size: nothing compounds
    ExpectViewScaled(f, 0.9f);
}

TEST(ScreenShotter, TheFileNameIsTheLocalTimeToATenThousandthOfASecond) {
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-03-05 07:08:09.12345678 UTC
    const auto when = std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} +
                      std::chrono::hours{7} + std::chrono::minutes{8} + std::chrono::seconds{9} +
                      std::chrono::nanoseconds{123456780};
    EXPECT_EQ(ScreenShotter::FileName(when), "Screenshots/Screenshot202403050708091234.png");
    // Within the same ten-thousandth of a second: the same name, the second shot wins.
    EXPECT_EQ(ScreenShotter::FileName(when + std::chrono::microseconds{40}),
              ScreenShotter::FileName(when));
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ScreenShotter, TheSpaceKeySavesOneScreenshotPerPress) {
    Scene scene;
    scene.time().SetFixedStep(1.0f / 60);
    std::vector<std::string> shots;
    scene.System<Platform>().onCaptureScreenshot = [&shots](const std::string& path) {
        shots.push_back(path);
        return true;
    };
    scene.CreateObject("Screenshots")->AddComponent<ScreenShotter>();
    Input& input = scene.System<Input>();
    scene.Tick(0);
    input.Key(KeyCode::Space, true);
    scene.Tick(0);
    scene.Tick(0);  // still held: no second shot
    input.Key(KeyCode::Space, false);
    scene.Tick(0);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(std::regex_match(shots[0], std::regex(R"(Screenshots/Screenshot[0-9]{18}\.png)")))
        << shots[0];
}

TEST(AdsIcon, ATapOpensTheStoreDetailsWithTheReferrerAndFallsBackToTheWebStore) {
    EXPECT_EQ(AdsIcon::StoreLink("com.vandrel.next", "keyhole_menu"),
              "market://details?id=com.vandrel.next&referrer=utm_source%3Dkeyhole_menu");
    // A campaign text cannot add parameters of its own.
    EXPECT_EQ(AdsIcon::StoreLink("com.vandrel.next", "a&b=c d"),
              "market://details?id=com.vandrel.next&referrer=utm_source%3Da%26b%3Dc%20d");

    Scene scene;
    std::vector<std::string> opened;
    bool storeApp = true;
    scene.System<Platform>().onOpenUrl = [&](const std::string& url) {
        opened.push_back(url);
        return storeApp || url.rfind("https://", 0) == 0;
    };
    auto* icon = scene.CreateObject("AdsIcon")->AddComponent<AdsIcon>();
    icon->bundleId = "com.vandrel.next";
    icon->utmSource = "keyhole_menu";
    icon->OnClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], AdsIcon::StoreLink("com.vandrel.next", "keyhole_menu"));
    storeApp = false;  // a desktop without a store application
    icon->OnClick();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2],
              "https://play.google.com/store/apps/"
              "details?id=com.vandrel.next&referrer=utm_source%3Dkeyhole_menu");
}
