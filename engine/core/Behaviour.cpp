/*
 * Turns changes of the enabled flag into lifecycle calls and hands routines to the scene's
 * scheduler, with the behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

KH_REGISTER(Behaviour) { type.Property<bool>("enabled", &Behaviour::enabled, &Behaviour::SetEnabled); }

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    GameObject* go = gameObject();
    // The new flag is already stored, so under an inactive object or during construction only the
    // value changes and no callback runs.
    if (!go || go->_constructing || _destroyed || !go->activeInHierarchy()) return;
    if (value) Lifecycle::Enable(*this);
    else Lifecycle::Disable(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    // The flag alone is not enough: this stays false until OnEnable has been called.
    return _enabled && _onEnableCalled && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || _destroyed) {
        Log::Warning("routine not started: object \"" +
                     (gameObject() ? gameObject()->transform()->path() : std::string("?")) +
                     "\" is inactive");
        return {};
    }
    return scene().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // A handle to a routine of another behaviour is ignored.
    if (handle && handle.state()->owner == this) scene().routines().Stop(handle.state());
}

void Behaviour::StopAllRoutines() {
    if (gameObject()) scene().routines().StopAllOwnedBy(this);
}

}  // namespace engine
