// The asset cache: one object per path, release of what nobody holds, paths that may not leave
// the asset folder, missing and broken files, and the assets templates name.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace engine::test;

namespace {
class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() : assets(scene.System<Assets>()) {
        // The second argument is the name used in messages: errors speak of "assets/..." and not
        // of the temporary folder.
        assets.SetRoot(dir.path(), "assets");
        assets.RegisterLoader(PictureLoader());
    }
    // Members are built in this order and destroyed in reverse. The scene must exist before the
    // reference to its Assets system is bound, and the folder is removed only after the scene is
    // gone.
    AssetDir dir;
    Scene scene;
    Assets& assets;
};
}  // namespace

TEST_F(AssetsTest, OnePathGivesOneSharedObjectUntilNobodyHoldsIt) {
    dir.Write("pics/Door.pic", "door");
    auto a = assets.Load<Picture>("pics/Door.pic");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "Door");
    EXPECT_EQ(a->path(), "pics/Door.pic");
    EXPECT_EQ(assets.Load<Picture>("pics/Door.pic"), a);
    EXPECT_EQ(assets.Load<Picture>("pics/Door"), a);  // the extension may be left out
    // No folder "x" was ever written, so the dots have to be resolved in the text of the path, not
    // by walking the disk.
    EXPECT_EQ(assets.Load<Picture>("pics/./x/../Door.pic"), a);
    // Asking for the base type still reaches the cached Picture, so the requested type does not
    // split the cache.
    EXPECT_EQ(assets.Load<Asset>("pics/Door.pic"), a);
    EXPECT_EQ(assets.FindLoaded("pics/Door"), a);

    std::weak_ptr<Picture> weak = a;
    // The pointers returned inside the checks above were temporaries, so this drops the last
    // owner.
    a.reset();
    EXPECT_TRUE(weak.expired());  // the cache holds nothing by itself
    EXPECT_EQ(assets.FindLoaded("pics/Door.pic"), nullptr);
    EXPECT_EQ(assets.loadedCount(), 0u);
    // The dead entry is still in the table although loadedCount no longer counts it. The first
    // sweep removes that one entry and the second finds nothing.
    EXPECT_EQ(assets.UnloadUnused(), 1u);
    EXPECT_EQ(assets.UnloadUnused(), 0u);
    auto again = assets.Load<Picture>("pics/Door");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, "door");
}

TEST_F(AssetsTest, PathsLeavingTheAssetFolderAreRefused) {
    // A real file beside the root, so a refusal is not just "missing".
    AssetDir outer;
    outer.Write("secret.pic", "secret");
    outer.Write("root/pics/a.pic", "a");
    // Replaces the fixture's root. The permitted load below shows that the new root works, so the
    // nulls that follow come from the refusals.
    assets.SetRoot(outer.path() / "root", "assets");
    ASSERT_TRUE(assets.Load<Picture>("pics/a.pic"));
    // "pics/../../secret.pic" goes down one folder and up two, so it ends one above the root. A
    // check of the first segment alone would miss it.
    const std::pair<const char*, const char*> refused[] = {
        {"../secret.pic", "\"..\" leads out of the asset folder"},
        {"pics/../../secret.pic", "\"..\" leads out of the asset folder"},
        {"/etc/hostname", "absolute paths are not asset paths"},
        {"pics\\a.pic", "asset paths use '/', not '\\'"},
        {"", "the path is empty"},
        {"./", "the path names no file"},
    };
    for (const auto& [path, reason] : refused) {
        SCOPED_TRACE(path);
        LogCapture log;
        std::vector<std::string> errors;
        EXPECT_EQ(assets.Load<Picture>(path, &errors), nullptr);
        EXPECT_EQ(errors, (std::vector<std::string>{"asset path \"" + std::string(path) +
                                                    "\" refused: " + reason}));
        EXPECT_TRUE(log.Has("refused"));
    }
}

TEST_F(AssetsTest, MissingOrMismatchedAssetsReportThePathAndGiveNull) {
    dir.Write("Levels/Level001.json", R"({"name": "Level001"})");
    LogCapture log;
    std::vector<std::string> errors;
    EXPECT_EQ(assets.Load<Template>("Levels/Level999", &errors), nullptr);
    // The request had no extension, so the file in the message gets the ".json" of Template, while
    // the quoted asset path stays as it was asked for.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "missing asset \"Levels/Level999\" (no file assets/Levels/Level999.json)"}));
    EXPECT_TRUE(log.Has("Levels/Level999"));

    // The list still holds the earlier message and is not cleared here. Expecting exactly one
    // entry afterwards shows that Load replaces the contents and does not append.
    EXPECT_EQ(assets.Load<Picture>("Levels/Level001.json", &errors), nullptr);
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"\"Levels/Level001.json\" holds a Template, not a Picture"}));

    dir.Write("pics/bad.pic", "broken");
    EXPECT_EQ(assets.Load<Picture>("pics/bad", &errors), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"assets/pics/bad.pic: not a picture"}));
}

