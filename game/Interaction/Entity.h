// An item of a room that the player picks up into the inventory bar (a short flight of a
// particle effect from the item to the first free slot), combines there with another item and
// uses on an object of the room. From the pick-up on, the item object belongs to its slot.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class Cell;
class GameManager;
class InventoryController;

class Entity : public engine::Behaviour, public engine::IPointerDownHandler {
    KH_COMPONENT(Entity, engine::Behaviour)

public:
    // The template the pick-up effect is made from.
    static constexpr const char* PUSH_EFFECT_TEMPLATE = "templates/PushEffect";
    // An item is fitted into a box this large (in hundredths of a world unit) in its slot.
    static constexpr float FIT_WIDTH = 100;
    static constexpr float FIT_HEIGHT = 109;
    static constexpr float FLYING_SPEED = 10;

    // World units per second of the flight; set to 10 before the first frame, whatever the
    // template says.
    float flyingSpeed = FLYING_SPEED;
    std::shared_ptr<engine::Sprite> drawableOnPickup;  // the inventory picture, when it differs
    engine::Ref<Entity> combineWith;                   // the one item this one combines with
    engine::Ref<Entity> combineResult;                 // made when this one, selected, combines
    // Raised at the end of a successful pick-up; starts with one handler that does nothing.
    engine::Event<> OnPicked;
    engine::Ref<Cell> freeCell;  // the slot the item went into (null before the pick-up)
    engine::Ref<engine::GameObject> pushEffect;
    engine::Ref<GameManager> gameManager;
    engine::Vec3 inventoryPosition{0, 0, -16};  // in the slot after landing
    engine::Vec3 defaultObjectScale{1, 1, 1};   // kept for the templates; nothing reads it
    engine::Vec3 awayPosition{0, 0, -100};      // in the slot during the flight
    std::function<void()> onPushCompleteAction;
    std::function<void()> onPushAction;  // run right after the flight starts
    std::function<void()> onSelect;      // the slot holding the item was selected by a tap
    std::function<void()> onDeselect;    // ... and deselected by a tap on it

    Entity();

    // The pick-up. With a full bar only the sound plays and the item stays where it is.
    void Push(float duration, bool switchHelpFrame);
    void Push() { Push(1, true); }
    void Push(float duration) { Push(duration, true); }
    // From animation key frames.
    void PushAnimationEvent() { Push(1, true); }
    // A press on the item picks it up.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    // The item is used up: its slot empties and the item is destroyed.
    virtual void Use();
    virtual Entity* GetCombineWith() const { return combineWith.get(); }
    // GetCombineWith() is this very object.
    virtual bool EqualsCombineWith(const Entity* entity) const;
    Entity* GetCombineResult() const { return combineResult.get(); }
    void SetOnPushAction(std::function<void()> action) { onPushAction = std::move(action); }
    void OnSelect();
    void OnDeselect();
    // The landing: the item shows in its slot and the effect finishes its cycle.
    void OnPushComplete();

    // Width over 100 or height over 109 shrinks the item into the 100 x 109 box (by the width
    // when it is the larger, else by the height); otherwise 1. Sizes in hundredths of a unit.
    static float FitFactor(float w, float h);

protected:
    // Closed, so an item of a room cannot forget the set-up; its own start goes in OnStart.
    void Start() final;
    virtual void OnStart() {}

private:
    // What Start sets up, done at the latest by the first pick-up: an item that was never
    // active (a combination's product waiting out of sight) is pushed without having started.
    void Initialise();
    InventoryController* Inventory();
    // The visible half of the landing.
    void ShowInSlot();

    bool _initialised = false;
};
