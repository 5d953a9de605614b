// The kit's row of progress marks: the room's count lights the first marks in order and puts the
// rest out, every frame, whatever the marks were before; gaps in the row and counts out of range
// are taken in their stride.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Interaction/ProgressLights.h"

namespace {

class CountedLights : public ProgressLights {
    KH_COMPONENT(CountedLights, ProgressLights)
public:
    int done = 0;

protected:
    int LitCount() const override { return done; }
};
KH_REGISTER(CountedLights) {}

struct Row {
    engine::Scene scene;
    std::vector<engine::GameObject*> marks;
    CountedLights* lights = nullptr;

    explicit Row(int count) {
        scene.time().SetFixedStep(1.0f / 60.0f);
        engine::GameObject* plaque = scene.CreateObject("Plaque");
        for (int k = 0; k < count; ++k) {
            marks.push_back(scene.CreateObject("Mark" + std::to_string(k), plaque->transform()));
            marks.back()->SetActive(k % 2 == 0);  // a row left in any state by the template
        }
        lights = plaque->AddComponent<CountedLights>();
        for (engine::GameObject* mark : marks) lights->lights.emplace_back(mark);
    }
    std::string Lit() const {
        std::string shown;
        for (engine::GameObject* mark : marks) shown += mark->activeSelf() ? '#' : '.';
        return shown;
    }
};

}  // namespace

TEST(ProgressLights, TheRoomsCountLightsTheFirstMarksEveryFrame) {
    struct Case {
        int done;
        const char* lit;
    };
    Row row(4);
    for (const Case& c : {Case{0, "...."}, Case{1, "#..."}, Case{3, "###."}, Case{4, "####"},
                          Case{9, "####"}, Case{2, "##.."}, Case{-1, "...."}}) {
        row.lights->done = c.done;
        row.scene.Advance(1.0f / 60.0f);
        EXPECT_EQ(row.Lit(), c.lit) << "count " << c.done;
    }
}

TEST(ProgressLights, ShowSkipsAMissingMarkAndKeepsTheOthersInStep) {
    Row row(3);
    row.marks[1]->SetActive(true);
    std::vector<engine::Ref<engine::GameObject>> gapped{
        engine::Ref<engine::GameObject>(row.marks[0]), engine::Ref<engine::GameObject>(),
        engine::Ref<engine::GameObject>(row.marks[2])};
    ProgressLights::Show(gapped, 0);
    EXPECT_EQ(row.Lit(), ".#.") << "a mark the row does not hold is left alone";
    ProgressLights::Show(gapped, 3);
    EXPECT_EQ(row.Lit(), "###");
}