// A room keeps its template in a folder of its own name; the path of the file beside the folder
// wins when both are there, and a folder without its file is still missing.
TEST_F(AssetsTest, AFolderStandsForTheFileOfItsOwnNameInsideIt) {
    dir.Write("Levels/Level010/Level010.json", R"({"name": "InItsFolder"})");
    dir.Write("Levels/Level010/pics/Key.pic", "key");
    dir.Write("Levels/Level011.json", R"({"name": "Beside"})");
    dir.Write("Levels/Level011/Level011.json", R"({"name": "Inside"})");
    dir.Write("Levels/Level012/Other.json", R"({"name": "Other"})");

    auto room = assets.Load<Template>("Levels/Level010");
    ASSERT_TRUE(room);
    EXPECT_EQ(assets.Instantiate(*room)->name, "InItsFolder");
    // The cache goes by the file that was found: both spellings end at
    // Levels/Level010/Level010.json.
    EXPECT_EQ(assets.Load<Template>("Levels/Level010/Level010"), room) << "one asset, one object";
    EXPECT_TRUE(assets.Load<Picture>("Levels/Level010/pics/Key"));
    auto beside = assets.Load<Template>("Levels/Level011");
    ASSERT_TRUE(beside);
    EXPECT_EQ(assets.Instantiate(*beside)->name, "Beside");
    // A template nests another by the same rule.
    dir.Write("Levels/Level013.json", R"({"name": "Outer", "template": "Levels/Level010"})");
    auto outer = assets.Load<Template>("Levels/Level013");
    ASSERT_TRUE(outer);
    // The outer template's own name wins over "InItsFolder", the name in the template it nests.
    EXPECT_EQ(assets.Instantiate(*outer)->name, "Outer");

    LogCapture log;
    std::vector<std::string> errors;
    EXPECT_EQ(assets.Load<Template>("Levels/Level012", &errors), nullptr);
    // The message names only the file beside the folder, not the one that was also looked for
    // inside it.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "missing asset \"Levels/Level012\" (no file assets/Levels/Level012.json)"}));
}

// An edited file is read again once the cache forgets its path; whoever held the old asset keeps
// it (the room on screen stays until the edited one replaces it).
TEST_F(AssetsTest, ForgettingTheCacheReadsEditedFilesAgain) {
    dir.Write("Levels/Level010/Level010.json", R"({"name": "Before"})");
    auto before = assets.Load<Template>("Levels/Level010");
    ASSERT_TRUE(before);
    dir.Write("Levels/Level010/Level010.json", R"({"name": "After"})");
    EXPECT_EQ(assets.Load<Template>("Levels/Level010"), before) << "cached while held";
    // Exactly one path was cached. Forgetting it leaves the object alone, because "before" still
    // owns it.
    EXPECT_EQ(assets.ForgetCached(), 1u);
    auto after = assets.Load<Template>("Levels/Level010");
    ASSERT_TRUE(after);
    // Old and new now live side by side, and each builds objects from the text it was parsed from.
    EXPECT_NE(after, before);
    EXPECT_EQ(assets.Instantiate(*after)->name, "After");
    EXPECT_EQ(assets.Instantiate(*before)->name, "Before");
}

