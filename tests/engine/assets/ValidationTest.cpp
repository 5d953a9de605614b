// Validation of templates before anything is built: each kind of problem is reported with the
// file and the JSON path, every problem is reported, and a broken template yields nothing.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "engine/assets/NumericLimits.h"

using namespace engine;
using namespace engine::test;

namespace {
// One faulty document together with the complete list of messages it must produce.
struct ValidationCase {
    const char* what;
    const char* json;
    std::vector<std::string> messages;  // exactly these, in this order
};

// The tests pass "Levels/Level003.json" as the path, and messages show it with "assets/" in front.
// It is used while the table below is initialised, so it must stay defined above it.
const std::string F = "assets/Levels/Level003.json: ";

// Paths count from 0, so /levels/1 is the second number. Keys of an object are reported in sorted
// order, not as written: "wrong header types" writes name first but expects active, children,
// layer, name, transform. In "absurd numbers", 1e39 is beyond a float's maximum of about 3.4e38,
// 5000000000 is beyond 32 bits, and -2e5 and 20000 exceed the limits of 100000 for positions and
// 10000 for scales. 1e999 does not even fit a double, so reading the text fails and the message
// has no JSON path.
const ValidationCase VALIDATION_CASES[] = {
    {"unknown component type",
     R"({"components": [{"type": "Lmap"}]})",
     {F + "/components/0/type: unknown component type \"Lmap\""}},
    {"component without a type",
     R"({"components": [{"brightness": 1}]})",
     {F + "/components/0: component without a \"type\""}},
    {"abstract component type",
     R"({"children": [{"components": [{"type": "Fixture"}]}]})",
     {F + "/children/0/components/0/type: component type \"Fixture\" is abstract and cannot be "
          "created"}},
    {"transform as a component",
     R"({"components": [{"type": "Transform"}]})",
     {F + "/components/0/type: every object has its transform: set it with \"transform\""}},
    {"unknown field",
     R"({"components": [{"type": "Lamp", "brigthness": 1}]})",
     {F + "/components/0/brigthness: unknown field \"brigthness\" of Lamp"}},
    {"wrong type of a field",
     R"({"components": [{"type": "Lamp", "brightness": "high"}]})",
     {F + "/components/0/brightness: wrong type: expected a number, found a string"}},
    {"wrong type inside an array",
     R"({"components": [{"type": "Lamp", "levels": [1, true]}]})",
     {F + "/components/0/levels/1: wrong type: expected a number, found a boolean"}},
    {"wrong type of an inherited field",
     R"({"components": [{"type": "Lamp", "enabled": 1}]})",
     {F + "/components/0/enabled: wrong type: expected a boolean, found an integer"}},
    {"dangling reference deep in the tree",
     R"({"children": [{"name": "A"}, {"name": "B"},
                      {"name": "C", "components": [{"type": "Lamp", "door": "@Dor"}]}]})",
     {F + "/children/2/components/0/door: dangling reference \"@Dor\": no object \"Dor\" under "
          "the template root"}},
    {"dangling reference in a nested path",
     R"({"children": [{"name": "Panel", "children": [{"name": "Cell01"}]}],
         "components": [{"type": "Lamp", "pivot": "@Panel/Cell09"}]})",
     {F + "/components/0/pivot: dangling reference \"@Panel/Cell09\": no object \"Cell09\" under "
          "\"Panel\""}},
    {"object without the component a field wants",
     R"({"children": [{"name": "Door", "components": [{"type": "Switch"}]}],
         "components": [{"type": "Lamp", "partner": "@Door"}]})",
     {F + "/components/0/partner: dangling reference \"@Door\": \"Door\" has no Lamp"}},
    {"typed reference to a missing component",
     R"({"children": [{"name": "Door"}], "components": [{"type": "Lamp", "door": "@Door:Switch"}]})",
     {F + "/components/0/door: dangling reference \"@Door:Switch\": \"Door\" has no Switch"}},
    {"typed reference of the wrong type",
     R"({"children": [{"name": "Door", "components": [{"type": "Switch"}]}],
         "components": [{"type": "Lamp", "partner": "@Door:Switch"}]})",
     {F + "/components/0/partner: reference \"@Door:Switch\" names a Switch, not a Lamp"}},
    {"unknown type in a reference",
     R"({"children": [{"name": "Door"}], "components": [{"type": "Lamp", "door": "@Door:Swich"}]})",
     {F + "/components/0/door: unknown component type \"Swich\" in reference \"@Door:Swich\""}},
    {"reference that is not one",
     R"({"components": [{"type": "Lamp", "chain": ["Door"]}]})",
     {F + "/components/0/chain/0: wrong type: expected a reference \"@Path\" or null, found a "
          "string"}},
    {"ambiguous reference through duplicate names",
     R"({"children": [{"name": "Cell"}, {"name": "Cell"}],
         "components": [{"type": "Lamp", "door": "@Cell"}]})",
     {F + "/components/0/door: ambiguous reference \"@Cell\": the template root has 2 children "
          "named \"Cell\""}},
    {"binding to a method the type lacks",
     R"({"children": [{"name": "Door", "components": [{"type": "Switch"}]}],
         "components": [{"type": "Lamp", "onClick": {"target": "@Door:Switch", "method": "Flop"}}]})",
     {F + "/components/0/onClick/target: dangling reference \"@Door:Switch\": the Switch of "
          "\"Door\" has no method \"Flop\""}},
    {"binding to an object no component of which has the method",
     R"({"children": [{"name": "Door", "components": [{"type": "Switch"}]}],
         "components": [{"type": "Lamp", "onToggle": [{"target": "@Door", "method": "Open"}]}]})",
     {F + "/components/0/onToggle/0/target: dangling reference \"@Door\": no component of "
          "\"Door\" has a method \"Open\""}},
    {"binding with a stray key and no method",
     R"({"components": [{"type": "Lamp", "onClick": {"target": "@", "metod": "SwitchOn"}}]})",
     {F + "/components/0/onClick/metod: unknown key \"metod\" in a binding",
      F + "/components/0/onClick: binding without a \"method\""}},
    {"unknown key of an object",
     R"({"children": [{"name": "A", "colour": "red"}]})",
     {F + "/children/0/colour: unknown key \"colour\" (an object has name, tag, layer, active, "
          "transform, components, children, template, overrides)"}},
    {"unknown key of a transform",
     R"({"transform": {"positon": [0, 0]}})",
     {F + "/transform/positon: unknown key \"positon\" (a transform has position, rotation, "
          "scale)"}},
    {"wrong header types",
     R"({"name": 5, "active": "yes", "layer": 40, "transform": {"scale": [1]}, "children": {}})",
     {F + "/active: wrong type: expected a boolean, found a string",
      F + "/children: wrong type: expected an array of objects, found an object",
      F + "/layer: layer 40 is out of range 0..31",
      F + "/name: wrong type: expected a string, found an integer",
      F + "/transform/scale: wrong type: expected [x, y] or [x, y, z], found an array"}},
    {"scene document with a stray key and a rootless reference",
     R"({"objects": [{"name": "Main", "components": [{"type": "Lamp", "door": "@"}]}],
         "camera": 1})",
     {F + "/camera: unknown key \"camera\" in a scene document",
      F + "/objects/0/components/0/door: reference \"@\" names no object: a scene has several "
          "roots"}},
    {"document that is not an object",
     R"([1, 2])",
     {F + "/: wrong type: expected an object, found an array"}},
    {"asset field without an asset system",
     R"({"components": [{"type": "Lamp", "picture": "pics/a.pic"}]})",
     {F + "/components/0/picture: asset \"pics/a.pic\" cannot be loaded: no asset system is "
          "reading this template"}},
    {"absurd numbers",
     R"({"transform": {"position": [1e9, 0], "scale": [1, 20000]},
         "components": [{"type": "Lamp", "brightness": 1e39, "levels": [0.5],
                         "count": 5000000000, "offset": [0, -2e5]}]})",
     {F + "/components/0/brightness: the number 1e+39 does not fit a 32-bit float",
      F + "/components/0/count: the integer 5000000000 does not fit 32 bits",
      F + "/components/0/offset/1: the number -200000.0 is far outside any sane position or "
          "size (at most 100000 either way)",
      F + "/transform/position/0: the number 1000000000.0 is far outside any sane position or "
          "size (at most 100000 either way)",
      F + "/transform/scale/1: the number 20000 is far outside any sane scale (at most 10000 "
          "either way)"}},
    {"number beyond a double",
     R"({"components": [{"type": "Lamp", "brightness": 1e999}]})",
     {F + "number overflow parsing '1e999'"}},
};
}  // namespace

