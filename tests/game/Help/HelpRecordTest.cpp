// Help records read from level templates, and the places of the mistakes in broken ones.
#include <gtest/gtest.h>

#include <vector>

#include "HelpWorld.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/Help/HelpRecord.h"

using namespace engine;

namespace {
// Carries a plain list of records so that a template can fill it through the registered field,
// with no help screen needed.
class HelpTestRecords : public Behaviour {
    KH_COMPONENT(HelpTestRecords, Behaviour)
public:
    std::vector<HelpRecord> help;
};
}  // namespace

KH_REGISTER(HelpTestRecords) {
    // The key given here is the one templates use and the one that shows up in error places, as in
    // /components/0/help/1/type.
    type.Field("help", &HelpTestRecords::help);
}

TEST(HelpRecords, ALevelListsPicturesAndTextsAndMistakesAreNamedWithTheirPlace) {
    helptest::HelpWorld world;
    auto& assets = world.scene.System<Assets>();
    auto records = assets.Load<Template>("Help/Records");
    ASSERT_TRUE(records);
    const auto& help = assets.Instantiate(*records)->GetComponent<HelpTestRecords>()->help;
    // Fatal on purpose: the checks below index records 0 and 1.
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].type, HelpRecord::Type::Image);
    EXPECT_EQ(help[0].sprite, assets.Load<Sprite>("sprites/common/HandPoint.svg"));
    EXPECT_EQ(help[1].type, HelpRecord::Type::Text);
    EXPECT_EQ(help[1].translationKey, "HelpLevel100");
    EXPECT_EQ(help[1].sprite, nullptr);

    std::vector<std::string> errors;
    // The two mistakes sit in different records, so a single load has to carry on past the first
    // to list both, and it still returns null.
    EXPECT_EQ(assets.Load<Template>("Help/RecordsBroken", &errors), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("RecordsBroken.json: /components/0/help/0/text: unknown key"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("RecordsBroken.json: /components/0/help/1/type"), std::string::npos)
        << errors[1];
}
