// Room 080: a colour lock in several steps. A plate over the door shows a row of gems, one set
// per step; the player makes each gem's colour with the three stone buttons (one stone gives its
// own colour, two held together mix) and pulls the chain to hand the colours in. The right
// colours light the step's indicator and show the next set; a wrong pull puts every indicator
// out and starts again from the first set. After the last set the door opens.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/NamedEnum.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Level080Controller : public engine::Behaviour {
    KH_COMPONENT(Level080Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 80;
    // Also the index into the entered counts (Red..Mix).
    enum class PuzzleColor { Red = 0, Yellow, Blue, Purple, Green, Orange, Mix, None };
    static constexpr int COUNTED_COLORS = 7;
    using Counts = std::array<int, COUNTED_COLORS>;

    static constexpr engine::Vec3 ERROR_PUNCH{0.3f, 0.3f, 0};
    static constexpr float ERROR_PUNCH_TIME = 1;
    static constexpr int ERROR_PUNCH_VIBRATO = 10;
    static constexpr engine::Color DONE_TINT{0, 1, 0, 1};

    struct GemData {
        engine::Ref<engine::SpriteRenderer> gem;
        PuzzleColor color = PuzzleColor::None;
    };
    struct StepData {
        std::vector<GemData> gems;      // the gems of this step and their colours
        std::vector<int> requirements;  // times each colour must be entered, by PuzzleColor
        void ShowGems(const Level080Controller& ctrl) const;
        // Every listed count matches; colours past the list are not compared.
        bool CheckInput(const Counts& input) const;
    };
    struct ColorInfo {
        PuzzleColor color = PuzzleColor::None;
        engine::Color tint = engine::Color::White();
    };

    engine::Ref<engine::Collider2D> chainCollider;                // off once the lock is open
    std::vector<StepData> puzzleSteps;                            // in order
    std::vector<engine::Ref<engine::SpriteRenderer>> gems;        // every gem of the room
    std::vector<engine::Ref<engine::SpriteRenderer>> indicators;  // one per step
    // A check mark on each indicator, shown once its step is done: the lit indicator is told
    // apart by its mark as well as by its colour.
    std::vector<engine::Ref<engine::GameObject>> indicatorMarks;
    std::vector<ColorInfo> colors;  // the tint each colour is drawn in

    engine::Color GetTint(PuzzleColor col) const;
    PuzzleColor GetPerformedColor() const { return _performedColor; }
    // A stone went down: its colour alone, or mixed with what the held stones make.
    void PerformColor(PuzzleColor color);
    // A stone came up: what the held stones make is entered once.
    void EnterColor();
    // The chain was pulled: the entered colours are judged against the current step.
    void ApplyInput();
    void UpdateState();

    int currentStep() const { return _currentStep; }
    const Counts& currentInput() const { return _currenInput; }
    // The entered counts as a template or script reads them ([red, yellow, ... mix]); extra
    // values are dropped, missing ones are 0.
    std::vector<int> InputCounts() const { return {_currenInput.begin(), _currenInput.end()}; }
    void SetInputCounts(const std::vector<int>& counts);

protected:
    void Start() override;

private:
    int _currentStep = 0;
    Counts _currenInput{};
    PuzzleColor _performedColor = PuzzleColor::None;
};

namespace engine {
KH_NAMED_ENUM(::Level080Controller::PuzzleColor, "Red", "Yellow", "Blue", "Purple", "Green",
              "Orange", "Mix", "None")

template <>
struct FieldCodec<Level080Controller::GemData> {
    static void Read(const nlohmann::json& j, Level080Controller::GemData& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level080Controller::GemData& v);
};
template <>
struct FieldCodec<Level080Controller::StepData> {
    static void Read(const nlohmann::json& j, Level080Controller::StepData& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level080Controller::StepData& v);
};
template <>
struct FieldCodec<Level080Controller::ColorInfo> {
    static void Read(const nlohmann::json& j, Level080Controller::ColorInfo& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level080Controller::ColorInfo& v);
};
}  // namespace engine
