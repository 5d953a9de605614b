// Nested templates: an object that nests another template and adjusts it (its own keys, added
// components and children, overrides reaching into the nested tree by path), references that
// stay right on every level, and messages that name the path through every file.
#include <gtest/gtest.h>

#include <map>

#include "AssetTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace engine::test;

namespace {
using NestedFiles = std::map<std::string, std::string>;

// Gives each test its own asset directory, scene and asset system, so templates can be written as
// files and loaded by path as a game would do it. A test calls Write first and Load afterwards,
// since nested templates are read from the directory while the outer one loads.
class NestingTest : public ::testing::Test {
protected:
    // The second argument is the name that stands for the directory in messages, which is why the
    // expected texts begin with "assets/" and not with the real path.
    NestingTest() : assets(scene.System<Assets>()) { assets.SetRoot(dir.path(), "assets"); }
    // Can be called repeatedly: a test may write the shared files first and then add its own.
    void Write(const NestedFiles& files) {
        for (const auto& [path, text] : files) dir.Write(path, text);
    }
    // The path may leave out ".json": "Levels/Level003" loads Levels/Level003.json. Problems come
    // back through errors, and the result is null if there are some.
    std::shared_ptr<Template> Load(const std::string& path, std::vector<std::string>* errors) {
        // Holds the log for the length of the load, as the tests read the problems from errors
        // instead.
        LogCapture quiet;
        return assets.Load<Template>(path, errors);
    }
    AssetDir dir;
    Scene scene;
    // Taken from scene in the constructor, so it must stay declared after scene: members are
    // initialised in the order of their declaration.
    Assets& assets;
};

// Three levels: a level nests a shell at its root; the shell nests a door as its second child.
const NestedFiles NESTED_ROOM = {
    {"templates/Door.json", R"({
        // the door points at its own knob: that must stay right wherever it is nested
        "transform": {"position": [0, 0, -1]},
        "components": [{"type": "Lamp", "brightness": 0.5, "label": "door", "partner": "@Knob:Lamp"}],
        "children": [{"name": "Knob", "components": [{"type": "Lamp", "label": "knob"}]}]})"},
    {"templates/Shell.json", R"({
        "name": "Shell",
        "components": [{"type": "Switch", "lamp": "@Door:Lamp"},
                       {"type": "Lamp", "label": "shell", "door": "@Wall"}],
        "children": [
          {"name": "Wall", "transform": {"position": [0, 0, 10], "scale": [2, 2]},
           "components": [{"type": "Lamp", "label": "wall"}]},
          {"template": "templates/Door", "overrides": {"Knob:Lamp": {"count": 3}}}]})"},
    {"Levels/Level003.json", R"({
        "template": "templates/Shell", "name": "Level003",
        "components": [{"type": "Lamp", "label": "level", "door": "@Door", "pivot": "@Door/Knob"}],
        "children": [{"name": "Box", "components": [{"type": "Lamp", "label": "box"}]}],
        "overrides": {
          "Door:Lamp": {"label": "metal door"},
          "Door/Knob:Lamp": {"brightness": 0.25, "partner": "@Box:Lamp"},
          "Wall": {"name": "BackWall", "active": false, "transform": {"position": [0, 1, 10]}},
          "Door": {"components": [{"type": "Switch", "lamp": "@Box:Lamp"}],
                   "children": [{"name": "Plate"}]}}})"},
};

// Returns the object's lamps in component order, leaving out other types such as Switch. Needed
// because the room's root has two lamps, one from the shell and one from the level, which are told
// apart by index. The pointers do not own the lamps and last as long as the object does.
std::vector<Lamp*> Lamps(GameObject& o) {
    std::vector<Lamp*> out;
    for (const auto& c : o.components())
        if (auto* l = dynamic_cast<Lamp*>(c.get())) out.push_back(l);
    return out;
}
}  // namespace

