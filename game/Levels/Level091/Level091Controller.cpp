/*
 * Shows one opened box at a time, slides a paper in and out, and ends the room. OpenBox keeps the
 * shown box in _openedBoxIndex; ShowPaper and HidePaper move the same popup, each ending the
 * other's slide first. Complete starts the closing routine once, which puts an active paper away
 * before the door opens.
 */
#include "game/Levels/Level091/Level091Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level091Controller) {
    type.Field("_boxes", &Level091Controller::_boxes);
    type.Field("_paperPopupTransform", &Level091Controller::_paperPopupTransform);
    type.Field("_paperCloseButtonTransform", &Level091Controller::_paperCloseButtonTransform);
    type.Field("_openedBoxIndex", &Level091Controller::_openedBoxIndex);
    type.Method("OpenBox",
                static_cast<void (Level091Controller::*)(int)>(&Level091Controller::OpenBox));
    type.Method("ShowPaper", &Level091Controller::ShowPaper);
    type.Method("HidePaper", &Level091Controller::HidePaper);
    type.Method("Complete", &Level091Controller::Complete);
}

void Level091Controller::OpenBox(int index) {
    // Asking for the box already open changes nothing: no second sound and no step of the
    // walkthrough.
    if (index == _openedBoxIndex) return;
    _openedBoxIndex = index;
    for (size_t i = 0; i < _boxes.size(); ++i) {
        engine::GameObject* view = _boxes[i].get();
        if (!view) continue;
        // The loop also hides the views of the other boxes, so at most one slot is switched on. An
        // index that fits no slot hides them all without a sound.
        const bool open = static_cast<int>(i) == index;
        view->SetActive(open);
        if (open) Room::PlaySound("ShelveOpen");
    }
    Room::AdvanceHelp();
}

void Level091Controller::ShowPaper() {
    engine::GameObject* popup = Room::Required(*this, _paperPopupTransform, "_paperPopupTransform");
    if (!popup) return;
    popup->SetActive(true);
    // A close still under way would go on pulling the popup towards its hidden place, so its
    // tweens end before the new one starts.
    engine::KillTweens(popup->transform());
    engine::tween::LocalMoveY(popup->transform(), 0, POPUP_TIME).SetEase(engine::Ease::OutBack);
    Room::PlaySound("WindShort");
    Room::AdvanceHelp(HELP_DELAY);
}

void Level091Controller::PunchButton(engine::GameObject* button) {
    if (!button) return;
    engine::tween::PunchScale(button->transform(), {PUNCH, PUNCH, PUNCH}, PUNCH_TIME, 10, 1);
}

void Level091Controller::HidePaper() {
    engine::GameObject* popup = Room::Required(*this, _paperPopupTransform, "_paperPopupTransform");
    if (!popup) return;
    // The button is optional: without one the paper still closes, just without the punch.
    PunchButton(_paperCloseButtonTransform.get());
    engine::KillTweens(popup->transform());
    engine::tween::LocalMoveY(popup->transform(), POPUP_HIDDEN_Y, POPUP_TIME)
        .SetEase(engine::Ease::InBack);
    Room::PlaySound("Tap");
    Room::AdvanceHelp(HELP_DELAY);
}

void Level091Controller::Complete() {
    // The panel's last element and a bound control may both ask: the door opens once.
    if (_completing) return;
    // Set before the routine starts, so a second request during its waits is turned away.
    _completing = true;
    StartRoutine(Completion());
}

engine::Routine Level091Controller::Completion() {
    const engine::GameObject* popup = _paperPopupTransform.get();
    if (popup && popup->activeSelf()) {
        // HidePaper brings its own sound and walkthrough step, so ending the room with the paper
        // up also moves the walkthrough on.
        HidePaper();
        co_await engine::Seconds(PAPER_WAIT);
    } else {
        co_await engine::Seconds(PLAIN_WAIT);
    }
    Room::PlaySound("Success");
    Room::Open();
}
