// A sign that a scroll view holds more than it shows: its hint (a chevron at the foot of the
// view) is shown while there is more below and goes once the end has been scrolled to.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

class ScrollHint : public engine::Behaviour {
    KH_COMPONENT(ScrollHint, engine::Behaviour)

public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> hint;

    // More lies below what the view shows.
    bool MoreBelow() const;

protected:
    void LateUpdate() override;
};