TEST_F(NestingTest, OverridesAddedPartsAndReachingInByPath) {
    Write(NESTED_ROOM);
    std::vector<std::string> errors;
    auto t = Load("Levels/Level003", &errors);
    ASSERT_TRUE(t) << errors.front();
    EXPECT_EQ(t->objectCount(), 6u);  // root, wall, door, knob, plate, box: one flat tree
    GameObject& room = Child(Instantiate(scene, *t));

    // The nesting object's own keys win over the nested root's; its parts come after the shell's.
    EXPECT_EQ(room.name, "Level003");
    std::vector<std::string> names;
    for (Transform* c : room.transform()->children()) names.push_back(c->gameObject()->name);
    // The shell's children come first, in their own order, then the level's Box. The door has no
    // name in any file and takes the name of its file, Door.
    EXPECT_EQ(names, (std::vector<std::string>{"BackWall", "Door", "Box"}));
    // Components written beside "template" are added, not merged by type: the level's Lamp stands
    // after the shell's Lamp instead of changing it. Changing the nested one takes an override.
    ASSERT_EQ(Lamps(room).size(), 2u);
    EXPECT_EQ(Lamps(room)[1]->label, "level");

    // Reaching in: renamed and deactivated, its position changed and its scale kept.
    GameObject& wall = Child(&room, "BackWall");
    EXPECT_FALSE(wall.activeSelf());
    // The override gives just a position, [0, 1, 10], which replaces [0, 0, 10]; the scale [2, 2]
    // from the shell's file stays and reads back as (2, 2, 1).
    EXPECT_EQ(wall.transform()->localPosition(), Vec3(0, 1, 10));
    EXPECT_EQ(wall.transform()->localScale(), Vec3(2, 2, 1));

    // A field overridden, the rest as the door's file sets them.
    GameObject& door = Child(&room, "Door");
    // Neither the shell nor the level moves the door, so this position is the one in Door.json.
    EXPECT_EQ(door.transform()->localPosition(), Vec3(0, 0, -1));
    EXPECT_EQ(Get<Lamp>(door).label, "metal door");
    EXPECT_FLOAT_EQ(Get<Lamp>(door).brightness, 0.5f);
    // Two levels down: the shell's override and the level's, each adding its own fields.
    GameObject& knob = Child(&room, "Door/Knob");
    // Three files make up this lamp: count comes from the shell's override "Knob:Lamp", brightness
    // from the level's "Door/Knob:Lamp" and the label from Door.json. Each override path starts at
    // the object that does the nesting, hence the longer one in the level.
    EXPECT_EQ(Get<Lamp>(knob).count, 3);
    EXPECT_FLOAT_EQ(Get<Lamp>(knob).brightness, 0.25f);
    EXPECT_EQ(Get<Lamp>(knob).label, "knob");
    // Added to a nested object: a component and a child.
    EXPECT_EQ(Get<Switch>(door).lamp.get(), &Get<Lamp>(Child(&room, "Box")));
    // Child is expected to throw when the path leads nowhere, so this shows that the plate was
    // added under the nested door.
    EXPECT_NO_THROW(Child(&room, "Door/Plate"));
}

TEST_F(NestingTest, ReferencesResolveFromTheFileThatWritesThem) {
    Write(NESTED_ROOM);
    std::vector<std::string> errors;
    auto t = Load("Levels/Level003", &errors);
    ASSERT_TRUE(t) << errors.front();
    GameObject& room = Child(Instantiate(scene, *t));
    GameObject& door = Child(&room, "Door");
    GameObject& knob = Child(&room, "Door/Knob");
    GameObject& box = Child(&room, "Box");

    // The door's file: "@Knob:Lamp" from the door. The shell's file: "@Door:Lamp" and "@Wall"
    // from the room's root, the wall found though the level renamed it afterwards.
    EXPECT_EQ(Get<Lamp>(door).partner.get(), &Get<Lamp>(knob));
    // The shell's root and the level's root are the same object here, so the Switch from the
    // shell's file sits on the room itself.
    EXPECT_EQ(Get<Switch>(room).lamp.get(), &Get<Lamp>(door));
    // Index 0 is the lamp from the shell's file. Its "@Wall" must be bound to the object and not
    // looked up again by name, since the finished room has no child called Wall.
    EXPECT_EQ(Lamps(room)[0]->door.get(), &Child(&room, "BackWall"));
    // The level's file, into the nested tree and back out to its own objects.
    EXPECT_EQ(Lamps(room)[1]->door.get(), &door);
    EXPECT_EQ(Lamps(room)[1]->pivot.get(), knob.transform());
    // The lamp belongs to Door.json, but the override that sets its partner is written in the
    // level. "@Box:Lamp" is therefore resolved from the level's root; from the door there would be
    // no Box.
    EXPECT_EQ(Get<Lamp>(knob).partner.get(), &Get<Lamp>(box));

    // The files appear in the order in which nesting reaches them, the shell before the door, and
    // the loaded Level003.json is not in the list.
    EXPECT_EQ(t->nestedFiles().size(), 2u);
    EXPECT_EQ(t->nestedFiles()[0].path, "templates/Shell.json");
    EXPECT_EQ(t->nestedFiles()[1].path, "templates/Door.json");
}

