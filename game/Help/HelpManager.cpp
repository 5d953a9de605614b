/*
 * Runs one walkthrough copy and keeps the touch filter in step with it. InitializeHelp makes the
 * copy and turns the filter on; a switch hides the current frame, waits in a routine and then lets
 * the controller advance, and once no frame is left the filter goes back to normal. Pending
 * switches are also kept as data with due times, because their routines do not outlast a hidden
 * layer, and OnEnable starts them again from that data. Filter modes set while the layer is hidden
 * are stored for Show.
 */
#include "game/Help/HelpManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

Ref<HelpManager> HelpManager::_instance;

KH_REGISTER(HelpManager) {
    type.Field("inputModule", &HelpManager::inputModule);
    type.Field("helpContainer", &HelpManager::helpContainer);
    type.Method("SwitchToNextFrame",
                static_cast<void (HelpManager::*)(float)>(&HelpManager::SwitchToNextFrame));
    type.Method("MarkAsReadyToSwitch", &HelpManager::MarkAsReadyToSwitch);
    type.Method("Hide", &HelpManager::Hide);
    type.Method("Show", &HelpManager::Show);
    type.Method("Clean", &HelpManager::Clean);
}

void HelpManager::Awake() {
    // The first manager to wake becomes the shared instance; one that wakes while it is set does
    // not replace it.
    if (!_instance) _instance = this;
}

void HelpManager::OnEnable() {
    StartPendingSwitches();
}

void HelpManager::InitializeHelp(const std::shared_ptr<Template>& helpTemplate) {
    const std::string where = "HelpManager at \"" + transform()->path() + "\"";
    if (!helpTemplate) {
        Log::Error(where + ": InitializeHelp without a walkthrough template");
        return;
    }
    if (!helpContainer) {
        Log::Error(where + ": the field helpContainer is not set; no walkthrough is shown");
        return;
    }
    if (_controller) Clean();  // one walkthrough at a time

    GameObject* copy =
        scene().System<Assets>().Instantiate(*helpTemplate, helpContainer->transform());
    HelpController* controller = copy ? copy->GetComponent<HelpController>() : nullptr;
    if (!controller) {
        Log::Error(where + ": the walkthrough template \"" + helpTemplate->path() +
                   "\" has no HelpController at its root");
        // Without a controller nothing could advance or hide this copy, so it must not stay on the
        // layer.
        if (copy) scene().Destroy(copy);
        return;
    }
    _controller = controller;
    _readyToSwitch = false;
    SetInputMode(ExtendedInputModule::Mode::Help);
    _controller->Initialize();
    // A walkthrough with no frame to show must not leave every touch filtered out.
    if (_controller->Completed()) SetInputMode(ExtendedInputModule::Mode::Normal);
}

// The id counter is not reset, so a number from a cleared switch cannot match a later one.
void HelpManager::Clean() {
    _controller = nullptr;
    _readyToSwitch = false;
    _pendingSwitches.clear();
    StopAllRoutines();
    if (helpContainer) {
        const auto children = helpContainer->transform()->children();
        for (Transform* child : children) scene().Destroy(child->gameObject());
    }
    // Both the stored and the live mode are reset directly. SetInputMode would change just one of
    // them, depending on whether the layer is hidden.
    _currentInputMode = ExtendedInputModule::Mode::Normal;
    if (inputModule) inputModule->inputFilterMode = ExtendedInputModule::Mode::Normal;
}

void HelpManager::SwitchToNextFrame(float delay) {
    if (!_controller) return;
    // Hiding the frame at once also makes OnTouchPointClick ignore further taps until the switch
    // is done. Direct calls are not held back: two of them queue two switches and advance two
    // frames.
    Block();
    const long id = _nextSwitchId++;
    _pendingSwitches.push_back({id, scene().time().time() + static_cast<double>(delay)});
    // While the layer is hidden the routine cannot run; OnEnable starts it when it is back.
    if (gameObject()->activeInHierarchy()) StartRoutine(SwitchAfter(id, delay));
}

Routine HelpManager::SwitchAfter(long id, float delay) {
    co_await Seconds(delay);
    CompleteSwitch(id);
}

