// Cost of making changes durable in the preferences store: one save of 200 changed keys (every
// level state and setting at once) and the everyday save of a single key.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PrefsStore.h"

namespace {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "keyhole-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

void SaveChangedKeys(benchmark::State& state) {
    const int keyCount = static_cast<int>(state.range(0));
    ScratchDir dir;
    if (dir.Path().empty()) {
        state.SkipWithError("cannot create a scratch directory");
        return;
    }
    auto store = engine::PrefsStore::Open(dir.Path());
    std::vector<std::string> keys;
    for (int i = 0; i < keyCount; ++i) keys.push_back("LEVEL" + std::to_string(i) + "_STATE");
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : keys) store->SetInt(key, round);
        if (!store->Save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * keyCount);
}
BENCHMARK(SaveChangedKeys)->Arg(200)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
