// Room 089: one sign button of the panel. A press shows its next sign (after the last the first
// again) and asks the panel whether every button is right.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

class Level089Field;

class Level089Cell : public Extra::Behaviours::CacheBehaviour, public engine::IPointerDownHandler {
    KH_COMPONENT(Level089Cell, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 89;

    engine::Ref<Level089Field> _field;
    int32_t _requiredIndex = 0;  // the sign this button must show
    int32_t _index = 0;          // the sign it shows now

    bool Valid() const { return _requiredIndex == _index; }
    // The panel is solved: the button takes no more presses.
    void TurnOff();
    void OnPointerDown(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void ShowIcon();
};
