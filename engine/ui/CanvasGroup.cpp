/*
 * Works out the effective opacity and touch flags of an element by walking up its Transform chain
 * on each call, with nothing cached. The three static queries share one walker and differ only in
 * how they fold the values. With no enabled group on the way they return 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentQuery.h"

namespace engine {

KH_REGISTER(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Calls f on every enabled group from the element upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& element, F f) {
    for (const Transform* t = element.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            const CanvasGroup* g = ComponentAs<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            f(*g);
            // Only noted here, so the ignoring group itself and other groups on the same object
            // still count. A disabled group cannot stop the walk.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& element) {
    float a = 1;
    // An alpha of 0.5 inside a group of 0.5 gives 0.25.
    ForEachGroup(element, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& element) {
    bool on = true;
    ForEachGroup(element, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& element) {
    bool on = true;
    ForEachGroup(element, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
