/*
 * Runs a colour lock from a held colour to an open door. PerformColor builds the held colour in
 * _performedColor, EnterColor adds it to the per-colour tally in _currenInput, and ApplyInput
 * compares that tally with the current step. UpdateState then redraws gems, indicators and marks
 * from _currentStep, so the step number must be changed before it is called. The codecs read and
 * write the nested records from which the steps, gem colours and tints are filled.
 */
#include "game/Levels/Level080/Level080Controller.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Interaction/ProgressLights.h"

KH_REGISTER(Level080Controller) {
    type.Field("chainCollider", &Level080Controller::chainCollider);
    type.Field("puzzleSteps", &Level080Controller::puzzleSteps);
    type.Field("gems", &Level080Controller::gems);
    type.Field("indicators", &Level080Controller::indicators);
    type.Field("indicatorMarks", &Level080Controller::indicatorMarks);
    type.Field("colors", &Level080Controller::colors);
    type.Field("_currentStep", &Level080Controller::_currentStep);
    // The tally is a fixed array, so it is exposed as a property that converts to and from a
    // vector instead of as a plain field.
    type.Property<std::vector<int>>("_currenInput", &Level080Controller::InputCounts,
                                    &Level080Controller::SetInputCounts);
    type.Field("_performedColor", &Level080Controller::_performedColor);
}

// The members of a gem as the template writes them.
constexpr auto LEVEL080_CONTROLLER_GEM_DATA_MEMBERS =
    std::make_tuple(Member("gem", &Level080Controller::GemData::gem),
                    Member("color", &Level080Controller::GemData::color));

// The members of a step as the template writes them.
constexpr auto LEVEL080_CONTROLLER_STEP_DATA_MEMBERS =
    std::make_tuple(Member("gems", &Level080Controller::StepData::gems),
                    Member("requirements", &Level080Controller::StepData::requirements));

// The members of a colour as the template writes them.
constexpr auto LEVEL080_CONTROLLER_COLOR_INFO_MEMBERS =
    std::make_tuple(Member("color", &Level080Controller::ColorInfo::color),
                    Member("tint", &Level080Controller::ColorInfo::tint));

namespace engine {
void FieldCodec<Level080Controller::GemData>::Read(const nlohmann::json& j,
                                                   Level080Controller::GemData& v, ReadContext& ctx,
                                                   const std::string& p) {
    ReadRecord(j, v, ctx, p, "gem", LEVEL080_CONTROLLER_GEM_DATA_MEMBERS);
}

nlohmann::json FieldCodec<Level080Controller::GemData>::Write(
    const Level080Controller::GemData& v) {
    return WriteRecord(v, LEVEL080_CONTROLLER_GEM_DATA_MEMBERS);
}

void FieldCodec<Level080Controller::StepData>::Read(const nlohmann::json& j,
                                                    Level080Controller::StepData& v,
                                                    ReadContext& ctx, const std::string& p) {
    if (!ReadRecord(j, v, ctx, p, "step", LEVEL080_CONTROLLER_STEP_DATA_MEMBERS)) return;
    // The tally has one slot for each colour from Red to Mix. CheckInput stops at its end, so
    // surplus counts would be ignored without a word; they are reported here instead. A shorter
    // list is accepted.
    if (v.requirements.size() > Level080Controller::COUNTED_COLORS)
        ctx.Error(p + "/requirements", "more than " +
                                           std::to_string(Level080Controller::COUNTED_COLORS) +
                                           " counts (Red..Mix)");
}

nlohmann::json FieldCodec<Level080Controller::StepData>::Write(
    const Level080Controller::StepData& v) {
    return WriteRecord(v, LEVEL080_CONTROLLER_STEP_DATA_MEMBERS);
}

void FieldCodec<Level080Controller::ColorInfo>::Read(const nlohmann::json& j,
                                                     Level080Controller::ColorInfo& v,
                                                     ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "colour", LEVEL080_CONTROLLER_COLOR_INFO_MEMBERS);
}

nlohmann::json FieldCodec<Level080Controller::ColorInfo>::Write(
    const Level080Controller::ColorInfo& v) {
    return WriteRecord(v, LEVEL080_CONTROLLER_COLOR_INFO_MEMBERS);
}
}  // namespace engine

void Level080Controller::StepData::ShowGems(const Level080Controller& ctrl) const {
    // Touches only the gems named by this step. UpdateState hides the whole row beforehand,
    // otherwise gems of the previous step could stay lit.
    for (const GemData& entry : gems)
        if (engine::SpriteRenderer* gem = entry.gem.get()) {
            gem->color = ctrl.GetTint(entry.color);
            gem->gameObject()->SetActive(true);
        }
}

