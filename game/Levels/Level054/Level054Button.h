// Room 054: one button of the board. A tap hands it to the board, which moves the walk here when
// a dark jumper joins it to the button where the walk stands.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level054Field;
class Level054Jumper;

class Level054Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level054Button, engine::Behaviour)

public:
    // A jumper leaving this button, and the button at its other end.
    struct Link {
        engine::Ref<Level054Button> linkedButton;
        engine::Ref<Level054Jumper> jumper;
    };

    Link emptyLink;  // what a button that no jumper joins to this one finds: nothing
    engine::Ref<engine::SpriteRenderer> renderer;
    std::shared_ptr<engine::Sprite> spriteOn;   // lit: the walk has been here
    std::shared_ptr<engine::Sprite> spriteOff;  // dark
    bool turnedOn = false;
    std::vector<Link> links;  // every jumper from here; each is listed at both of its ends
    engine::Ref<Level054Field> field;

    // The first link that leads to `button`, else the empty one.
    const Link& LinkTo(const Level054Button* button) const;
    // Some jumper from here is still dark.
    bool HasDarkJumper() const;
    // Lights the button or puts it out, picture and state together.
    void SetTurnedOn(bool on);

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};

namespace engine {
template <>
struct FieldCodec<Level054Button::Link> {
    static void Read(const nlohmann::json& j, Level054Button::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level054Button::Link& v);
};
}  // namespace engine
