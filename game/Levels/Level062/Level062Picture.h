// Room 062: one picture on the wall. Tapped, it hands its id to the tune; when that was the
// right one it rings and a golden glow flashes over it, and only then may the next picture be
// tapped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class Level062Controller;

class Level062Picture : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level062Picture, engine::Behaviour)

public:
    static constexpr int ROOM = 62;
    static constexpr float GLOW_TIME = 0.2f;  // the glow's rise, and again its fall
    static constexpr float HELP_DELAY = 0.5f;

    int id = 0;
    engine::Ref<Level062Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Play();

    engine::Ref<engine::SpriteRenderer> renderer2d;  // the glow over the picture, clear at rest
};
