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

// Where the fitted view puts the camera's centre, the top of the 8-unit field and its right
// edge, in screen pixels.
struct Placed {
    float centreY, topY, rightX;
};
Placed Place(const Fitted& f) {
    const Vec3 c = f.camera->transform()->position();
    const float halfWidth = f.camera->orthographicSize * f.camera->aspect();
    return {f.camera->WorldToScreenPoint({c.x, c.y, 0}).y,
            f.camera->WorldToScreenPoint({c.x, c.y + f.camera->orthographicSize, 0}).y,
            f.camera->WorldToScreenPoint({c.x + halfWidth, c.y, 0}).x};
}

struct ScreenCase {
    int width, height;
    float strip;   // the banner's, across the top
    float aspect;  // of the field below it, held within 0.6..1
    float scale;   // the field's vertical scale beyond the band
};

void ExpectFitted(const Fitted& f, const ScreenCase& c) {
    EXPECT_FLOAT_EQ(StretchCamera::BannerStripHeight(c.width, c.height), c.strip);
    EXPECT_FLOAT_EQ(f.camera->aspect(), c.aspect);
    EXPECT_FLOAT_EQ(f.fitter->aspectRatio(), c.aspect);
    const float field = c.height - c.strip;
    const Placed p = Place(f);
    EXPECT_NEAR(p.centreY, field / 2, 1e-2f) << "the field is centred below the strip";
    EXPECT_NEAR(p.topY, field / 2 * (1 + c.scale), 1e-2f);
    EXPECT_NEAR(p.rightX, c.width, 1e-2f);
}

const ScreenCase SCREENS[] = {
    // A tall phone: the field is narrower than the band and is squeezed to fit, under the strip.
    {500, 1000, 78.125f, 0.6f, 500 / 921.875f + 0.4f},
    // Within the band nothing is squeezed (540x960 is, once the strip is taken); the strip is
    // at most a tenth of the height.
    {540, 960, 84.375f, 540 / 875.625f, 1},
    {750, 1000, 100, 750 / 900.0f, 1},
    // Wider than the band: the width decides, as before.
    {1500, 1000, 100, 1, 1500 / 900.0f},
};
}  // namespace

TEST(StretchCamera, TheFieldIsFittedBelowTheBannersStripWithItsAspectHeldWithinTheBand) {
    for (const ScreenCase& c : SCREENS) {
        Scene scene;
        const Fitted f = Fit(scene, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ExpectFitted(f, c);
        if (c.scale <= 1) {
            EXPECT_LE(Place(f).topY, c.height - c.strip + 1e-2f) << "nothing of the field under it";
        }
    }
}

TEST(StretchCamera, AWindowResizedAfterTheStartIsFittedAfreshNotTwice) {
    Scene scene;
    const Fitted f = Fit(scene, 720, 1280);  // the desktop window's size before it opens
    f.camera->SetPixelSize(500, 1000);
    scene.Tick(1.0f / 60);
    ExpectFitted(f, SCREENS[0]);
    scene.Tick(1.0f / 60);  // same size: nothing compounds
    ExpectFitted(f, SCREENS[0]);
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
