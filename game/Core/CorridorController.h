// The corridor shown behind an opened door: tappable once the congratulation has finished, a tap
// walks into the next level; after the last level it plays the closing sequence instead and
// returns to the main menu.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class CorridorController : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(CorridorController, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> arrow;      // invites the player into the next level
    engine::Ref<engine::GameObject> braam;      // the final emblem, after the last level
    engine::Ref<engine::SpriteRenderer> bless;  // the radiance behind the emblem
    bool braamLocked = false;                   // the closing sequence has started
    engine::Ref<engine::Collider2D> _collider;  // the corridor's own tap area

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UnlockPortal();
    engine::Routine ClosingSequence();
    // Behind the opaque cover after the closing sequence (or a leaving in the middle of it):
    // the emblem and the radiance go back to how they were, and the sequence can play again.
    void OnLoadingScreenShown();

    // How the emblem and the radiance stood before any closing sequence moved them.
    struct Pose {
        engine::Vec3 position, rotation, scale;
        bool active = false;
    };
    Pose _emblemPose, _radiancePose;
    float _radianceAlpha = 0;
};