TEST(Validation, EachProblemNamesTheFileAndTheJsonPath) {
    for (const ValidationCase& c : VALIDATION_CASES) {
        // Adds the case's description to a failure, since the checks below are the same lines for
        // the whole table.
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        // No asset system takes part in this call, which is what the case with the "picture" field
        // relies on.
        auto t = ParseTemplate(c.json, &errors, "Levels/Level003.json");
        EXPECT_EQ(t, nullptr);
        // The whole list is compared, so a follow-up message caused by the first fault would fail
        // the case too.
        EXPECT_EQ(errors, c.messages);
    }
}

// Mixes faults of different kinds on two levels to show that one fault does not hide the others:
// the unknown type of component 0 does not keep component 1 from being checked.
TEST(Validation, CollectsEveryProblemOfADocument) {
    std::vector<std::string> errors;
    auto t = ParseTemplate(R"({
        "components": [{"type": "Lmap"}, {"type": "Lamp", "brightness": "x", "door": "@Nope"}],
        "children": [{"name": "A", "components": [{"type": "Switch", "lamp": "@A"}]}],
        "extra": true})",
                           &errors, "Levels/Level003.json");
    EXPECT_EQ(t, nullptr);
    // The order shows two stages. Unknown types and keys come first, so /extra stands before the
    // faults of component 1; field values and references follow, the root's before the child's.
    // "@A" does find the object A, but A carries just a Switch and the field wants a Lamp.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  F + "/components/0/type: unknown component type \"Lmap\"",
                  F + "/extra: unknown key \"extra\" (an object has name, tag, layer, active, "
                      "transform, components, children, template, overrides)",
                  F + "/components/1/brightness: wrong type: expected a number, found a string",
                  F + "/components/1/door: dangling reference \"@Nope\": no object \"Nope\" "
                      "under the template root",
                  F + "/children/0/components/0/lamp: dangling reference \"@A\": \"A\" has no "
                      "Lamp"}));
}

