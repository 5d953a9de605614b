/*
 * Retraces the whole laser puzzle from scratch on each Raycast: beams and tallies are cleared,
 * then the initial source fires, and the hits come back through ActivateReceiver and LightMirror
 * while that call is still recursing. Once it returns, the number of lit targets decides whether
 * Leave runs the closing sequence. Apart from the trace, _held lets one mirror be carried at a
 * time, and _solved refuses further takes.
 */
#include "game/Levels/Level094/Level094Controller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level094/Level094Mirror.h"
#include "game/Levels/Level094/Level094Receiver.h"
#include "game/Levels/Level094/Level094Source.h"

KH_REGISTER(Level094Controller) {
    type.Field("_sources", &Level094Controller::_sources);
    type.Field("_initialSource", &Level094Controller::_initialSource);
    type.Field("_receiversActivated", &Level094Controller::_receiversActivated);
    type.Field("_receiver00Renderer", &Level094Controller::_receiver00Renderer);
    type.Field("_receiver01Renderer", &Level094Controller::_receiver01Renderer);
    type.Field("_activatedSprite", &Level094Controller::_activatedSprite);
    type.Field("_solved", &Level094Controller::_solved);
}

void Level094Controller::Start() {
    Raycast();
}

// _solved and _held stay as they are, because a mirror calls this right after Take has made it the
// holder.
void Level094Controller::Reset() {
    for (const engine::Ref<Level094Source>& ref : _sources)
        if (Level094Source* source = ref.get()) source->Reset();
    _receiversActivated = 0;
    _litTargets.clear();
    _litMirrors.clear();
}

// The object itself is the key, so TARGETS is reached by two different objects and not by two hits
// on one.
void Level094Controller::ActivateReceiver(engine::GameObject* target) {
    if (std::find(_litTargets.begin(), _litTargets.end(), target) != _litTargets.end()) return;
    _litTargets.push_back(target);
    ++_receiversActivated;
}

bool Level094Controller::LightMirror(const Level094Receiver* mirror) {
    if (std::find(_litMirrors.begin(), _litMirrors.end(), mirror) != _litMirrors.end())
        return false;
    // Recorded before the caller fires the outlets, so a beam that comes back here within the same
    // recursion already gets false.
    _litMirrors.push_back(mirror);
    return true;
}

// The current holder may take itself again; a different mirror is refused until PutDown.
bool Level094Controller::Take(Level094Mirror* mirror) {
    if (_solved || (_held && _held.get() != mirror)) return false;
    _held = engine::Ref<Level094Mirror>(mirror);
    return true;
}

void Level094Controller::PutDown(Level094Mirror* mirror) {
    if (_held.get() == mirror) _held = {};
}

void Level094Controller::Raycast() {
    // Every trace starts from dark: beams of the last one that now meet nothing stay hidden.
    Reset();
    if (Level094Source* emitter = Room::Required(*this, _initialSource, "_initialSource"))
        emitter->UpdateRay();
    // The count is final here, since UpdateRay follows the whole chain before it returns.
    if (_receiversActivated >= TARGETS && !_solved) Leave();
}

void Level094Controller::Leave() {
    // Set before the delay and the slide, so Take refuses mirrors while the panel is leaving.
    _solved = true;
    for (engine::SpriteRenderer* target : {_receiver00Renderer.get(), _receiver01Renderer.get()})
        if (target && _activatedSprite) target->sprite = _activatedSprite;
    Room::PlaySound("Spell");
    engine::GameObject* panel = gameObject();
    engine::Sequence leave(scene());
    leave.AppendInterval(LEAVE_DELAY)
        .AppendCallback([] { Room::PlaySound("Wind"); })
        .Append(engine::tween::LocalMoveX(transform(), LEAVE_X, LEAVE_TIME)
                    .SetEase(engine::Ease::InBack))
        .AppendCallback([panel] {
            panel->SetActive(false);
            Room::PlaySound("Success");
            Room::Open();
        });
    leave.SetTarget(this);
}
