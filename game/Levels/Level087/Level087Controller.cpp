/*
 * Runs the panel from selection to product. SelectElement fills two slots in turn, and Combine
 * looks their pair up among the recipes and hands the product to CreateElement, which plays a
 * timed sequence: animation, product over the flask, move to its cell, button enabled again. The
 * slots keep their elements after a combine, so the next selection replaces just one of them.
 * Picking up the key calls Hide, which ends the panel.
 */
#include "game/Levels/Level087/Level087Controller.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"
#include "game/Levels/Level087/Level087Cell.h"
#include "game/Levels/Level087/Level087Element.h"

KH_REGISTER(Level087Controller) {
    type.Field("_initialElementParent", &Level087Controller::_initialElementParent);
    type.Field("_combinations", &Level087Controller::_combinations);
    type.Field("_cellSelections", &Level087Controller::_cellSelections);
    type.Field("_combineAnimator", &Level087Controller::_combineAnimator);
    type.Field("_combineButtonCollider", &Level087Controller::_combineButtonCollider);
    type.Field("_key", &Level087Controller::_key);
    type.Field("_selectedElements", &Level087Controller::_selectedElements);
    type.Field("_selectionIndex", &Level087Controller::_selectionIndex);
    type.Method("Combine", &Level087Controller::Combine);
}

// The members of a recipe as the template writes them.
constexpr auto LEVEL087_CONTROLLER_RECIPE_MEMBERS =
    std::make_tuple(Member("elementAlpha", &Level087Controller::Combination::elementAlpha),
                    Member("elementBeta", &Level087Controller::Combination::elementBeta),
                    Member("result", &Level087Controller::Combination::result),
                    Member("_used", &Level087Controller::Combination::_used));

namespace engine {
// Reading and writing share one member table, so a member added there is handled both ways.
void FieldCodec<Level087Controller::Combination>::Read(const nlohmann::json& j,
                                                       Level087Controller::Combination& v,
                                                       ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "recipe", LEVEL087_CONTROLLER_RECIPE_MEMBERS);
}

nlohmann::json FieldCodec<Level087Controller::Combination>::Write(
    const Level087Controller::Combination& v) {
    return WriteRecord(v, LEVEL087_CONTROLLER_RECIPE_MEMBERS);
}
}  // namespace engine

bool Level087Controller::Combination::CorrespondsParts(const Level087Element* e0,
                                                       const Level087Element* e1) const {
    const Level087Element* alpha = elementAlpha.get();
    const Level087Element* beta = elementBeta.get();
    // Without this an empty slot would equal an unset ingredient and match a broken recipe.
    if (!alpha || !beta || !e0 || !e1) return false;
    return (alpha == e0 && beta == e1) || (alpha == e1 && beta == e0);
}

void Level087Controller::Start() {
    // Combine and SelectElement index slots 0 and 1 unchecked, so the list must hold two entries
    // whatever was loaded into it.
    _selectedElements.resize(2);
    if (Entity* key = Room::Required(*this, _key, "_key")) {
        engine::Ref<Level087Controller> self(this);
        key->SetOnPushAction([self] {
            if (Level087Controller* panel = self.get()) panel->Hide();
        });
    }
}

void Level087Controller::SelectElement(Level087Element* element) {
    Level087Cell* cell = element ? element->GetCell() : nullptr;
    if (!cell || cell->Selected()) return;
    // The index starts at 0, so the first selection goes to slot 1, the second to slot 0 and the
    // third to slot 1 again, over the first.
    _selectionIndex = (_selectionIndex + 1) % 2;
    const size_t slot = static_cast<size_t>(_selectionIndex);
    if (Level087Element* previous = _selectedElements[slot].get())
        if (Level087Cell* previousCell = previous->GetCell()) previousCell->Deselect();
    Room::PlaySound("Pip");
    _selectedElements[slot] = element;
    cell->Select();
    // The frames are optional: with fewer than two, the selection still counts but shows no frame
    // for that slot.
    if (slot < _cellSelections.size())
        if (engine::GameObject* frame = _cellSelections[slot].get()) {
            frame->SetActive(true);
            frame->transform()->SetPosition(cell->Position());
        }
}

Level087Element* Level087Controller::CombineElements(Level087Element* e0, Level087Element* e1) {
    // A used recipe is passed over rather than ending the search, so a second recipe for the same
    // pair can still be found after the first is spent.
    for (Combination& recipe : _combinations) {
        if (!recipe.CorrespondsParts(e0, e1) || !recipe.CanUse()) continue;
        recipe.Use();
        return recipe.GetCombinationResult();
    }
    throw std::runtime_error(NO_RECIPE);
}

void Level087Controller::Combine() {
    Level087Element* result = nullptr;
    // No match arrives as an exception; it becomes a null result, so it ends in the same error
    // sound as a recipe without a product.
    try {
        result = CombineElements(_selectedElements[0].get(), _selectedElements[1].get());
    } catch (const std::exception&) {
        result = nullptr;
    }
    if (!result) {
        Room::PlaySound("Error");
        return;
    }
    CreateElement(result);
    Room::AdvanceHelp(HELP_DELAY);
}

void Level087Controller::CreateElement(Level087Element* result) {
    Room::PlaySound("Wind");
    engine::Ref<engine::Collider2D> button = _combineButtonCollider;
    // The button stays off for the whole sequence, 1.06 + 0.6 + 1 = 2.66 seconds, so two brews
    // cannot overlap. The callbacks hold Refs and check them, since the objects are used well
    // after this call returns.
    if (engine::Collider2D* collider = button.get()) collider->SetEnabled(false);
    if (engine::Animator* animator = _combineAnimator.get()) animator->SetTrigger(COMBINE_TRIGGER);
    engine::Ref<Level087Element> product(result);
    engine::Ref<engine::GameObject> flask = _initialElementParent;
    engine::Sequence brew(scene());
    brew.AppendInterval(BREW_TIME)
        .AppendCallback([product, flask] {
            Room::PlaySound("Spell");
            Level087Element* made = product.get();
            if (!made) return;
            // It waited out of sight; it shows up over the flask.
            if (engine::GameObject* over = flask.get()) made->SetParent(over->transform());
            // Set after the new parent, because the offset is local to the flask.
            made->transform()->SetLocalPosition({0, 0, PRODUCT_DEPTH});
            // Shown last, once it is in place, so it is not seen jumping there from where it
            // waited.
            made->gameObject()->SetActive(true);
        })
        .AppendInterval(APPEAR_TIME)
        .AppendCallback([product] {
            // Does nothing for a product with _canPickup off, which then stays over the flask. The
            // others slide for 0.4 seconds, well within the settle time.
            if (Level087Element* made = product.get()) made->Pickup(false);
        })
        .AppendInterval(SETTLE_TIME)
        .AppendCallback([button] {
            if (engine::Collider2D* collider = button.get()) collider->SetEnabled(true);
        });
    brew.SetTarget(this);
}

void Level087Controller::Hide() {
    if (Entity* key = _key.get()) key->gameObject()->SetActive(false);
    Room::PlaySound("Wind");
    engine::GameObject* panel = gameObject();
    // The panel is switched off only when the slide is over; doing it sooner would cut the slide
    // from view.
    engine::tween::LocalMoveX(transform(), HIDE_X, HIDE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([panel] { panel->SetActive(false); });
}
