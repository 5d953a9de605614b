/*
 * Forwards ad requests to one adapter, which each method fetches anew through adapter() so that a
 * destroyed one counts as none. Show also keeps the request count that spaces out interstitials,
 * and ShowAndWaitForClose builds on CanShow, Show and Visible in that order.
 */
#include "game/Extensions/Ads/Api/AdController.h"

#include "game/Core/Config.h"

namespace Vandrel::Extensions::Ads::Api {

namespace {
void NothingAtAll() {}

engine::Event<> WithNoOp() {
    engine::Event<> e;
    e.Add(engine::Delegate<>::Function(reinterpret_cast<const void*>(&NothingAtAll), NothingAtAll));
    return e;
}

constexpr float AFTER_CLOSE_SECONDS = 0.5f;
}  // namespace

engine::Event<> AdController::OnFullscreenAdShown = WithNoOp();
engine::Event<> AdController::OnFullscreenAdHidden = WithNoOp();

void AdController::ResetNotifications() {
    OnFullscreenAdShown = WithNoOp();
    OnFullscreenAdHidden = WithNoOp();
}

AdController::AdController(IAdAdapter* adapter) : _adapter(adapter) {
    if (auto* object = dynamic_cast<engine::Object*>(adapter)) {
        _adapterIsSceneObject = true;
        _adapterLife = object->lifeToken();
    }
}

IAdAdapter* AdController::adapter() const {
    if (_adapterIsSceneObject) {
        // The raw pointer says nothing about whether its object still lives, so the life token is
        // checked before the pointer is handed out.
        auto life = _adapterLife.lock();
        if (!life || !life->alive) return nullptr;
    }
    return _adapter;
}

bool AdController::Show(AdType type) {
    IAdAdapter* a = adapter();
    switch (type) {
        case AdType::Banner:
            return a && a->Show(AdType::Banner);
        case AdType::Interstitial: {
            ++_adShowRequests;
            if (_adShowRequests < Config::Instance().AdsFrequency()) return false;
            const bool shown = a && a->Show(AdType::Interstitial);
            // The count restarts even when the adapter showed nothing. With a frequency of 3, the
            // next two requests count 1 and 2 and are refused, and the third goes through.
            _adShowRequests = 0;
            return shown;
        }
        case AdType::RewardedVideo: {
            const bool shown = a && a->Show(AdType::RewardedVideo);
            _adShowRequests = 0;
            return shown;
        }
    }
    return false;
}

bool AdController::Hide(AdType type) {
    IAdAdapter* a = adapter();
    return a && a->Hide(type);
}

bool AdController::CanShow(AdType type) {
    IAdAdapter* a = adapter();
    return a && a->CanShow(type);
}

bool AdController::Visible(AdType type) {
    IAdAdapter* a = adapter();
    return a && a->Visible(type);
}

engine::Routine AdController::ShowAndWaitForClose(AdType type) {
    if (!CanShow(type)) co_return;
    // CanShow does not look at the cap, so a ready interstitial can still be refused here.
    if (!Show(type)) co_return;
    // Visible is first asked at the end of the frame, which leaves the ad the rest of this frame
    // to appear; if it is not visible by then, the loop is skipped.
    co_await engine::EndOfFrame();
    while (Visible(type)) co_await engine::NextFrame();
    co_await engine::Seconds(AFTER_CLOSE_SECONDS);
}

}  // namespace Vandrel::Extensions::Ads::Api
