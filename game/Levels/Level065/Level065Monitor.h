// Room 065: the computer monitor beside the 3D printer. The disk from the drawer put in, the
// screen lights, shows the printer's sign while the printer's lamp blinks, then the key's sign:
// the key is printed, the lamp goes out, a bell rings and the printer can be opened.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

class Level065Monitor : public UseEntityBehaviour {
    KH_COMPONENT(Level065Monitor, UseEntityBehaviour)

public:
    static constexpr float HELP_DELAY = 5.0f;
    static constexpr float LIGHT_TIME = 0.3f;    // the screen coming on
    static constexpr float SIGN_TIME = 0.5f;     // a sign or dot appearing
    static constexpr float OUT_TIME = 0.3f;      // a sign or lamp going out
    static constexpr float BLINK_TIME = 0.5f;    // each change of the printer's lamp
    static constexpr float BLINK_PERIOD = 0.6f;  // from one change to the next
    static constexpr int BLINKS = 5;             // on, off, on, off, on

    // All transparent until the disk goes in.
    engine::Ref<engine::SpriteRenderer> monitorLight;     // the lit screen
    engine::Ref<engine::SpriteRenderer> lightDot;         // the monitor's power lamp
    engine::Ref<engine::SpriteRenderer> keySymbol;        // the key's sign on the screen
    engine::Ref<engine::SpriteRenderer> printSymbol;      // the printer's sign on the screen
    engine::Ref<engine::SpriteRenderer> printerLightDot;  // the printer's lamp
    engine::Ref<engine::BoxCollider2D> printerCollider;   // off until the key is printed

protected:
    void OnEntityUsed() override;

private:
    engine::Sequence _show;
};
