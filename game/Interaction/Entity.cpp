/*
 * Carries an item from the room into an inventory slot and back out of use. Push claims a free
 * slot, hides the item and moves it under the slot at once; only the particle effect flies. When
 * the effect arrives, onPushCompleteAction leads to OnPushComplete, which shows the item and lets
 * the effect run out. freeCell and pushEffect hold the state between these steps, and Use empties
 * the slot through freeCell.
 */
#include "game/Interaction/Entity.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Help/HelpManager.h"
#include "game/Interaction/Cell.h"
#include "game/Interaction/InventoryController.h"

KH_REGISTER(Entity) {
    type.Field("flyingSpeed", &Entity::flyingSpeed);
    type.Field("drawableOnPickup", &Entity::drawableOnPickup);
    type.Field("combineWith", &Entity::combineWith);
    type.Field("combineResult", &Entity::combineResult);
    type.Field("inventoryPosition", &Entity::inventoryPosition);
    type.Field("defaultObjectScale", &Entity::defaultObjectScale);
    type.Field("awayPosition", &Entity::awayPosition);
    // The cast picks the overload without arguments, since the name Push alone is ambiguous.
    type.Method("Push", static_cast<void (Entity::*)()>(&Entity::Push));
    type.Method("PushAnimationEvent", &Entity::PushAnimationEvent);
    type.Method("Use", &Entity::Use);
    type.Method("OnPushComplete", &Entity::OnPushComplete);
}

namespace {
void NothingPicked() {}

// The effect's particles stop coming, so the effect ends with its current cycle.
void StopLooping(engine::GameObject* effect) {
    if (!effect) return;
    // The effect is not destroyed here; only its looping is switched off.
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->loop = false;
}
}  // namespace

Entity::Entity() {
    OnPicked.Add(
        engine::Delegate<>::Function(reinterpret_cast<const void*>(&NothingPicked), NothingPicked));
}

void Entity::Start() {
    Initialise();
    OnStart();
}

void Entity::Initialise() {
    // Both Start and Push come through here. The guard keeps the second call from replacing a
    // landing action that was set after the first.
    if (_initialised) return;
    _initialised = true;
    // This and the two positions below overwrite whatever the template gave for those fields.
    flyingSpeed = FLYING_SPEED;
    if (engine::GameObject* manager = scene().Find("GameManager", true))
        gameManager = manager->GetComponent<GameManager>();
    if (!gameManager) gameManager = GameManager::Instance();
    inventoryPosition = {0, 0, -16};
    awayPosition = {0, 0, -100};
    // The action holds a reference that is checked when it runs, because the item may be gone by
    // then.
    engine::Ref<Entity> self(this);
    onPushCompleteAction = [self] {
        if (Entity* e = self.get()) e->OnPushComplete();
    };
}

InventoryController* Entity::Inventory() {
    GameManager* manager = gameManager.get();
    InventoryController* inventory = manager ? manager->GetInventoryController() : nullptr;
    if (!inventory)
        engine::Log::WarningOnce(transform()->path() +
                                 ": Entity finds no inventory (no \"GameManager\" object with an "
                                 "inventoryController); the item cannot be picked up");
    return inventory;
}

float Entity::FitFactor(float w, float h) {
    // An item of 200 x 150 gets 100 / 200 = 0.5 by its width; one of 80 x 218 gets 109 / 218 = 0.5
    // by its height.
    if (w > FIT_WIDTH || h > FIT_HEIGHT) return w > h ? FIT_WIDTH / w : FIT_HEIGHT / h;
    return 1;
}

void Entity::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Push(1, true);
}

