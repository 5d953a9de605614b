// The kit's record codec: a room's small template records read member by member, with every fault
// named at its JSON path and the members it could read kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/core/ReadContext.h"
#include "game/Core/RecordCodec.h"

namespace {
struct RecordCodecStep {
    int count = 7;
    float angle = 0.5f;
    bool used = false;
    std::vector<int> counts;
};

constexpr auto RECORD_CODEC_STEP_MEMBERS = std::make_tuple(
    Member("count", &RecordCodecStep::count), Member("angle", &RecordCodecStep::angle),
    Member("used", &RecordCodecStep::used), Member("counts", &RecordCodecStep::counts));

class RecordCodecContext final : public engine::ReadContext {
public:
    void ResolveReference(std::string_view, std::string_view path, engine::RefTarget,
                          std::function<void(engine::Object*)>) override {
        Error(path, "no references here");
    }
    std::shared_ptr<engine::Asset> LoadAsset(std::string_view, const std::type_info&,
                                             std::string_view path) override {
        Error(path, "no assets here");
        return nullptr;
    }
};

std::string RecordCodecErrors(const engine::ReadContext& ctx) {
    std::string all;
    for (const std::string& error : ctx.errors()) all += error + "\n";
    return all;
}
}  // namespace

TEST(RecordCodec, ReadsEveryMemberAndWritesThemBack) {
    const auto written =
        nlohmann::json::parse(R"({"count": 3, "angle": 271.5, "used": true, "counts": [1, 0, 2]})");
    RecordCodecStep step;
    RecordCodecContext ctx;
    EXPECT_TRUE(ReadRecord(written, step, ctx, "/steps/0", "step", RECORD_CODEC_STEP_MEMBERS));
    EXPECT_TRUE(ctx.ok()) << RecordCodecErrors(ctx);
    EXPECT_EQ(step.count, 3);
    EXPECT_FLOAT_EQ(step.angle, 271.5f);
    EXPECT_TRUE(step.used);
    EXPECT_EQ(step.counts, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(WriteRecord(step, RECORD_CODEC_STEP_MEMBERS), written);
}

TEST(RecordCodec, NamesEachFaultAtItsPathAndKeepsTheRest) {
    struct Case {
        const char* json;
        const char* error;  // expected in the messages
        int count;          // what the record holds after
    };
    const Case cases[] = {
        // Not an object: nothing is read, and the message says what was expected.
        {R"([3, 0.5])", R"(/steps/0)", 7},
        {R"("three")", R"(a step {"count", "angle", "used", "counts"})", 7},
        // A member the record does not have, beside one it has.
        {R"({"count": 2, "cuont": 3})", R"(/steps/0/cuont: unknown step value "cuont")", 2},
        // A member of the wrong type keeps its default; the others are read.
        {R"({"count": "two", "used": true})", "/steps/0/count", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RecordCodecStep step;
        RecordCodecContext ctx;
        ReadRecord(nlohmann::json::parse(c.json), step, ctx, "/steps/0", "step",
                   RECORD_CODEC_STEP_MEMBERS);
        ASSERT_FALSE(ctx.ok());
        EXPECT_NE(RecordCodecErrors(ctx).find(c.error), std::string::npos)
            << RecordCodecErrors(ctx);
        EXPECT_EQ(step.count, c.count);
    }
}
