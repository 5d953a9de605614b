// Background loads: read, parsed and validated on the asset thread, handed over on the main
// thread at the start of a later frame, where the awaiting routine resumes.
#include <gtest/gtest.h>

#include <chrono>

#include "AssetTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace engine::test;

namespace {
// Loads a level the way the game does: a background load awaited by a routine, then a copy.
class LevelLoader : public Behaviour {
    KH_COMPONENT(LevelLoader, Behaviour)
public:
    long startFrame = -1, resumeFrame = -1;
    std::thread::id resumedOn;
    std::shared_ptr<Template> loaded;
    GameObject* level = nullptr;
    std::vector<std::string> errors;
    bool finished = false;

    // The path is taken by value so that the coroutine frame owns a copy. Tests pass a literal,
    // and a reference to the temporary string made from it would not outlive the call.
    Routine Load(std::string path) {
        auto request = scene().System<Assets>().LoadAsync<Template>(path);
        startFrame = scene().time().frameCount();
        // The routine suspends here, and everything below runs when the request completes. The
        // frame number is taken on both sides so a test can compare them.
        loaded = co_await request;
        resumeFrame = scene().time().frameCount();
        resumedOn = std::this_thread::get_id();
        errors = request.errors();
        // A failed load gives null, so level stays null and errors says why.
        if (loaded) level = Instantiate(*loaded, *transform());
        // Set last, so whoever sees it true finds the other fields filled in. It is also set after
        // a failure, or the waiting test would run into its deadline.
        finished = true;
    }
};
KH_REGISTER(LevelLoader) {}

// Frames until `done`, for at most a few seconds of wall clock (the asset thread is real).
template <class F>
bool TickUntil(Scene& scene, F done) {
    // The limit only turns a load that never completes into a failed test instead of a hang. Since
    // done is asked first, a condition that already holds costs no frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        scene.Tick(1.0f / 60);
        // Gives the asset thread time to work; otherwise the loop would race through a great many
        // frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class AsyncLoadTest : public ::testing::Test {
protected:
    AsyncLoadTest() : assets(scene.System<Assets>()) {
        // No picture loader is registered here: each test registers its own before loading,
        // because the thread-safe and finish flags are what some of them vary.
        assets.SetRoot(dir.path(), "assets");
        dir.Write("pics/Door.pic", "door");
        // The "@" with nothing after it refers to the template's own root, so the lamp becomes its
        // own partner in every copy.
        dir.Write("Levels/Level002.json", R"({"components": [{"type": "Lamp",
            "picture": "pics/Door.pic", "partner": "@"}]})");
    }
    AssetDir dir;
    Scene scene;
    Assets& assets;
};
}  // namespace

TEST_F(AsyncLoadTest, RoutineResumesOnTheMainThreadOnceTheWorkerHasParsed) {
    assets.RegisterLoader(PictureLoader());
    const auto main = std::this_thread::get_id();
    GameObject& holder = Child(scene.CreateObject("Holder"));
    LevelLoader& loader = *holder.AddComponent<LevelLoader>();
    scene.Tick(1.0f / 60);
    loader.StartRoutine(loader.Load("Levels/Level002"));
    EXPECT_FALSE(loader.finished);
    // One pending load right after StartRoutine shows that the body ran up to its await at once,
    // without waiting for a tick.
    EXPECT_EQ(assets.pendingCount(), 1u);

    ASSERT_TRUE(TickUntil(scene, [&] { return loader.finished; }));
    // Strictly greater: even a very quick load is not delivered in the frame that asked for it.
    EXPECT_GT(loader.resumeFrame, loader.startFrame);
    EXPECT_EQ(loader.resumedOn, main);
    EXPECT_TRUE(loader.errors.empty());
    ASSERT_TRUE(loader.loaded);
    Lamp& lamp = Get<Lamp>(Child(loader.level));
    // The reference must point into the new copy, at this very Lamp.
    EXPECT_EQ(lamp.partner.get(), &lamp);
    ASSERT_TRUE(lamp.picture);
    EXPECT_NE(lamp.picture->readOn, main);  // the template's picture was read off the main thread
    EXPECT_EQ(assets.pendingCount(), 0u);
    EXPECT_EQ(assets.Load<Template>("Levels/Level002"), loader.loaded);
}

