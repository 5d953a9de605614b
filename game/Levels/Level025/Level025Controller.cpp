#include "game/Levels/Level025/Level025Controller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level025/Level025Ball.h"

KH_REGISTER(Level025Controller) {
    type.Field("balls", &Level025Controller::balls);
}

void Level025Controller::Check() {
    // A rail frame the template left without balls has nothing to solve.
    if (balls.empty()) return;
    const bool solved = std::all_of(balls.begin(), balls.end(),
                                    [](const auto& ball) { return ball && ball->Valid(); });
    if (!solved) return;
    for (const auto& ball : balls)
        for (auto* collider : ball->GetComponents<engine::Collider2D>())
            collider->SetEnabled(false);
    // The rails stand in front of the doorway: they go with the door, so the corridor is clear.
    for (auto* picture : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        engine::tween::Fade(picture, 0, FADE_TIME);
    Room::Open();
}
