/*
 * Runs one full-screen ad at a time, from Present to Finish. Present stores the unit and the start
 * time and switches the object on; Update then has Refresh work out the time left, set the visible
 * parts and tell the unit once that the countdown has ended. Close, Dismiss and OnDisable all end
 * in Finish, which tells the unit it was dismissed. _showing guards these paths, so an ad is
 * finished once.
 */
#include "game/Extensions/Ads/Impl/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Extensions/Ads/Impl/AdNetworkFullscreenAd.h"

namespace Vandrel::Extensions::Ads::Impl {

namespace {
// Refresh calls this every frame, so SetActive is reached only on a real change; a null object is
// ignored.
void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

KH_REGISTER(HouseAdOverlay) {
    type.Field("card", &HouseAdOverlay::card);
    type.Field("countdown", &HouseAdOverlay::countdown);
    type.Field("countdownText", &HouseAdOverlay::countdownText);
    type.Field("closeButton", &HouseAdOverlay::closeButton);
    type.Field("watchedLabel", &HouseAdOverlay::watchedLabel);
    type.Method("Close", &HouseAdOverlay::Close);
}

bool HouseAdOverlay::AnyShowing(const engine::Scene& scene) {
    for (HouseAdOverlay* o : scene.FindObjectsOfType<HouseAdOverlay>(true))
        if (o->isShowing()) return true;
    return false;
}

double HouseAdOverlay::Now() const {
    return scene().time().unscaledTime();
}

void HouseAdOverlay::Awake() {
    // Idle until an ad is presented; the scene may keep it switched on while editing.
    if (!_showing) gameObject()->SetActive(false);
}

bool HouseAdOverlay::Present(AdNetworkFullscreenAd& unit, float countdownSeconds) {
    if (_showing) return false;
    _unit = &unit;
    _rewarded = dynamic_cast<AdNetworkRewardedVideo*>(&unit) != nullptr;
    // Must be set before SetActive(true) below: if that call is what first runs Awake, Awake would
    // otherwise switch the object straight off again.
    _showing = true;
    _countdownFinished = false;
    _shownAt = Now();
    // A negative countdown counts as 0, which ends in the Refresh below.
    _countdown = std::max(0.0f, countdownSeconds);
    if (engine::Image* c = card.get()) c->sprite = unit.card;
    gameObject()->SetActive(true);
    // Comes before Refresh, so even with a countdown of 0 the unit hears OnPresented ahead of
    // OnCountdownFinished.
    unit.OnPresented();
    Refresh();
    return true;
}

float HouseAdOverlay::remaining() const {
    if (!_showing) return 0;
    // Measured from the start time, not summed frame by frame: a countdown of 5 shown at 100 has
    // 1.8 s left at 103.2.
    const double left = static_cast<double>(_countdown) - (Now() - _shownAt);
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void HouseAdOverlay::Update() {
    if (_showing) Refresh();
}

void HouseAdOverlay::Refresh() {
    const float left = remaining();
    const bool finished = left <= 0;
    // Rounded up, so 1.8 s left reads 2 and the text does not show 0 while time remains.
    if (engine::Text* t = countdownText.get())
        t->text = finished ? std::string() : std::to_string(static_cast<int>(std::ceil(left)));
    SetShown(countdown.get(), !finished);
    SetShown(closeButton ? closeButton->gameObject() : nullptr, finished);
    SetShown(watchedLabel.get(), finished && _rewarded);
    if (finished && !_countdownFinished) {
        // Set before the call, so a Refresh reached from inside the notification does not send it
        // again.
        _countdownFinished = true;
        if (AdNetworkFullscreenAd* unit = _unit.get()) unit->OnCountdownFinished();
    }
}

void HouseAdOverlay::Close() {
    if (!_showing) return;
    Refresh();  // the countdown may have run out since the last frame
    if (!_countdownFinished) return;
    Finish(true);
}

void HouseAdOverlay::Dismiss(const AdNetworkFullscreenAd& unit) {
    // Does not wait for the countdown, unlike Close, and leaves another unit's ad alone.
    if (_showing && _unit.get() == &unit) Finish(true);
}

void HouseAdOverlay::OnDisable() {
    // Switched off or destroyed with an ad up: the ad still closes.
    if (_showing) Finish(false);
}

void HouseAdOverlay::Finish(bool switchOff) {
    _showing = false;  // first, so switching off does not finish it a second time
    // Kept in a local because _unit is cleared before the unit is told; by the time OnDismissed
    // runs, the overlay no longer counts as showing.
    AdNetworkFullscreenAd* unit = _unit.get();
    _unit.reset();
    if (switchOff) gameObject()->SetActive(false);
    if (unit) unit->OnDismissed();
}

}  // namespace Vandrel::Extensions::Ads::Impl