TEST_F(AsyncLoadTest, LoadersThatNeedTheMainThreadRunThereAtDelivery) {
    // With this flag the read may not happen on the asset thread, even when a template being
    // parsed there is what asks for the picture.
    assets.RegisterLoader(PictureLoader(/*threadSafe=*/false));
    auto direct = assets.LoadAsync<Picture>("pics/Door");
    auto viaTemplate = assets.LoadAsync<Template>("Levels/Level002");
    ASSERT_TRUE(TickUntil(scene, [&] { return direct.IsDone() && viaTemplate.IsDone(); }));
    auto picture = direct.result();
    auto level = viaTemplate.result();
    ASSERT_TRUE(picture && level);
    EXPECT_EQ(picture->readOn, std::this_thread::get_id());
    // Both requests were made before either was delivered, yet they must end up sharing one
    // Picture.
    EXPECT_EQ(level->FindDependency("pics/Door.pic"), picture);
}

TEST_F(AsyncLoadTest, MainThreadStepsRunBeforeTheAssetIsHandedOut) {
    assets.RegisterLoader(PictureLoader(/*threadSafe=*/true, /*withFinish=*/true));
    auto request = assets.LoadAsync<Picture>("pics/Door");
    ASSERT_TRUE(TickUntil(scene, [&] { return request.IsDone(); }));
    auto picture = request.result();
    ASSERT_TRUE(picture);
    EXPECT_NE(picture->readOn, std::this_thread::get_id());
    // The field starts false and the finish step is what sets it, so true here means that step ran
    // before the request counted as done. The read itself stayed on the asset thread, as the check
    // above shows.
    EXPECT_TRUE(picture->finishedOnMain);
}

TEST_F(AsyncLoadTest, SamePathLoadedBothWaysIsOneObject) {
    assets.RegisterLoader(PictureLoader());
    auto request = assets.LoadAsync<Picture>("pics/Door.pic");
    // No tick has run since the request, so it is still undelivered when the blocking load starts.
    // Whichever side finishes first, both must hold the same object.
    auto blocking = assets.Load<Picture>("pics/Door.pic");
    ASSERT_TRUE(TickUntil(scene, [&] { return request.IsDone(); }));
    EXPECT_EQ(request.result(), blocking);
}

TEST_F(AsyncLoadTest, FailuresCompleteWithTheirMessages) {
    assets.RegisterLoader(PictureLoader());
    // The JSON itself is well formed. The load fails later, when "@Dor" is looked up and no object
    // of that name is found.
    dir.Write("Levels/Level003.json", R"({"components": [{"type": "Lamp", "door": "@Dor"}]})");
    LogCapture log;
    auto missing = assets.LoadAsync<Template>("Levels/Level999");
    auto broken = assets.LoadAsync<Template>("Levels/Level003");
    // A failed load still has to reach IsDone, or a routine awaiting it would never resume.
    ASSERT_TRUE(TickUntil(scene, [&] { return missing.IsDone() && broken.IsDone(); }));
    EXPECT_EQ(missing.result(), nullptr);
    EXPECT_EQ(missing.errors(), (std::vector<std::string>{"missing asset \"Levels/Level999\" (no "
                                                          "file assets/Levels/Level999.json)"}));
    EXPECT_EQ(broken.result(), nullptr);
    EXPECT_EQ(broken.errors(),
              (std::vector<std::string>{"assets/Levels/Level003.json: /components/0/door: "
                                        "dangling reference \"@Dor\": no object \"Dor\" under the "
                                        "template root"}));
    EXPECT_TRUE(log.Has("Levels/Level999"));
}

TEST(AsyncLoad, PendingLoadsEndCancelledWhenTheSceneCloses) {
    AssetDir dir;
    dir.Write("Levels/Level001.json", R"({"name": "Level001"})");
    // Declared outside the block so that it outlives the scene; its result and errors must stay
    // readable afterwards.
    LoadRequest<Template> request;
    {
        Scene scene;
        auto& assets = scene.System<Assets>();
        assets.SetRoot(dir.path(), "assets");
        // The scene is never ticked, so the result cannot be delivered before the block ends,
        // however fast the asset thread is.
        request = assets.LoadAsync<Template>("Levels/Level001");
    }
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.result(), nullptr);
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(request.errors().size(), 1u);
    EXPECT_NE(request.errors()[0].find("cancelled"), std::string::npos);
}
