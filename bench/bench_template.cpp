// Templates: building a 300-object level from its template (the main-thread part of a level
// load), and the parse and validation that run on the asset thread; each written flat and with
// nested templates (a room nesting its shell, a level whose rows nest one row template), which
// load into the same flat tree and so should build in the same time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"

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

// The same 300 objects, each row a copy of one row template adjusted by overrides: the cells'
// indexes and their references to other rows are the level's; "row" is the row template's own.
std::string RowJson() {
    std::string cells;
    for (int c = 0; c < CELLS; ++c)
        cells += std::string(c ? "," : "") + R"({"name": ")" + Name("Cell", c) +
                 R"(", "transform": {"position": [)" + std::to_string(c * 0.5) +
                 R"(, 0]}, "components": [{"type": "BenchCell", "weight": 0.5, "label": "cell", )" +
                 R"("target": [1, 2, 0], "row": "@"}]})";
    return R"({"name": "Row", "children": [)" + cells + "]}";
}

std::string NestedLevelJson() {
    std::string rows;
    for (int r = 0; r < ROWS; ++r) {
        std::string overrides;
        for (int c = 0; c < CELLS; ++c) {
            const int nr = (r + 1) % ROWS, nc = (c + 5) % CELLS;
            overrides += std::string(c ? "," : "") + "\"" + Name("Cell", c) +
                         R"(:BenchCell": {"index": )" + std::to_string(r * CELLS + c) +
                         R"(, "next": "@)" + Name("Row", nr) + "/" + Name("Cell", nc) + "\"}";
        }
        rows += std::string(r ? "," : "") + R"({"template": "templates/Row", "name": ")" +
                Name("Row", r) + R"(", "transform": {"position": [0, )" + std::to_string(r * 0.5) +
                R"(]}, "overrides": {)" + overrides + "}}";
    }
    return R"({"name": "Level", "children": [)" + rows + "]}";
}

// A room the size of today's: a shell of six objects (wall, floor, skirting, doorway, door with
// two components) and ten objects of the room's own, some referring into the shell.
std::string ShellChildren() {
    std::string out;
    const char* parts[] = {"Wall", "Floor", "Skirting", "Doorway"};
    for (int i = 0; i < 4; ++i)
        out += std::string(R"({"name": ")") + parts[i] + R"(", "transform": {"position": [0, )" +
               std::to_string(-0.5 * i) + ", " + std::to_string(10 - i) +
               R"(]}, "components": [{"type": "BenchCell", "label": "shell"}]},)";
    out += R"({"name": "Door", "transform": {"position": [0, 0, -1]}, "components": [)"
           R"({"type": "BenchCell", "label": "door", "next": "@Door/Knob"}], "children": [)"
           R"({"name": "Knob", "components": [{"type": "BenchCell", "row": "@Door"}]}]})";
    return out;
}

std::string RoomOwnChildren() {
    std::string out;
    for (int i = 0; i < 10; ++i)
        out += std::string(i ? "," : "") + R"({"name": ")" + Name("Thing", i) +
               R"(", "transform": {"position": [)" + std::to_string(0.3 * i) +
               R"(, 0, -2]}, "components": [{"type": "BenchCell", "index": )" + std::to_string(i) +
               R"(, "next": "@)" + Name("Thing", (i + 1) % 10) + R"(", "row": "@Door"}]})";
    return out;
}

std::string FlatRoomJson() {
    return R"({"name": "Level003", "components": [{"type": "BenchCell", "row": "@Door"}], )"
           R"("children": [)" +
           ShellChildren() + "," + RoomOwnChildren() + "]}";
}

std::string ShellJson() {
    return R"({"name": "RoomShell", "components": [{"type": "BenchCell", "row": "@Door"}], )"
           R"("children": [)" +
           ShellChildren() + "]}";
}

std::string NestedRoomJson() {
    return R"({"name": "Level003", "template": "templates/RoomShell", "overrides": {)"
           R"("Door:BenchCell": {"label": "metal door"}, "Door": {"components": [)"
           R"({"type": "BenchCell", "next": "@Thing03"}]}}, "children": [)" +
           RoomOwnChildren() + "]}";
}

// A scratch asset folder holding the nested files, for the benchmarks' lifetime.
class BenchAssets {
public:
    BenchAssets() : _assets(_scene.System<Assets>()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-bench-XXXXXX");
        if (mkdtemp(pattern.data())) _dir = pattern;
        Write("templates/Row.json", RowJson());
        Write("templates/RoomShell.json", ShellJson());
        Write("Levels/Flat300.json", LevelJson());
        Write("Levels/Nested300.json", NestedLevelJson());
        Write("Levels/NestedRoom.json", NestedRoomJson());
        _assets.SetRoot(_dir, "assets");
    }
    ~BenchAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    // Parsed and validated afresh (the cache holds nothing once the last copy goes).
    std::shared_ptr<Template> Load(const std::string& path) {
        std::vector<std::string> errors;
        auto t = _assets.Load<Template>(path, &errors);
        for (const auto& e : errors) Log::Error(e);
        return t;
    }

private:
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((_dir / relative).parent_path());
        std::ofstream(_dir / relative) << text;
    }
    std::filesystem::path _dir;
    Scene _scene;
    Assets& _assets;
};

BenchAssets& Files() {
    static BenchAssets files;
    return files;
}

std::shared_ptr<Template> Level(const std::string& json) {
    std::vector<std::string> errors;
    auto t =
        Template::Parse(json, "Levels/Bench.json", "assets/Levels/Bench.json", nullptr, errors);
    for (const auto& e : errors) Log::Error(e);
    return t;
}

void InstantiateEach(benchmark::State& state, const std::shared_ptr<Template>& t, size_t objects) {
    if (!t || t->objectCount() != objects) {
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
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects));
}

void BM_InstantiateTemplate300(benchmark::State& state) {
    InstantiateEach(state, Level(LevelJson()), 300);
}
BENCHMARK(BM_InstantiateTemplate300)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate300Nested(benchmark::State& state) {
    InstantiateEach(state, Files().Load("Levels/Nested300"), 300);
}
BENCHMARK(BM_InstantiateTemplate300Nested)->Unit(benchmark::kMicrosecond);

void BM_InstantiateRoomFlat(benchmark::State& state) {
    InstantiateEach(state, Level(FlatRoomJson()), 17);
}
BENCHMARK(BM_InstantiateRoomFlat)->Unit(benchmark::kMicrosecond);

void BM_InstantiateRoomNested(benchmark::State& state) {
    InstantiateEach(state, Files().Load("Levels/NestedRoom"), 17);
}
BENCHMARK(BM_InstantiateRoomNested)->Unit(benchmark::kMicrosecond);

void BM_ParseAndValidateTemplate300(benchmark::State& state) {
    const std::string json = LevelJson();
    for (auto _ : state) {
        auto t = Level(json);
        benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_ParseAndValidateTemplate300)->Unit(benchmark::kMicrosecond);

// Read, parsed and validated from files, as a level loads: flat, and with its rows nested.
void BM_LoadTemplate300Flat(benchmark::State& state) {
    for (auto _ : state) {
        auto t = Files().Load("Levels/Flat300");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LoadTemplate300Flat)->Unit(benchmark::kMicrosecond);

void BM_LoadTemplate300Nested(benchmark::State& state) {
    for (auto _ : state) {
        auto t = Files().Load("Levels/Nested300");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LoadTemplate300Nested)->Unit(benchmark::kMicrosecond);

}  // namespace
