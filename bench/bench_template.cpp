// Templates: building a 300-object level from its template (the main-thread part of a level
// load), and the parse and validation that run on the asset thread.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
using namespace engine;

// A cell with the fields a puzzle piece typically has, references included.
class BenchCell : public Behaviour {
    KH_COMPONENT(BenchCell, Behaviour)
public:
    int index = 0;
    float weight = 0;
    std::string label;
    Vec3 target{0, 0, 0};
    Ref<BenchCell> next;
    Ref<GameObject> row;
    int awoken = 0;

protected:
    void Awake() override { awoken += next ? 1 : 0; }
};
KH_REGISTER(BenchCell) {
    type.Field("index", &BenchCell::index);
    type.Field("weight", &BenchCell::weight);
    type.Field("label", &BenchCell::label);
    type.Field("target", &BenchCell::target);
    type.Field("next", &BenchCell::next);
    type.Field("row", &BenchCell::row);
}

constexpr int ROWS = 23, CELLS = 12;  // 1 root + 23 rows + 276 cells = 300 objects

std::string Name(const char* prefix, int i) {
    return std::string(prefix) + (i < 10 ? "0" : "") + std::to_string(i);
}

std::string LevelJson() {
    std::string rows;
    for (int r = 0; r < ROWS; ++r) {
        std::string cells;
        for (int c = 0; c < CELLS; ++c) {
            const int nr = (r + 1) % ROWS, nc = (c + 5) % CELLS;
            cells += std::string(c ? "," : "") + R"({"name": ")" + Name("Cell", c) +
                     R"(", "transform": {"position": [)" + std::to_string(c * 0.5) + ", " +
                     std::to_string(r * 0.5) +
                     R"(]}, "components": [{"type": "BenchCell", "index": )" +
                     std::to_string(r * CELLS + c) + R"(, "weight": 0.5, "label": "cell", )" +
                     R"("target": [1, 2, 0], "next": "@)" + Name("Row", nr) + "/" +
                     Name("Cell", nc) + R"(", "row": "@)" + Name("Row", r) + R"("}]})";
        }
        rows += std::string(r ? "," : "") + R"({"name": ")" + Name("Row", r) +
                R"(", "children": [)" + cells + "]}";
    }
    return R"({"name": "Level", "children": [)" + rows + "]}";
}

std::shared_ptr<Template> Level(const std::string& json) {
    std::vector<std::string> errors;
    auto t =
        Template::Parse(json, "Levels/Bench.json", "assets/Levels/Bench.json", nullptr, errors);
    for (const auto& e : errors) Log::Error(e);
    return t;
}

void BM_InstantiateTemplate300(benchmark::State& state) {
    const auto t = Level(LevelJson());
    if (!t || t->objectCount() != 300) {
        state.SkipWithError("the benchmark template did not validate");
        return;
    }
    Scene scene;
    for (auto _ : state) {
        GameObject* level = Instantiate(scene, *t);
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        scene.Destroy(level);
        scene.FlushDestroys();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_InstantiateTemplate300)->Unit(benchmark::kMicrosecond);

void BM_ParseAndValidateTemplate300(benchmark::State& state) {
    const std::string json = LevelJson();
    for (auto _ : state) {
        auto t = Level(json);
        benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_ParseAndValidateTemplate300)->Unit(benchmark::kMicrosecond);

}  // namespace
