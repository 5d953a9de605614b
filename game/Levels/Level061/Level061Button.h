// Room 061: the check button under the pattern cards. Pressed, it sinks; on the tap it compares
// the sockets of the pattern the pointer shows with the board. A socket in the wrong state sounds
// the error and changes nothing; a match clears the pattern's sockets and moves the pointer on to
// the next card, and the last card's match opens the door. Sockets the pattern does not list are
// not looked at.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Level061Place;

class Level061Button : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
    KH_COMPONENT(Level061Button, engine::Behaviour)

public:
    static constexpr int ROOM = 61;
    static constexpr float POINTER_TIME = 0.5f;

    // One socket of a pattern and whether it must hold a ball.
    struct CombinationItem {
        engine::Ref<Level061Place> place;
        bool targetState = false;
    };
    // One card: the sockets it asks about.
    struct Combination {
        std::vector<CombinationItem> items;
    };

    std::vector<engine::Vec3> _trianglePoints;          // the pointer's place at each card (local)
    engine::Ref<engine::Transform> _triangleTransform;  // the pointer
    std::shared_ptr<engine::Sprite> spriteUp;
    std::shared_ptr<engine::Sprite> spriteDown;
    std::vector<Combination> combinations;  // the cards, in order
    int _currentCombinationID = 0;          // the card being asked for

    // The board against the current card: true when it matched (and the pointer moved on).
    bool Check();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

namespace engine {
template <>
struct FieldCodec<Level061Button::CombinationItem> {
    static void Read(const nlohmann::json& j, Level061Button::CombinationItem& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level061Button::CombinationItem& v);
};
template <>
struct FieldCodec<Level061Button::Combination> {
    static void Read(const nlohmann::json& j, Level061Button::Combination& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level061Button::Combination& v);
};
}  // namespace engine
