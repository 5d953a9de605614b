// Room 087: the alchemy panel over the door. Two elements are selected by tapping their cells
// and the combine button mixes them: a pair that is one of the panel's recipes makes its product
// over the flask, which then moves into a cell of its own; each recipe works once, a pair that is
// none (or a recipe already used, or fewer than two elements) only sounds wrong. The last
// product is the key: picked up, it sends the panel away, and the key opens the door.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
}  // namespace engine
class Entity;
class Level087Element;

class Level087Controller : public engine::Behaviour {
    KH_COMPONENT(Level087Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 87;
    static constexpr const char* COMBINE_TRIGGER = "Combine";
    static constexpr const char* NO_RECIPE = "Can't combine selected elements";
    static constexpr float BREW_TIME = 1.06f;   // the combine animation, before the product
    static constexpr float APPEAR_TIME = 0.6f;  // the product over the flask
    static constexpr float SETTLE_TIME = 1;     // its slide home, before the next combine
    static constexpr float PRODUCT_DEPTH = -5;  // local depth over the flask
    static constexpr float HELP_DELAY = 2;
    static constexpr float HIDE_X = 5;  // local x the panel slides away to
    static constexpr float HIDE_TIME = 1;

    // One recipe: two ingredients, either way round, and what they make.
    struct Combination {
        engine::Ref<Level087Element> elementAlpha;
        engine::Ref<Level087Element> elementBeta;
        engine::Ref<Level087Element> result;
        bool _used = false;

        bool CorrespondsParts(const Level087Element* e0, const Level087Element* e1) const;
        Level087Element* GetCombinationResult() const { return result.get(); }
        void Use() { _used = true; }
        bool CanUse() const { return !_used; }
    };

    engine::Ref<engine::GameObject> _initialElementParent;  // the flask: products show up here
    std::vector<Combination> _combinations;                 // tried in order
    std::vector<engine::Ref<engine::GameObject>> _cellSelections;  // the two selection frames
    engine::Ref<engine::Animator> _combineAnimator;
    engine::Ref<engine::Collider2D> _combineButtonCollider;
    engine::Ref<Entity> _key;
    std::vector<engine::Ref<Level087Element>> _selectedElements =
        std::vector<engine::Ref<Level087Element>>(2);  // the two selection slots
    int32_t _selectionIndex = 0;                       // the slot filled last

    // Bound to the combine button.
    void Combine();
    // The element goes into the other slot than the last one, so a third selection replaces the
    // oldest; an element whose cell is selected already is left as it is.
    void SelectElement(Level087Element* element);
    // The product of the first recipe still unused for this pair, which is used up by it; throws
    // std::runtime_error(NO_RECIPE) when there is none.
    Level087Element* CombineElements(Level087Element* e0, Level087Element* e1);
    // The key is picked up: the panel slides away.
    void Hide();

protected:
    void Start() override;

private:
    void CreateElement(Level087Element* result);
};

namespace engine {
template <>
struct FieldCodec<Level087Controller::Combination> {
    static void Read(const nlohmann::json& j, Level087Controller::Combination& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level087Controller::Combination& v);
};
}  // namespace engine