TEST_F(NestingTest, AChildOrASceneRootNestsATemplateUnderItsOwnName) {
    Write(NESTED_ROOM);
    Write({{"scenes/Main.json", R"({"objects": [
        {"template": "templates/Door"},
        {"name": "Holder", "children": [{"template": "Levels/Level003", "name": "Room"}],
         "components": [{"type": "Lamp", "door": "@Door/Knob", "partner": "@Holder/Room/Door:Lamp"}]}]})"}});
    std::vector<std::string> errors;
    auto t = Load("scenes/Main", &errors);
    ASSERT_TRUE(t) << errors.front();
    auto roots = InstantiateAll(scene, *t);
    ASSERT_EQ(roots.size(), 2u);
    // The scene entry for the door gives nothing but a template path, so the name comes from
    // templates/Door.json.
    EXPECT_EQ(roots[0]->name, "Door");  // an unnamed nested root takes its file's name
    GameObject& holder = *roots[1];
    // There are two doors in this scene. "@Door/Knob" begins at the scene's roots and so means the
    // first root's knob, not the one below Holder/Room.
    EXPECT_EQ(Get<Lamp>(holder).door.get(), &Child(roots[0], "Knob"));
    // The "name" beside "template" replaces Level003, and paths in the scene have to use the new
    // name, Room.
    EXPECT_EQ(Get<Lamp>(holder).partner.get(), &Get<Lamp>(Child(&holder, "Room/Door")));
    // The level's own "@Box:Lamp" still begins at the level's root, now two steps down in the
    // scene, so it finds Room/Box although the scene has no root called Box.
    EXPECT_EQ(Get<Lamp>(Child(&holder, "Room/Door/Knob")).partner.get(),
              &Get<Lamp>(Child(&holder, "Room/Box")));
}

namespace {
// One faulty set of files: they are written to an empty asset directory, then the load path is
// loaded and must fail with the given messages.
struct NestingCase {
    const char* what;
    NestedFiles files;
    std::string load;
    std::vector<std::string> messages;  // exactly these, in this order
};

// A message starts with the file that was loaded, even when the fault lies in a nested one; the
// nested files follow inside the path. The case that loads templates/A spells out its own prefix
// for that reason.
const std::string L = "assets/Levels/L.json: ";
// This and the other strings above the table are used while the table is initialised, so they have
// to stay defined before it in this file.
const std::string DOOR = R"({"components": [{"type": "Lamp"}], "children": [{"name": "Knob",
    "components": [{"type": "Lamp"}]}]})";
// The door is the second child, which gives the /children/1 in the expected paths. It has no name,
// so overrides reach it by its file's name, as in "Door/Knob:Lamp".
const std::string SHELL = R"({"children": [{"name": "Wall"}, {"template": "templates/Door"}]})";

