// A timeline of tweens and callbacks that plays as one tween: it loops, pauses, is killed and
// completed as a whole, and its OnComplete runs when all of it has played.
//
//   Sequence s(scene());
//   s.Append(tween::LocalRotate(view, {0, 0, 15}, 0.2f))
//       .AppendInterval(0.2f)
//       .Append(tween::LocalMove(view, target, 0.5f).SetEase(Ease::Linear))
//       .AppendCallback([this] { Next(); });
//   s.SetLoops(-1);
//
// Tweens given to a sequence must be fresh (created this frame, not yet advanced) and then
// belong to it: their start values are read when the playhead first reaches them, and on a
// Restart loop they go back to them; their own OnComplete runs each time the sequence plays
// through them. Endless tweens play one loop inside a sequence. A sequence's time runs
// linearly unless SetEase says otherwise. Contents are fixed once it has started.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Scene;

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;  // empty: every call does nothing
    explicit Sequence(Scene& scene);

    // At the end of what is there so far.
    Sequence& Append(Tween tween);
    // At the same time as the tween (or interval) added last.
    Sequence& Join(Tween tween);
    // At `atTime` seconds from the start (the sequence grows to hold it).
    Sequence& Insert(float atTime, Tween tween);
    // At the start, moving everything else later.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // Runs when the playhead reaches the point (on every loop).
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);

private:
    detail::SequenceCore* Editable(const char* operation) const;
};

}  // namespace engine
