// Room 043: the grime over the television's screen. Dragged over with the rag (the item selected
// when the drag began), the grime comes off where the rag passes under the finger: the cover is
// a picture of its own whose pixels are wiped clear and re-uploaded as the finger moves. Once
// CLEAN_SHARE of it is gone the screen counts as clean: the rag is used up and the rest of the
// grime fades away. What was wiped stays wiped between drags.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class DynamicPixels;
class SpriteRenderer;
}  // namespace engine
class Cell;
class Entity;

class Level043Tv : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
    KH_COMPONENT(Level043Tv, engine::Behaviour)

public:
    static constexpr float CLEAN_SHARE = 0.9f;    // of the grime wiped off, the screen is clean
    static constexpr float BRUSH_RADIUS = 0.12f;  // world units around the finger the rag wipes
    static constexpr float FADE_TIME = 1;
    static constexpr float HELP_DELAY = 1;

    float cleaningProgress = 0;        // 0 at start, 1 clean: the wiped share over CLEAN_SHARE
    engine::Ref<Cell> selectedCell;    // the bar's selected slot when the drag began
    engine::Ref<Entity> targetEntity;  // the rag

    // The share of the grime wiped off so far, 0..1.
    float WipedShare() const;
    // Wipes along the finger's way from `from` to `to` (world points), as the rag does.
    void Wipe(engine::Vec3 from, engine::Vec3 to);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    bool Wiping() const;
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData) const;
    void Clean();

    std::shared_ptr<engine::DynamicPixels> _pixels;  // the grime as it is now
    int _grime = 0;                                  // pixels of grime at the start
    int _wiped = 0;                                  // ... wiped off since
    engine::Vec3 _last;                              // the finger at the last step
    bool _clean = false;
};
