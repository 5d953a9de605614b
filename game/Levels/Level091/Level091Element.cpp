/*
 * A tap moves the index on to the next angle at once, and a tween then brings the part round to
 * it. When the turn ends, the panel is asked to check itself, and only then does the element take
 * taps again. The check reads the indices through Valid(), not the angles on screen.
 */
#include "game/Levels/Level091/Level091Element.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level091/Level091Field.h"

KH_REGISTER(Level091Element) {
    type.Field("_element", &Level091Element::_element);
    type.Field("_angles", &Level091Element::_angles);
    type.Field("_requiredAngle", &Level091Element::_requiredAngle);
    type.Field("_controller", &Level091Element::_controller);
    type.Field("_angle", &Level091Element::_angle);
    type.Field("_collider", &Level091Element::_collider);
    type.Field("_locked", &Level091Element::_locked);
}

void Level091Element::Start() {
    // The element stands at its start position whatever the template drew.
    engine::GameObject* part = _element.get();
    // An index outside the list, or an empty list, leaves the part as it was drawn.
    if (!part || _angle < 0 || _angle >= static_cast<int32_t>(_angles.size())) return;
    part->transform()->SetLocalEulerAngles({0, 0, _angles[static_cast<size_t>(_angle)]});
}

void Level091Element::Break() {
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
    engine::KillTweens(gameObject());
}

void Level091Element::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (_locked || _angles.empty()) return;
    engine::GameObject* part = Room::Required(*this, _element, "_element");
    if (!part) return;
    Room::PlaySound("Dig");
    _locked = true;
    // With four angles, index 3 goes to (3 + 1) % 4 = 0. Valid() answers for the new position from
    // here on, before the part gets there.
    _angle = (_angle + 1) % static_cast<int32_t>(_angles.size());

    engine::KillTweens(part, true);
    // The callback looks the element up again through a Ref, since it may be gone when the turn
    // ends.
    engine::Ref<Level091Element> self(this);
    engine::tween::LocalRotate(part->transform(), {0, 0, _angles[static_cast<size_t>(_angle)]},
                               TURN_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            Level091Element* element = self.get();
            if (!element) return;
            if (Level091Field* field = element->_controller.get()) field->Check();
            element->_locked = false;
        });
    if (Valid()) Room::AdvanceHelp(HELP_DELAY);
}