bool Level080Controller::StepData::CheckInput(const Counts& input) const {
    // Counts must be equal, not merely reached: with requirements {1, 0, 1}, two reds and a blue
    // fail at the first entry. An empty list accepts whatever was entered.
    for (size_t i = 0; i < requirements.size() && i < input.size(); ++i)
        if (requirements[i] != input[i]) return false;
    return true;
}

void Level080Controller::SetInputCounts(const std::vector<int>& counts) {
    // Clearing first keeps old counts from surviving a short list: {2, 1} gives two reds, one
    // yellow and zeros for the other five.
    _currenInput.fill(0);
    for (size_t i = 0; i < counts.size() && i < _currenInput.size(); ++i)
        _currenInput[i] = counts[i];
}

void Level080Controller::Start() {
    // _currentStep is a registered field, so the display is drawn from the value it holds and not
    // from an assumed first step.
    UpdateState();
}

engine::Color Level080Controller::GetTint(PuzzleColor col) const {
    // The first entry for a colour wins if it is listed twice; a colour without an entry is drawn
    // white.
    for (const ColorInfo& info : colors)
        if (info.color == col) return info.tint;
    return engine::Color::White();
}

void Level080Controller::PerformColor(PuzzleColor color) {
    using C = PuzzleColor;
    // The result depends on what is already held. Each primary tests for one partner and takes the
    // remaining mix for anything else, so the caller must pass a different primary: Red with Blue
    // gives Purple, and Red with any other value gives Orange.
    switch (_performedColor) {
        case C::None:
            _performedColor = color;
            break;
        case C::Red:
            _performedColor = color == C::Blue ? C::Purple : C::Orange;
            break;
        case C::Yellow:
            _performedColor = color == C::Blue ? C::Green : C::Orange;
            break;
        case C::Blue:
            _performedColor = color == C::Yellow ? C::Green : C::Purple;
            break;
        // A mixed colour has no further partner, so a third stone spoils it: Red, Yellow, Blue
        // goes through Orange to Mix. It then stays Mix until EnterColor clears it.
        case C::Purple:
        case C::Green:
        case C::Orange:
        case C::Mix:
            _performedColor = C::Mix;
            break;
    }
}

void Level080Controller::EnterColor() {
    // With two stones held, the first release enters the mix and resets to None, so the second
    // release stops here and adds nothing. The test also protects the array: None has the value 7,
    // one past the last count.
    if (_performedColor == PuzzleColor::None) return;
    ++_currenInput[static_cast<size_t>(_performedColor)];
    _performedColor = PuzzleColor::None;
}

void Level080Controller::ApplyInput() {
    const int steps = static_cast<int>(puzzleSteps.size());
    // The bound is tested before indexing, because after the last step _currentStep equals the
    // number of steps.
    const bool solved = _currentStep < steps &&
                        puzzleSteps[static_cast<size_t>(_currentStep)].CheckInput(_currenInput);
    if (solved) {
        // With three steps and three indicators, the third success moves the step from 2 to 3.
        // UpdateState then finds no further set, leaves the gems hidden and turns all the
        // indicators green, and 3 == steps opens the door.
        ++_currentStep;
        UpdateState();
        Room::PlaySound("Success");
        if (_currentStep == steps) {
            if (engine::Collider2D* chain = chainCollider.get()) chain->SetEnabled(false);
            Room::PlaySound("OpenDoors");
            Room::Open();
        }
    } else {
        Room::PlaySound("Error");
        _currentStep = 0;
        UpdateState();
        // A punch still running from the last wrong pull ends at rest first, so the plate
        // never drifts away from its place.
        engine::KillTweens(gameObject(), true);
        engine::tween::PunchPosition(transform(), ERROR_PUNCH, ERROR_PUNCH_TIME,
                                     ERROR_PUNCH_VIBRATO, 1);
    }
    // Done after right and wrong pulls alike, so each attempt counts from zero. _performedColor is
    // left alone: a colour still held goes into the new tally when its stone comes up.
    _currenInput.fill(0);
}

void Level080Controller::UpdateState() {
    for (const engine::Ref<engine::SpriteRenderer>& ref : gems)
        if (engine::SpriteRenderer* gem = ref.get()) {
            gem->color = engine::Color::White();
            gem->gameObject()->SetActive(false);
        }
    if (_currentStep >= 0 && _currentStep < static_cast<int>(puzzleSteps.size()))
        puzzleSteps[static_cast<size_t>(_currentStep)].ShowGems(*this);
    // Indicators below the current step are done: at step 2, numbers 0 and 1 are green and later
    // ones white. At step 0 they all turn white, which is how a wrong pull puts them out.
    for (int i = 0; i < static_cast<int>(indicators.size()); ++i)
        if (engine::SpriteRenderer* light = indicators[static_cast<size_t>(i)].get())
            light->color = i >= _currentStep ? engine::Color::White() : DONE_TINT;
    ProgressLights::Show(indicatorMarks, _currentStep);
}
