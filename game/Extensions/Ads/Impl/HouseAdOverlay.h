// The full-screen house ad: a card over everything on its own top canvas, with a countdown and
// a close button that appears when the countdown ends. While it is up, its shade takes every
// touch, so nothing of the game underneath can be pressed. However it goes (closed, switched
// off, destroyed), the ad unit that presented it hears that it closed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Scene;
}

namespace Vandrel::Extensions::Ads::Impl {

class AdNetworkFullscreenAd;

class HouseAdOverlay : public engine::Behaviour {
    KH_COMPONENT(HouseAdOverlay, engine::Behaviour)

public:
    engine::Ref<engine::Image> card;               // shows the unit's card art
    engine::Ref<engine::GameObject> countdown;     // shown while the countdown runs
    engine::Ref<engine::Text> countdownText;       // whole seconds left
    engine::Ref<engine::Button> closeButton;       // hidden until the countdown ends
    engine::Ref<engine::GameObject> watchedLabel;  // a rewarded video's thanks, once earned

    // Switches the overlay on with the unit's card; false (nothing shown) when an ad is up
    // already.
    bool Present(AdNetworkFullscreenAd& unit, float countdownSeconds);
    // The close button: ends the ad once its countdown has run out; before that it does nothing.
    void Close();
    // Takes the overlay away at once if `unit` is on it (the unit is going away).
    void Dismiss(const AdNetworkFullscreenAd& unit);

    bool isShowing() const { return _showing; }
    bool countdownFinished() const { return _countdownFinished; }
    // Seconds until the close button appears (0 once it has).
    float remaining() const;

    // Whether a full-screen house ad is up anywhere in the scene: the game's touch filter lets
    // presses through to it whatever else it filters.
    static bool AnyShowing(const engine::Scene& scene);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void Finish(bool switchOff);
    double Now() const;

    engine::Ref<AdNetworkFullscreenAd> _unit;
    bool _rewarded = false;
    bool _showing = false;
    bool _countdownFinished = false;
    double _shownAt = 0;
    float _countdown = 0;
};

}  // namespace Vandrel::Extensions::Ads::Impl