TEST_F(AssetsTest, TemplateFieldsLoadAssetsThatTheTemplateKeepsAlive) {
    dir.Write("pics/Door.pic", "door");
    dir.Write("Templates/Spark.json", R"({"components": [{"type": "Switch"}]})");
    dir.Write("Levels/Level001.json", R"({"components": [{"type": "Lamp",
        "picture": "pics/Door.pic", "prefab": "Templates/Spark"}]})");
    auto level = assets.Load<Template>("Levels/Level001");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name(), "Level001");
    // The picture and the prefab count as one dependency each.
    EXPECT_EQ(level->dependencyCount(), 2u);

    GameObject& room = Child(assets.Instantiate(*level));
    EXPECT_EQ(room.name, "Level001");  // an unnamed root takes the file's name
    Lamp& lamp = Get<Lamp>(room);
    // Comparing pointers shows that the field shares the cached object and did not get a second
    // copy.
    EXPECT_EQ(lamp.picture, assets.Load<Picture>("pics/Door"));
    ASSERT_TRUE(lamp.prefab);
    EXPECT_EQ(lamp.prefab, assets.Load<Template>("Templates/Spark.json"));
    GameObject& spark = Child(assets.Instantiate(*lamp.prefab));
    EXPECT_TRUE(spark.GetComponent<Switch>());

    // Once the objects are gone the template alone keeps its assets; then nothing does.
    scene.Destroy(&room);
    scene.Destroy(&spark);
    // The Lamp holds its own shared pointers to the picture and the prefab, so the objects must
    // really be gone before the template's hold can be tested alone. The references room, lamp and
    // spark must not be used from here on.
    scene.FlushDestroys();
    EXPECT_TRUE(assets.FindLoaded("pics/Door.pic"));
    level.reset();
    EXPECT_EQ(assets.FindLoaded("pics/Door.pic"), nullptr);
    EXPECT_EQ(assets.FindLoaded("Templates/Spark"), nullptr);
    EXPECT_EQ(assets.loadedCount(), 0u);
}

TEST_F(AssetsTest, ProblemsWithTheAssetsATemplateNamesFailItWithThePlace) {
    dir.Write("pics/bad.pic", "broken");
    // Loop names itself as its prefab, the shortest possible cycle.
    dir.Write("Levels/Loop.json", R"({"components": [{"type": "Lamp", "prefab": "Levels/Loop"}]})");
    dir.Write("Levels/Level002.json", R"({"children": [{"name": "Door", "components": [
        {"type": "Lamp", "picture": "pics/none.pic"},
        {"type": "Lamp", "picture": "pics/bad.pic", "prefab": "../Level001"},
        {"type": "Lamp", "prefab": "Levels/Loop"}]}]})");
    LogCapture log;
    std::vector<std::string> errors;
    EXPECT_EQ(assets.Load<Template>("Levels/Level002", &errors), nullptr);
    const std::string f = "assets/Levels/Level002.json: /children/0/components/";
    // Loading goes on after the first fault, and the messages follow the order of the document. A
    // missing or refused path gives one line. A dependency that was found but failed gives two:
    // the place that names it, then its own message. The cycle is spelled out from the template
    // first asked for, so Level002 leads to Loop and Loop to itself.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  f + "0/picture: missing asset \"pics/none.pic\"",
                  f + "1/picture: asset \"pics/bad.pic\" could not be loaded",
                  "assets/pics/bad.pic: not a picture",
                  f + "1/prefab: asset path \"../Level001\" refused: \"..\" leads out of the "
                      "asset folder",
                  f + "2/prefab: asset \"Levels/Loop\" could not be loaded",
                  "assets/Levels/Loop.json: /components/0/prefab: \"Levels/Loop.json\" refers "
                  "back to itself: Levels/Level002.json -> Levels/Loop.json -> Levels/Loop.json"}));
    for (const auto& e : errors) EXPECT_TRUE(log.Has(e)) << e;
}

TEST_F(AssetsTest, LaterRootsFillInWhatTheFirstLacks) {
    AssetDir generated;
    generated.Write("Sounds/Click.pic", "generated click");
    // Door exists under both roots with different text, so the text that comes back tells which
    // root won.
    generated.Write("pics/Door.pic", "shadowed");
    dir.Write("pics/Door.pic", "door");
    // Roots are searched in the order they were given, so this one comes after the root set by the
    // fixture.
    assets.AddRoot(generated.path(), "build");
    auto click = assets.Load<Picture>("Sounds/Click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->text, "generated click");
    auto door = assets.Load<Picture>("pics/Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->text, "door");
}

TEST_F(AssetsTest, LoadSceneBuildsEveryRoot) {
    dir.Write("scenes/Main.json", R"({"objects": [{"name": "Interface"},
        {"name": "GameManager", "components": [{"type": "Switch"}]}]})");
    auto roots = assets.LoadScene("scenes/Main");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(scene.Find("GameManager"));
    // Capturing starts only now, so the log holds nothing from the successful load. No error list
    // is passed to the failing one, which makes the log the place where its reason shows; the
    // caller just gets an empty list.
    LogCapture log;
    EXPECT_TRUE(assets.LoadScene("scenes/Missing").empty());
    EXPECT_TRUE(log.Has("scenes/Missing"));
}
