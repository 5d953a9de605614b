#include "game/Levels/Level100/Level100Center.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level100/Level100Controller.h"

KH_REGISTER(Level100Center) {
    type.Field("controller", &Level100Center::controller);
    type.Field("_rotation", &Level100Center::_rotation);
}

void Level100Center::Awake() {
    // The disc is drawn where its position says, whatever angle the template left it at.
    _rotation = ((_rotation % 4) + 4) % 4;
    transform()->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(_rotation)});
}

void Level100Center::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    const Level100Controller* board = Room::Required(*this, controller, "controller");
    if (_turning || !board || !board->enabled()) return;
    Room::PlaySound("Lever");
    _rotation = (_rotation + 1) % 4;
    _turning = true;
    // Always on anticlockwise: from three quarters on to a full turn, never back.
    const float angle = 90.0f * static_cast<float>(_rotation);
    engine::tween::LocalRotate(transform(), {0, 0, 90}, TURN_TIME,
                               engine::tween::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = engine::Ref<Level100Center>(this), angle] {
            Level100Center* center = self.get();
            if (!center) return;
            center->transform()->SetLocalEulerAngles({0, 0, angle});
            center->_turning = false;
        });
    Room::AdvanceHelp(HELP_DELAY);
}
