// Camera conversions between screen, viewport and world, and the replaced view matrix.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
// Comparison is per component, so a failure shows which axis is off. The default tolerance suits
// world units; callers pass 1e-2 for screen points, whose values run into the hundreds or
// thousands.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// At the default position the world plane z = 0 lies 10 units in front of the camera, which is why
// the tests pass 10 as screen depth. The tag matters only to the Camera::main test. The camera
// belongs to an object of the scene, so callers never delete the pointer.
Camera* MakeCamera(Scene& scene, Vec3 position = {0, 0, -10}) {
    GameObject* o = scene.CreateObject("Main Camera");
    o->tag = Camera::MAIN_CAMERA_TAG;
    o->transform()->SetLocalPosition(position);
    return o->AddComponent<Camera>();
}
}  // namespace

TEST(Camera, ScreenCornersAndCentreMapToTheView) {
    struct Case {
        int width, height;
        float aspectOverride;  // 0: the screen's
        Vec3 cameraPosition;
        float size;
    };
    const Case cases[] = {
        {720, 1280, 0, {0, 0, -10}, 4},       {1080, 1800, 0, {0, 0, -10}, 4},
        {800, 800, 0, {1.5f, -2, -10}, 4},    {640, 1600, 0.6f, {0, 0, -10}, 4},
        {1500, 1000, 1.0f, {0, 1, -5}, 2.5f},
    };
    for (const Case& c : cases) {
        Scene scene;
        Camera* cam = MakeCamera(scene, c.cameraPosition);
        cam->orthographicSize = c.size;
        cam->SetPixelSize(c.width, c.height);
        if (c.aspectOverride > 0) cam->SetAspect(c.aspectOverride);
        const float aspect = c.aspectOverride > 0
                                 ? c.aspectOverride
                                 : static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);
        // The orthographic size is half the view's height. Size 4 on 720 x 1280 has aspect 0.5625,
        // so the half-width is 2.25 and the view is 4.5 x 8. With the override of 0.6 on 640 x
        // 1600 the half-width is 2.4, not the 1.6 of the screen's own 0.4.
        const float halfW = c.size * aspect, halfH = c.size;
        const Vec3 p = c.cameraPosition;
        const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
        // Origin bottom-left, y up; z is the distance in front of the camera.
        ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {p.x - halfW, p.y - halfH, p.z + 10});
        ExpectNear(cam->ScreenToWorldPoint({W, H, 10}), {p.x + halfW, p.y + halfH, p.z + 10});
        // Depth 0 at the centre of the screen is the camera's own position, z included.
        ExpectNear(cam->ScreenToWorldPoint({W / 2, H / 2, 0}), p);
        ExpectNear(cam->ViewportToWorldPoint({1, 0, 10}), {p.x + halfW, p.y - halfH, p.z + 10});
        // The point is on z = 0, so its depth is the camera's distance from that plane: 10 for a
        // camera at z = -10, 5 for the one at -5.
        ExpectNear(cam->WorldToScreenPoint({p.x, p.y + halfH, 0}), {W / 2, H, -p.z}, 1e-2f);
        const Rect view = cam->ViewRect();
        EXPECT_NEAR(view.width, 2 * halfW, 1e-3f);
        EXPECT_NEAR(view.height, 2 * halfH, 1e-3f);

        // The differing z values show that depth survives the round trip. In the first case x = 3
        // lies beyond the half-width of 2.25, so the conversions must not clamp to the view.
        for (Vec3 world : {Vec3{0.3f, -1.7f, 0}, Vec3{-2.08f, -2.68f, 2}, Vec3{3, 3, -4}}) {
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
        }
        for (Vec3 screen : {Vec3{17, 33, 10}, Vec3{W - 1, 2, 4}}) {
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 1e-2f);
        }
    }
}

TEST(Camera, FollowsItsTransformRotation) {
    Scene scene;
    Camera* cam = MakeCamera(scene, {0, 0, -10});
    cam->SetPixelSize(800, 800);
    cam->transform()->SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter to the left: the screen's right edge shows the world's +y.
    ExpectNear(cam->ScreenToWorldPoint({800, 400, 10}), {0, 4, 0});
    const Vec3 w{1, 2, 0};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
}

TEST(Camera, ReplacedViewMatrixStretchesTheVerticalAxis) {
    Scene scene;
    Camera* cam = MakeCamera(scene);
    cam->SetPixelSize(500, 1000);  // aspect 0.5, clamped by the game to 0.6
    cam->SetAspect(0.6f);
    Mat4 view = cam->worldToCameraMatrix();
    // An unrotated camera has a vertical scale of 1 here, so the factor below is the whole
    // stretch.
    EXPECT_FLOAT_EQ(view.at(1, 1), 1);
    view.at(1, 1) *= 0.9f;
    cam->SetWorldToCameraMatrix(view);
    // The top of the screen now shows 4 / 0.9 world units above the centre.
    ExpectNear(cam->ScreenToWorldPoint({250, 1000, 10}), {0, 4 / 0.9f, 0});
    // Only the y row was scaled, so the half-width stays 4 x 0.6 = 2.4.
    ExpectNear(cam->ScreenToWorldPoint({500, 500, 10}), {2.4f, 0, 0});
    const Vec3 w{1, -3, 0};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
    // After the reset the matrix comes from the transform again, and the top of the screen is back
    // at 4.
    cam->ResetWorldToCameraMatrix();
    ExpectNear(cam->ScreenToWorldPoint({250, 1000, 10}), {0, 4, 0});
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    Scene scene;
    GameObject* other = scene.CreateObject("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera* main = MakeCamera(scene);
    EXPECT_EQ(Camera::main(scene), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    // Enabled again first, so that the inactive object alone explains the null below.
    main->SetEnabled(true);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}
