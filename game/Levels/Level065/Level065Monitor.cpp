/*
 * Builds one timed sequence when the entity is used: screen, dot and printer sign appear in turn,
 * the lamp blinks, then the key sign replaces the printer sign. The closing callback enables the
 * printer's collider, so the printer waits for the whole show. A part that is not set is left out,
 * and the others still play.
 */
#include "game/Levels/Level065/Level065Monitor.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level065Monitor) {
    type.Field("monitorLight", &Level065Monitor::monitorLight);
    type.Field("lightDot", &Level065Monitor::lightDot);
    type.Field("keySymbol", &Level065Monitor::keySymbol);
    type.Field("printSymbol", &Level065Monitor::printSymbol);
    type.Field("printerLightDot", &Level065Monitor::printerLightDot);
    type.Field("printerCollider", &Level065Monitor::printerCollider);
}

void Level065Monitor::OnEntityUsed() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    Room::PlaySound("Printer");
    Room::AdvanceHelp(HELP_DELAY);

    engine::SpriteRenderer* screen = Room::Required(*this, monitorLight, "monitorLight");
    engine::SpriteRenderer* dot = Room::Required(*this, lightDot, "lightDot");
    engine::SpriteRenderer* key = Room::Required(*this, keySymbol, "keySymbol");
    engine::SpriteRenderer* print = Room::Required(*this, printSymbol, "printSymbol");
    engine::SpriteRenderer* lamp = Room::Required(*this, printerLightDot, "printerLightDot");

    engine::Sequence show(scene());
    if (screen) show.Append(engine::tween::Fade(screen, 1, LIGHT_TIME));
    if (dot) show.Append(engine::tween::Fade(dot, 1, SIGN_TIME).SetEase(engine::Ease::OutBack));
    if (print) show.Append(engine::tween::Fade(print, 1, SIGN_TIME).SetEase(engine::Ease::OutBack));
    // The printer's lamp blinks while the key prints: on, off, on, off and on again.
    const float blinkStart =
        (screen ? LIGHT_TIME : 0) + (dot ? SIGN_TIME : 0) + (print ? SIGN_TIME : 0);
    // The blinks are placed by time, not appended. With all parts set the start is 0.3 + 0.5 + 0.5
    // = 1.3 seconds, and the changes begin at 1.3, 1.9, 2.5, 3.1 and 3.7.
    if (lamp) {
        for (int k = 0; k < BLINKS; ++k) {
            // Even steps light the lamp and odd ones darken it, so an odd BLINKS ends with it lit,
            // ready for the fade-out below.
            engine::Tween blink = engine::tween::Fade(lamp, k % 2 == 0 ? 1.f : 0.f, BLINK_TIME);
            if (k == BLINKS - 1) blink.SetEase(engine::Ease::OutBack);
            // The period is 0.1 seconds longer than the fade, so each change settles before the
            // next begins.
            show.Insert(blinkStart + k * BLINK_PERIOD, std::move(blink));
        }
    }
    if (print) show.Append(engine::tween::Fade(print, 0, OUT_TIME));
    if (key) show.Append(engine::tween::Fade(key, 1, SIGN_TIME).SetEase(engine::Ease::OutBack));
    if (lamp) show.Append(engine::tween::Fade(lamp, 0, OUT_TIME));
    engine::Ref<engine::BoxCollider2D> printer = printerCollider;
    // The callback runs much later, so it holds a reference and looks the collider up again then.
    show.AppendCallback([printer] {
        if (engine::BoxCollider2D* collider = printer.get()) collider->SetEnabled(true);
        Room::PlaySound("Bell");
    });
    _show = show;
}
