/*
 * Plays a list of items sorted by start time as one tween. Insert, InsertCallback and Shift build
 * the list; then Render turns the sequence's position into a playhead time within the loop, sends
 * each tween its local time and fires callbacks, while LoopBegins prepares the items at loop
 * borders. An item's lastTau is the local time last sent, or -1 once rewound, and fired keeps a
 * callback from running twice in a loop. Callbacks and inner tweens may kill the sequence midway,
 * so the playing loops test killed after such calls.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

SequenceCore::SequenceCore() : TweenCore(0) {
    ease = Ease::Linear;  // an eased timeline would distort every tween in it
}

bool SequenceCore::Open(const char* operation) const {
    if (killed) return false;
    if (started || advanced) {
        Log::Warning(std::string("Sequence::") + operation +
                     ": the sequence has already started; nothing was added");
        return false;
    }
    return true;
}

bool SequenceCore::IsAncestor(const TweenCore* t) const {
    // Starts at this sequence and climbs the parents, so putting an enclosing sequence into an
    // inner one is caught as well; such a cycle would make Render call itself without end.
    for (const TweenCore* s = this; s; s = s->parent)
        if (s == t) return true;
    return false;
}

bool SequenceCore::Accept(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween || tween->killed) return false;
    const char* problem = nullptr;
    if (IsAncestor(tween.get()))
        problem = "a sequence cannot contain itself";
    else if (tween->parent)
        problem = "the tween already plays inside a sequence";
    else if (tween->advanced || tween->started)
        problem = "the tween has already started";
    else if (tween->owner != owner)
        problem = "the tween belongs to another scene";
    if (problem) {
        Log::Warning(std::string("Sequence: ") + problem + "; it was not added");
        return false;
    }
    if (tween->loops < 0) {
        Log::WarningOnce(
            "Sequence: endless loops cannot play inside a sequence; one loop is played");
        // Changed on the tween itself, before Insert reads its span.
        tween->loops = 1;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween, bool front) {
    if (!Accept(tween)) return false;
    // A plain back pointer that owns nothing; it also marks the tween as taken, so a second
    // sequence refuses it. Release clears it.
    tween->parent = this;
    tween->paused = false;
    Item item;
    item.start = std::max(at, 0.0);
    item.span = tween->Span();
    item.tween = tween;
    // An item at 2.0 with a span of 0.5 stretches a 1.5 s sequence to 2.5; one that fits inside
    // leaves the length alone.
    duration = std::max(duration, static_cast<float>(item.start + item.span));
    Place(std::move(item), front);
    return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback, bool front) {
    if (!callback) return;
    Item item;
    item.start = std::max(at, 0.0);
    item.callback = std::move(callback);
    duration = std::max(duration, static_cast<float>(item.start));
    Place(std::move(item), front);
}

void SequenceCore::Place(Item item, bool front) {
    // Items with equal starts keep the order they were added in: with starts 0, 1, 1, 2 a new 1
    // goes just before the 2. The front case doesn't look at the start, so it keeps the list
    // sorted only for an item at 0.
    auto at = front ? _items.begin()
                    : std::upper_bound(_items.begin(), _items.end(), item.start,
                                       [](double t, const Item& i) { return t < i.start; });
    _items.insert(at, std::move(item));
}

void SequenceCore::Shift(double seconds) {
    if (seconds <= 0) return;
    for (Item& i : _items) i.start += seconds;
    lastInsert += seconds;
    duration += static_cast<float>(seconds);
}

void SequenceCore::Render(double p, int loopIndex) {
    const double d = duration;
    // An ease may leave 0..1, so the playhead is held inside the timeline; a sequence of no length
    // stays at 0.
    const double inner =
        d > 0 ? std::clamp(static_cast<double>(EasedFraction(p, loopIndex)) * d, 0.0, d) : 0.0;
    // Standing still counts as forward, so callbacks at 0 fire on the first render after a rewind,
    // when both times are 0.
    const bool forward = inner >= _lastInner;
    _lastInner = inner;
    if (forward) {
        for (size_t i = 0; i < _items.size(); ++i) {
            Item& it = _items[i];
            // The list is sorted, so nothing after this item has been reached either.
            if (it.start > inner + TIME_EPSILON) break;
            if (!it.tween) {
                if (!it.fired) {
                    it.fired = true;
                    it.callback();
                    if (killed || complete) return;
                }
                continue;
            }
            if (it.tween->killed) continue;
            // A long frame can't skip a tween: if the playhead jumps from 0.9 to 2.0 over one at
            // 1.0 with a span of 0.5, it is sent 0.5, its end. Later frames give 0.5 again and are
            // passed over below.
            const double tau = std::clamp(inner - it.start, 0.0, it.span);
            if (tau == it.lastTau) continue;
            it.lastTau = tau;
            it.tween->GotoLocal(tau);
            if (killed || complete) return;
        }
        return;
    }
    // Going back, the playhead meets the latest items first, so they are handled in reverse.
    for (size_t i = _items.size(); i-- > 0;) {
        Item& it = _items[i];
        if (!it.tween) {
            if (!it.fired && inner <= it.start + TIME_EPSILON) {
                it.fired = true;
                it.callback();
                if (killed || complete) return;
            }
            continue;
        }
        // A negative lastTau means there is nothing to take back.
        if (it.tween->killed || it.lastTau < 0) continue;
        if (inner + TIME_EPSILON < it.start) {
            it.lastTau = -1;  // the playhead went back before it
            it.tween->Rewind();
        } else {
            const double tau = std::clamp(inner - it.start, 0.0, it.span);
            if (tau == it.lastTau) continue;
            it.lastTau = tau;
            it.tween->GotoLocal(tau);
        }
        if (killed || complete) return;
    }
}

void SequenceCore::LoopBegins(int, bool forward) {
    // Cleared for Yoyo too, so a callback can run on the way there and again on the way back.
    for (Item& it : _items) it.fired = false;
    if (loopType == LoopType::Yoyo) return;  // the playhead turns round where it is
    if (loopType == LoopType::Incremental) {
        // Every loop plays the tweens again from wherever the last loop left their properties.
        for (Item& it : _items)
            if (it.tween) {
                it.tween->ResetForReplay();
                it.lastTau = -1;
            }
        _lastInner = 0;
        return;
    }
    // Restart: back to the start values.
    RewindItems();
    if (killed) return;
    if (!forward) {
        // Entering the previous loop from its end (a parent playing backwards): all played.
        for (Item& it : _items) {
            it.fired = true;
            if (!it.tween || it.tween->killed) continue;
            it.lastTau = it.span;
            it.tween->GotoLocal(it.span);
            if (killed) return;
        }
        // With the playhead at the end, the next Render at an earlier time takes the backward
        // branch.
        _lastInner = duration;
    }
}

void SequenceCore::RewindItems() {
    // Latest first, so where tweens share a property the earliest start value is left.
    for (size_t i = _items.size(); i-- > 0;) {
        Item& it = _items[i];
        it.fired = false;
        // Only tweens the playhead has entered are rewound.
        if (!it.tween || it.tween->killed || it.lastTau < 0) continue;
        it.lastTau = -1;
        it.tween->Rewind();
        if (killed) return;
    }
    _lastInner = 0;
}

void SequenceCore::Rewind() {
    passComplete = false;
    if (!started || killed) return;
    loop = 0;
    pos = 0;
    // A nested sequence hands the rewind on to its own items here, so tweens at every depth go
    // back.
    RewindItems();
}

void SequenceCore::JumpToEnd(int finalLoop) {
    // Plays through what is left, so every callback and inner completion still happens.
    MoveTo(finalLoop, duration);
}

// Unlike Rewind, this calls no Rewind on the items; it clears their progress so that they can be
// entered afresh.
void SequenceCore::ResetForReplay() {
    TweenCore::ResetForReplay();
    for (Item& it : _items) {
        it.fired = false;
        it.lastTau = -1;
        if (it.tween) it.tween->ResetForReplay();
    }
    _lastInner = 0;
}

void SequenceCore::Kill() {
    if (killed) return;
    // The inner tweens are dropped before the sequence itself is killed.
    for (Item& it : _items)
        if (it.tween) it.tween->Drop();
    TweenCore::Kill();
}

void SequenceCore::Drop() {
    for (Item& it : _items)
        if (it.tween) it.tween->Drop();
    TweenCore::Drop();
}

void SequenceCore::Release() {
    // The list is emptied first, so a call that comes back to this sequence while its tweens are
    // being released finds no items.
    auto items = std::move(_items);
    _items.clear();
    for (Item& it : items)
        if (it.tween) {
            // Someone else may still share the tween and keep it alive after this sequence, whose
            // address must not stay behind in it.
            it.tween->parent = nullptr;
            it.tween->Release();
        }
    TweenCore::Release();
}

}  // namespace engine::detail
