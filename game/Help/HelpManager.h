// Help mode: runs a level's walkthrough on the help layer, frame by frame, and switches the
// touch input filter so that presses get through only at the current frame's touch points.
// Any code may ask for the next frame when the player has done a step; outside help mode the
// request does nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "game/Help/HelpController.h"
#include "game/Input/ExtendedInputModule.h"

namespace engine {
class Template;
}

class HelpManager : public engine::Behaviour {
    KH_COMPONENT(HelpManager, engine::Behaviour)

public:
    static HelpManager* Instance() { return _instance.get(); }

    engine::Ref<ExtendedInputModule> inputModule;
    // Parent of the walkthrough copy on screen; inside this manager's object, so Hide takes
    // the whole layer away.
    engine::Ref<engine::RectTransform> helpContainer;

    // Starts a walkthrough: a copy of the template (whose root is a HelpController) under the
    // help container, keeping its own layout, on its first frame with the filter in help mode.
    void InitializeHelp(const std::shared_ptr<engine::Template>& helpTemplate);
    // Help off: the walkthrough goes, the filter lets everything through.
    void Clean();

    // One step of the solution was done: the current frame hides at once (all input shut off)
    // and the next shows `delay` seconds of game time later (a later frame, even for 0).
    void SwitchToNextFrame() { SwitchToNextFrame(0); }
    void SwitchToNextFrame(float delay);
    void Block();
    void Unblock();
    // The current frame is hidden while it switches (false when no walkthrough runs).
    bool Blocked() const;
    // The tap of a touch point (bound in the templates, and the touch module's own for a frame
    // that advances on touch): advances a frame that advances on touch, or one marked ready to
    // switch; nothing while the frame switches already. The argument is not used.
    void OnTouchPointClick(engine::Transform* releasePoint);
    // A walkthrough runs, completed or not.
    bool HelpVisible() const;
    bool FrameSwitchOnTouch() const;
    void MarkAsReadyToSwitch() { _readyToSwitch = true; }
    // The frame whose touch points the filter uses; null when no walkthrough runs or it is over.
    HelpFrame* GetCurrentFrame() const;
    HelpController* controller() const { return _controller.get(); }

    // Around the pause and last-level dialogs: the layer goes away and input is not filtered,
    // then both come back. A switch pending or asked for meanwhile completes once it is back.
    void Hide();
    void Show();
    bool hidden() const { return _hidden; }
    // Switches asked for and not yet done.
    size_t pendingSwitchCount() const { return _pendingSwitches.size(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    struct PendingSwitch {
        long id;
        double dueTime;  // game time
    };

    engine::Routine SwitchAfter(long id, float delay);
    void CompleteSwitch(long id);
    void StartPendingSwitches();
    // The filter mode, kept aside instead while the layer is hidden.
    void SetInputMode(ExtendedInputModule::Mode mode);
    ExtendedInputModule::Mode InputMode() const;

    static engine::Ref<HelpManager> _instance;
    engine::Ref<HelpController> _controller;
    bool _readyToSwitch = false;
    ExtendedInputModule::Mode _currentInputMode = ExtendedInputModule::Mode::Normal;
    bool _hidden = false;
    std::vector<PendingSwitch> _pendingSwitches;  // in the order they were asked for
    long _nextSwitchId = 1;
};