// A syntax error leaves no document to check further, so a single message is expected, with a line
// and column in place of a JSON path.
TEST(Validation, SyntaxErrorGivesLineAndColumn) {
    std::vector<std::string> errors;
    auto t =
        ParseTemplate("{\n  \"name\": \"A\",\n  \"tag\": }\n", &errors, "Levels/Level003.json");
    EXPECT_EQ(t, nullptr);
    // Has to be an ASSERT: the next check reads errors[0], which must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(F + "line 3, column 10: syntax error", 0), 0u) << errors[0];
}

// The counterpart of the ambiguous reference in the table: two children named Cell are accepted
// because the references here go to "@Key", a name that occurs once. The binding's target gives no
// component type, so a component of Key with the method SwitchOn has to be found, which is its
// Lamp.
TEST(Validation, DuplicateNamesNobodyRefersToAreFine) {
    std::vector<std::string> errors;
    auto t = ParseTemplate(R"({"children": [{"name": "Cell"}, {"name": "Cell"}, {"name": "Key",
        "components": [{"type": "Lamp", "door": "@Key", "onClick": {"target": "@Key",
                                                                      "method": "SwitchOn"}}]}]})",
                           &errors);
    ASSERT_TRUE(t) << errors.front();
    // The root, the two cells and the key: objects with the same name are counted separately.
    EXPECT_EQ(t->objectCount(), 4u);
}

TEST(Validation, NumericLimitsGoByWhatTheKeySays) {
    // Pairs a field name with the kind of limit expected for it; nullptr means that no limit
    // applies. The telling word may stand anywhere in the name and in either case: sizeDelta
    // starts with it, fadeDuration ends with it. timeScale gets the same limit as a spatial scale
    // because it ends in Scale.
    const std::pair<const char*, const char*> keys[] = {
        {"anchoredPosition", "position or size"},
        {"sizeDelta", "position or size"},
        {"fadeDuration", "duration"},
        {"delay", "duration"},
        {"timeScale", "scale"},
        {"localScale", "scale"},
        {"sortingOrder", nullptr},
        {"brightness", nullptr},
    };
    for (const auto& [key, what] : keys) {
        SCOPED_TRACE(key);
        // Null for a key without a limit, so it has to be tested before it is read.
        const NumericLimit* limit = NumericLimitFor(key);
        // Both sides become text, with "none" for null, so that contents and not pointers are
        // compared and a failure prints readable words.
        EXPECT_EQ(limit ? std::string(limit->what) : "none", what ? what : "none");
    }
    // What the rooms hold stays well inside: a far interface position, a long hold, a big order.
    std::vector<std::string> errors;
    // The limits must not reject real layouts: scale 100 is far below 10000, and 800 and -720 are
    // far below 100000. The count of -30000 has to fit just 32 bits, as its name implies no limit.
    EXPECT_TRUE(ParseTemplate(R"({"transform": {"position": [-2.08, -2.68, -5], "scale": [100, 1]},
        "components": [{"type": "Lamp", "offset": [800, -720], "count": -30000}]})",
                              &errors))
        << errors.front();
}