void Entity::Push(float duration, bool switchHelpFrame) {
    // Needed before the inventory lookup, which reads gameManager, and before the landing, which
    // uses the action set there.
    Initialise();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("PickItem");

    InventoryController* inventory = Inventory();
    Cell* cell = inventory ? inventory->GetFreeCell() : nullptr;
    freeCell = cell;
    if (!cell) return;  // a full bar: the item stays in the room and can be pressed again

    engine::GameObject* item = gameObject();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (drawableOnPickup && renderer) renderer->sprite = drawableOnPickup;
    // The slot refers to the item from here on, not only from the landing.
    cell->entity = this;

    // The effect starts where the item is.
    pushEffect.reset();
    auto& assets = scene().System<engine::Assets>();
    if (auto effectTemplate = assets.Load<engine::Template>(PUSH_EFFECT_TEMPLATE)) {
        if (engine::GameObject* effect = assets.Instantiate(*effectTemplate)) {
            // The item's position has to be read before it is moved under the slot below; after
            // that it would be the away position.
            effect->transform()->SetPosition(transform()->position());
            pushEffect = effect;
        }
    } else {
        engine::Log::WarningOnce(std::string("Entity: the pick-up effect template \"") +
                                 PUSH_EFFECT_TEMPLATE +
                                 "\" cannot be loaded; items land without a flight");
    }

    // World sizes are multiplied by 100 to match the box: 1.6 x 0.8 becomes 160 x 80 and gives
    // 0.625. Without a renderer or bounds the factor stays 1.
    float factor = 1;
    if (renderer)
        if (auto bounds = renderer->WorldBounds())
            factor = FitFactor(bounds->width * 100, bounds->height * 100);

    // ShowInSlot brings back the object and its renderer, but leaves the collider and the animator
    // switched off.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    item->SetActive(false);
    transform()->SetLocalScale({factor, factor, 1});
    transform()->SetParent(cell->transform(), true);
    transform()->SetLocalPosition(awayPosition);
    if (renderer) renderer->SetEnabled(false);

    const engine::Vec3 slot = cell->transform()->position();
    float flight = 0;
    if (engine::GameObject* effect = pushEffect.get()) {
        // Only x and y count: 5 units at speed 10 with duration 1 take 0.5 seconds. Duration 0
        // makes the flight 0, so the item lands at once.
        const float d = engine::Vec2::Distance(effect->transform()->position().xy(), slot.xy());
        flight = flyingSpeed > 0 ? d / flyingSpeed * duration : 0;
        if (flight > 0) {
            engine::Ref<Entity> self(this);
            engine::Ref<engine::GameObject> effectRef(effect);
            engine::tween::Move(effect->transform(), slot, flight)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self, effectRef] {
                    if (Entity* e = self.get()) {
                        if (e->onPushCompleteAction) e->onPushCompleteAction();
                    } else {
                        // The item went (its level was left) while it flew: the effect still
                        // has to end.
                        StopLooping(effectRef.get());
                    }
                });
        } else {
            // Here the landing action runs inside Push, before onPushAction and OnPicked; after a
            // real flight it runs later than both.
            effect->transform()->SetPosition(slot);
            if (onPushCompleteAction) onPushCompleteAction();
        }
    } else {
        // OnPushComplete returns early without an effect, so the item is shown directly and
        // onPushCompleteAction is not run.
        ShowInSlot();
    }

    if (onPushAction) onPushAction();
    // Help gets the flight time plus 0.1, so 0.6 for a flight of 0.5 seconds.
    if (switchHelpFrame)
        if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(flight + 0.1f);
    OnPicked.Raise();
}

void Entity::ShowInSlot() {
    gameObject()->SetActive(true);
    transform()->SetLocalPosition(inventoryPosition);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
}

void Entity::OnPushComplete() {
    engine::GameObject* effect = pushEffect.get();
    // A call before any pick-up finds no effect and changes nothing.
    if (!effect) return;
    ShowInSlot();
    StopLooping(effect);
}

void Entity::Use() {
    // Before a pick-up there is no slot and nothing happens. Cleaning destroys the item, so no
    // member may be touched after it.
    if (Cell* cell = freeCell.get()) cell->Clean();
}

bool Entity::EqualsCombineWith(const Entity* entity) const {
    return GetCombineWith() == entity;
}

void Entity::OnSelect() {
    if (onSelect) onSelect();
}

void Entity::OnDeselect() {
    if (onDeselect) onDeselect();
}