void HelpManager::CompleteSwitch(long id) {
    auto it = std::find_if(_pendingSwitches.begin(), _pendingSwitches.end(),
                           [id](const PendingSwitch& p) { return p.id == id; });
    // An id no longer in the list was cancelled or already done, so the frame must not advance for
    // it.
    if (it == _pendingSwitches.end()) return;
    _pendingSwitches.erase(it);
    if (_controller) _controller->SwitchToNextFrame();
    // The ready mark belonged to the frame just left; kept, it would let a tap skip the next one.
    _readyToSwitch = false;
    Unblock();
}

void HelpManager::StartPendingSwitches() {
    StopAllRoutines();  // none may run twice
    if (_pendingSwitches.empty()) return;
    // A sorted copy starts the earliest switch first, with ties in the order they were asked for,
    // and leaves the member's own order alone.
    auto order = _pendingSwitches;
    std::stable_sort(
        order.begin(), order.end(),
        [](const PendingSwitch& a, const PendingSwitch& b) { return a.dueTime < b.dueTime; });
    const double now = scene().time().time();
    // A switch due at time 12 waits 1 more second if the layer is back at 11, and 0 if it is back
    // at 15.
    for (const PendingSwitch& p : order)
        StartRoutine(SwitchAfter(p.id, static_cast<float>(std::max(0.0, p.dueTime - now))));
}

void HelpManager::Block() {
    if (_controller) _controller->BlockFrame();
}

void HelpManager::Unblock() {
    if (!_controller) return;
    _controller->UnblockFrame();
    // With no current frame there are no touch points to let a press through, so help mode would
    // block all input.
    if (_controller->Completed()) SetInputMode(ExtendedInputModule::Mode::Normal);
}

bool HelpManager::Blocked() const {
    return _controller && _controller->Blocked();
}

void HelpManager::OnTouchPointClick(Transform* /*releasePoint*/) {
    HelpFrame* frame = GetCurrentFrame();
    if (!frame || Blocked()) return;  // no walkthrough, it is over, or it switches already
    if (frame->nextFrameOnTouch || _readyToSwitch) SwitchToNextFrame(frame->delay);
}

bool HelpManager::HelpVisible() const {
    return static_cast<bool>(_controller);
}

bool HelpManager::FrameSwitchOnTouch() const {
    HelpFrame* frame = GetCurrentFrame();
    return frame && frame->nextFrameOnTouch;
}

HelpFrame* HelpManager::GetCurrentFrame() const {
    return _controller ? _controller->GetCurrentFrame() : nullptr;
}

void HelpManager::Hide() {
    // A second Hide must not save the mode the first one switched off.
    if (_hidden) return;
    // The mode must be read before the filter is set to normal below, or Show would have nothing
    // to restore.
    _currentInputMode = InputMode();
    _hidden = true;
    gameObject()->SetActive(false);
    if (inputModule) inputModule->inputFilterMode = ExtendedInputModule::Mode::Normal;
}

void HelpManager::Show() {
    if (!_hidden) {
        gameObject()->SetActive(true);
        return;
    }
    // Cleared before SetInputMode is called below, which would otherwise store the mode again
    // instead of applying it.
    _hidden = false;
    gameObject()->SetActive(true);  // pending switches start again from OnEnable
    ExtendedInputModule::Mode mode = _currentInputMode;
    // The filter may only be back in help mode for a walkthrough that still has a frame to show
    // (help may have been cleaned or completed meanwhile).
    if (!_controller || _controller->Completed()) mode = ExtendedInputModule::Mode::Normal;
    SetInputMode(mode);
    // The current frame never stays hidden with the filter on: with no switch left to show
    // it, show it now.
    if (_pendingSwitches.empty() && Blocked()) Unblock();
}

void HelpManager::SetInputMode(ExtendedInputModule::Mode mode) {
    if (_hidden) {
        _currentInputMode = mode;
        return;
    }
    if (inputModule)
        inputModule->inputFilterMode = mode;
    else
        Log::WarningOnce("HelpManager at \"" + transform()->path() +
                         "\": the field inputModule is not set; touches are not filtered");
}

ExtendedInputModule::Mode HelpManager::InputMode() const {
    return inputModule ? inputModule->inputFilterMode : ExtendedInputModule::Mode::Normal;
}
