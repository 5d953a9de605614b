// Room 066: one of the picture tiles on the cabinet. Each tap turns it to its next picture (after
// the last comes the first again) and asks the cabinet whether every tile now shows its own
// picture. The pictures differ in shape, not only in colour.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level066Controller;

class Level066PictureButton : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level066PictureButton, engine::Behaviour)

public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // the tile's pictures, in turn order
    std::shared_ptr<engine::Sprite> targetSprite;          // the picture that belongs here
    int _currentSpriteIndex = 0;                           // the picture shown (the start one)
    engine::Ref<engine::SpriteRenderer> _renderer;         // the tile's own picture
    engine::Ref<Level066Controller> controller;

    // The start picture of a tile with `count` pictures: an index outside the row starts at
    // the first one.
    static int StartIndex(int index, int count);
    // The picture after `index`: the first again after the last.
    static int NextIndex(int index, int count);

    // The tile shows the picture that belongs here (the same picture, not a look-alike).
    bool ShowsTarget() const;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Show();
};
