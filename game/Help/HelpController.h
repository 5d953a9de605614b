// The root of a level's walkthrough template: its frames in order and which one is shown.
// A frame is shown while its object is active; the current frame hidden is the blocked state.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Help/HelpFrame.h"

class HelpController : public engine::Behaviour {
    KH_COMPONENT(HelpController, engine::Behaviour)

public:
    // In walkthrough order; an empty entry ends the walkthrough there.
    std::vector<engine::Ref<HelpFrame>> frames;

    // Every frame hidden, then the first one shown.
    void Initialize();
    // Hides the current frame and shows the next. Past the end (or on an empty entry) nothing
    // changes: the walkthrough is over.
    void SwitchToNextFrame();
    // The current frame, or null once the walkthrough is over.
    HelpFrame* GetCurrentFrame() const;
    void BlockFrame();
    void UnblockFrame();
    // The current frame is hidden (false once the walkthrough is over: nothing is left to hide).
    bool Blocked() const;
    bool Completed() const;
    int currentFrameIndex() const { return _currentFrameIndex; }

    // What a touch point's tap is bound to in the templates (they cannot name the help manager,
    // which lives in the main scene): passes the tap on to it.
    void OnTouchPointClick();

private:
    int _currentFrameIndex = 0;
};
