// The state behind a Sequence: tweens and callbacks placed on one timeline, played by the
// sequence's own playhead (with its loops and, optionally, an ease of its time). Internal.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Places a tween at `at` seconds (at the very front when `front`); false when refused.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween, bool front = false);
    void InsertCallback(double at, std::function<void()> callback, bool front = false);
    // Whether `tween` may join this sequence (logs why not); endless loops become one loop.
    bool Accept(const std::shared_ptr<TweenCore>& tween) const;
    // Moves everything later by `seconds`.
    void Shift(double seconds);
    // Whether tweens and callbacks may still be added (not yet started).
    bool Open(const char* operation) const;

    double lastInsert = 0;  // where the last Append/Insert placed its tween (Join uses it)

    void Kill() override;
    void Drop() override;
    void Release() override;

protected:
    void Startup() override {}
    void Render(double pos, int loopIndex) override;
    void LoopBegins(int loopIndex, bool forward) override;
    void JumpToEnd(int finalLoop) override;
    void ResetForReplay() override;
    void Rewind() override;

private:
    struct Item {
        double start = 0;
        double span = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        double lastTau = -1;  // where the tween was last put in this pass; -1: not reached
        bool fired = false;   // the callback ran in this pass
    };
    void Place(Item item, bool front);
    void RewindItems();
    bool IsAncestor(const TweenCore* t) const;

    std::vector<Item> _items;  // by start time; equal times keep the order they were added in
    double _lastInner = 0;     // sequence time last rendered
};

}  // namespace engine::detail
