/*
 * Turns each building call into a start time in seconds and passes it to the SequenceCore behind
 * the handle, which checks and stores the item. Calls go through Editable first, so an empty,
 * killed or started sequence stays as it is, and they return the sequence either way to keep a
 * chain going. The core's lastInsert holds the start that Join uses; adding a callback leaves it
 * alone.
 */
#include "engine/tween/Sequence.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

Sequence::Sequence(Scene& scene)
    : Tween(scene.System<Tweens>().Add(std::make_shared<detail::SequenceCore>()).core()) {}

detail::SequenceCore* Sequence::Editable(const char* operation) const {
    // The cast is unchecked and rests on the constructor having put a SequenceCore behind this
    // handle.
    auto* c = static_cast<detail::SequenceCore*>(Live());
    return c && c->Open(operation) ? c : nullptr;
}

Sequence& Sequence::Append(Tween tween) {
    if (auto* s = Editable("Append")) {
        // Read before Insert grows the duration: a 0.5 s tween appended at 1.0 moves the end to
        // 1.5, while a following Join must start at 1.0.
        const double at = s->duration;
        if (s->Insert(at, tween.core())) s->lastInsert = at;
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (auto* s = Editable("Join")) s->Insert(s->lastInsert, tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    if (auto* s = Editable("Insert")) {
        const double at = atTime > 0 ? atTime : 0;
        if (s->Insert(at, tween.core())) s->lastInsert = at;
    }
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    auto* s = Editable("Prepend");
    // Checked before the shift, or a refused tween would leave a gap at the front. Accept also
    // cuts endless loops to one before Span is read.
    if (!s || !s->Accept(tween.core())) return *this;
    s->Shift(tween.core()->Span());
    s->Insert(0, tween.core(), true);
    s->lastInsert = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Editable("AppendInterval"); s && seconds > 0) {
        s->lastInsert = s->duration;
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    // Shift moves lastInsert along, so a later Join still lines up with the same tween.
    if (auto* s = Editable("PrependInterval")) s->Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = Editable("AppendCallback")) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto* s = Editable("InsertCallback")) s->InsertCallback(atTime, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    // Nothing is moved later; the front flag only puts it ahead of other items at 0, so the
    // callback prepended last runs first.
    if (auto* s = Editable("PrependCallback")) s->InsertCallback(0, std::move(callback), true);
    return *this;
}

}  // namespace engine
