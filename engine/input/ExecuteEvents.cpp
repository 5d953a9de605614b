/*
 * Decides whether a component may receive an event and logs handlers that threw, for the dispatch
 * templates.
 */
#include "engine/input/ExecuteEvents.h"

#include "engine/core/Log.h"

namespace engine::ExecuteEvents::detail {

bool ShouldSendToComponent(const Component& c) {
    // A behaviour answers for itself; a component without an object receives nothing.
    if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject() && c.gameObject()->activeInHierarchy();
}

void ReportHandlerFailure(const Component& c, const char* what) {
    Log::Error(std::string("event handler ") + c.type().name + " on \"" +
               (c.gameObject() ? c.gameObject()->transform()->path() : std::string("?")) +
               "\" failed: " + what);
}

}  // namespace engine::ExecuteEvents::detail
