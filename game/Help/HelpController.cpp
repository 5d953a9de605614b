/*
 * Steps through a list of frames by index, with visibility as the rest of the state. Initialize
 * must run first, since it hides the frames and shows the first; after that, each switch hides
 * one, moves the index and shows the next. An index without a frame means the walkthrough is over.
 */
#include "game/Help/HelpController.h"

#include "engine/core/GameObject.h"
#include "game/Help/HelpManager.h"

using namespace engine;

KH_REGISTER(HelpController) {
    type.Field("frames", &HelpController::frames);
    type.Method("OnTouchPointClick", &HelpController::OnTouchPointClick);
}

void HelpController::Initialize() {
    for (const auto& frame : frames)
        if (frame) frame->gameObject()->SetActive(false);
    _currentFrameIndex = 0;
    UnblockFrame();
}

HelpFrame* HelpController::GetCurrentFrame() const {
    if (_currentFrameIndex < 0 || _currentFrameIndex >= static_cast<int>(frames.size()))
        return nullptr;
    return frames[static_cast<size_t>(_currentFrameIndex)].get();
}

void HelpController::SwitchToNextFrame() {
    HelpFrame* current = GetCurrentFrame();
    if (!current) return;  // the walkthrough is over; the index stays where it ended
    current->gameObject()->SetActive(false);
    ++_currentFrameIndex;
    UnblockFrame();
}

// The index stays, so UnblockFrame shows the same frame again unless a switch came between.
void HelpController::BlockFrame() {
    if (HelpFrame* frame = GetCurrentFrame()) frame->gameObject()->SetActive(false);
}

void HelpController::UnblockFrame() {
    if (HelpFrame* frame = GetCurrentFrame()) frame->gameObject()->SetActive(true);
}

bool HelpController::Blocked() const {
    HelpFrame* frame = GetCurrentFrame();
    // The frame's own flag is read, so a hidden parent layer does not count as blocked.
    return frame && !frame->gameObject()->activeSelf();
}

bool HelpController::Completed() const {
    return GetCurrentFrame() == nullptr;
}

void HelpController::OnTouchPointClick() {
    if (HelpManager* manager = HelpManager::Instance()) manager->OnTouchPointClick(transform());
}
