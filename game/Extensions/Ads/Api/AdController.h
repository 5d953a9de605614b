// The game's one way to advertising: passes requests to an adapter, holds interstitials back to
// every third request (the first of a run is shown; a rewarded video restarts the count), and
// lets a routine wait until a full-screen ad has gone.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/Extensions/Ads/Api/AdType.h"
#include "game/Extensions/Ads/Api/IAdAdapter.h"

namespace Vandrel::Extensions::Ads::Api {

class AdController {
public:
    // A full-screen ad came on screen / went away. Each starts with one do-nothing handler.
    static engine::Event<> OnFullscreenAdShown;
    static engine::Event<> OnFullscreenAdHidden;
    // Back to the start-up state: the notifications outlive any scene (sessions, tests).
    static void ResetNotifications();

    // Over an adapter the caller keeps (the scene's adapter component). If the adapter is a
    // scene object that gets destroyed, every request afterwards does nothing and yields false.
    explicit AdController(IAdAdapter* adapter);
    AdController(const AdController&) = delete;
    AdController& operator=(const AdController&) = delete;

    // A facade over a new adapter of type T that it owns.
    template <class T, class... Args>
    static std::unique_ptr<AdController> Create(Args&&... args) {
        auto adapter = std::make_unique<T>(std::forward<Args>(args)...);
        auto controller = std::make_unique<AdController>(adapter.get());
        controller->_owned = std::move(adapter);
        return controller;
    }

    bool Show(AdType type);
    bool Hide(AdType type);
    bool CanShow(AdType type);
    // Shows a ready ad (subject to the cap) and waits while it is on screen, then 0.5 s more.
    // Ends at once when nothing is ready or the cap holds the ad back. There is no time-out:
    // the adapter's visible state is what releases the caller.
    engine::Routine ShowAndWaitForClose(AdType type);

    IAdAdapter* adapter() const;
    int adShowRequests() const { return _adShowRequests; }

private:
    bool Visible(AdType type);

    int _adShowRequests = 999;  // so the first interstitial request of a run passes the cap
    IAdAdapter* _adapter = nullptr;
    bool _adapterIsSceneObject = false;
    std::weak_ptr<engine::LifeToken> _adapterLife;
    std::unique_ptr<IAdAdapter> _owned;
};

}  // namespace Vandrel::Extensions::Ads::Api