// In a path, a file in parentheses marks a step into a nested template: "/ (templates/Shell.json)
// /children/1 (templates/Door.json) /components/0/offset" goes from the root to the shell, to its
// second child, into the door's file. A bad override is reported where it is written, then with
// the place it overrides. Override keys are reported in sorted order, but faults in field values
// come after those in targets and keys: "Door/Knob:Lamp" sorts before "Door:Lamp", yet its count
// and partner close the list.
const NestingCase CASES[] = {
    {"missing nested template",
     {{"Levels/L.json", R"({"children": [{"template": "templates/Nope"}]})"}},
     "Levels/L",
     {L + "/children/0/template: missing template \"templates/Nope\": no file "
          "assets/templates/Nope.json"}},
    {"templates nesting each other",
     {{"templates/A.json", R"({"children": [{"template": "templates/B"}]})"},
      {"templates/B.json", R"({"children": [{"name": "C", "template": "templates/A.json"}]})"}},
     "templates/A",
     {"assets/templates/A.json: /children/0 (templates/B.json) /children/0/template: templates "
      "nest each other in a cycle: templates/A.json -> templates/B.json -> templates/A.json"}},
    {"a fault three levels deep, in the deepest file",
     {{"Levels/L.json", R"({"template": "templates/Shell"})"},
      {"templates/Shell.json", SHELL},
      {"templates/Door.json", R"({"components": [{"type": "Lamp", "offset": "wide"}]})"}},
     "Levels/L",
     {L + "/ (templates/Shell.json) /children/1 (templates/Door.json) /components/0/offset: "
          "wrong type: expected [x, y], found a string"}},
    {"a broken override three levels deep, written in the middle file",
     {{"Levels/L.json", R"({"template": "templates/Shell"})"},
      {"templates/Shell.json", R"({"children": [{"name": "Wall"}, {"template": "templates/Door",
          "overrides": {"Knob:Lamp": {"count": "three"}}}]})"},
      {"templates/Door.json", DOOR}},
     "Levels/L",
     {L + "/ (templates/Shell.json) /children/1/overrides/Knob:Lamp/count: wrong type: expected "
          "an integer, found a string; it overrides / (templates/Shell.json) /children/1 "
          "(templates/Door.json) /children/0/components/0/count"}},
    {"broken overrides reaching three levels deep from the top",
     {{"Levels/L.json", R"({"template": "templates/Shell", "overrides": {
          "Door/Knob:Lamp": {"count": 1.5, "partner": "@Door/Knop"},
          "Door/Handle": {"active": false}, "Wall:Lamp": {}, "Door:Lamp": {"type": "Switch"},
          "Door/Knob": {"colour": "red"}, "Wall:Lmap": {}}})"},
      {"templates/Shell.json", SHELL},
      {"templates/Door.json", DOOR}},
     "Levels/L",
     {L + "/overrides/Door/Handle: nothing to override: no object \"Handle\" under \"Door\"",
      L + "/overrides/Door/Knob/colour: unknown key \"colour\" (an object has name, tag, layer, "
          "active, transform, components, children, template, overrides)",
      L + "/overrides/Door:Lamp/type: an override keeps its component's type; add a component "
          "with {\"components\": [...]} on the object",
      L + "/overrides/Wall:Lamp: nothing to override: \"Wall\" has no Lamp",
      L + "/overrides/Wall:Lmap: unknown component type \"Lmap\"",
      L + "/overrides/Door/Knob:Lamp/count: wrong type: expected an integer, found a number; it "
          "overrides / (templates/Shell.json) /children/1 (templates/Door.json) "
          "/children/0/components/0/count",
      L + "/overrides/Door/Knob:Lamp/partner: dangling reference \"@Door/Knop\": no object "
          "\"Knop\" under \"Door\"; it overrides / (templates/Shell.json) /children/1 "
          "(templates/Door.json) /children/0/components/0/partner"}},
    {"an inner file's reference does not see the objects around it",
     {{"Levels/L.json", R"({"template": "templates/Shell"})"},
      {"templates/Shell.json", SHELL},
      {"templates/Door.json", R"({"components": [{"type": "Lamp", "door": "@Wall"}]})"}},
     "Levels/L",
     {L + "/ (templates/Shell.json) /children/1 (templates/Door.json) /components/0/door: "
          "dangling reference \"@Wall\": no object \"Wall\" under the template root"}},
    {"overrides on an object that nests nothing, a nested scene, a nested syntax error",
     {{"Levels/L.json", R"({"overrides": {"A": {}}, "children": [
          {"template": "scenes/S"}, {"template": "templates/Bad"}, {"template": 3}]})"},
      {"scenes/S.json", R"({"objects": []})"},
      {"templates/Bad.json", "{\n  \"name\": }"}},
     "Levels/L",
     {L + "/children/0/template: scenes/S.json is a scene document ({\"objects\": [...]}); only "
          "a template of one object can be nested",
      L + "/children/1/template: templates/Bad.json: line 2, column 11: syntax error while "
          "parsing value - unexpected '}'; expected '[', '{', or a literal",
      L + "/children/2/template: wrong type: expected a template path, found an integer",
      L + "/overrides: \"overrides\" adjust a nested template, and this object nests none (give "
          "it a \"template\", or set its own keys directly)"}},
};
}  // namespace

TEST_F(NestingTest, EachProblemNamesThePathThroughEveryLevel) {
    for (const NestingCase& c : CASES) {
        SCOPED_TRACE(c.what);
        // A fresh directory and scene for every case: the cases reuse paths such as
        // templates/Door.json with different contents, and files or loaded templates left from one
        // case would change the next.
        AssetDir own;
        Scene s;
        auto& a = s.System<Assets>();
        a.SetRoot(own.path(), "assets");
        for (const auto& [path, text] : c.files) own.Write(path, text);
        std::vector<std::string> errors;
        LogCapture quiet;
        // One problem at whatever depth is enough to make the whole load yield null, not a partly
        // built template.
        EXPECT_EQ(a.Load<Template>(c.load, &errors), nullptr);
        // Compares the complete list, so a missing message, an extra one or a changed order fails
        // the case.
        EXPECT_EQ(errors, c.messages);
    }
}

// Uses TEST under another suite name because GoogleTest does not allow TEST and TEST_F to share
// one suite.
TEST(Nesting, NeedsAnAssetSystemToReadTheNestedFile) {
    std::vector<std::string> errors;
    // ParseTemplate gets the text directly, with no asset system behind it, so the nested path
    // cannot be opened. This must be reported as an ordinary problem at /template.
    EXPECT_EQ(ParseTemplate(R"({"template": "templates/Shell"})", &errors, "Levels/L.json"),
              nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          L + "/template: template \"templates/Shell\" cannot be read: no asset "
                              "system is reading this template"}));
}
