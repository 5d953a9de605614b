/*
 * Grows the grid in, judges the pattern after each tap and shrinks the grid away when it is right.
 * Taps arrive through the cells, which call Check while holding the lock; its result tells them
 * whether to release it.
 */
#include "game/Levels/Level073/Level073Minigame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level073/Level073Cell.h"

KH_REGISTER(Level073Minigame) {
    type.Field("activeSprite", &Level073Minigame::activeSprite);
    type.Field("disabledSprite", &Level073Minigame::disabledSprite);
    type.Field("cells", &Level073Minigame::cells);
    type.Field("_locked", &Level073Minigame::_locked);
    type.Method("Show", &Level073Minigame::Show);
}

void Level073Minigame::Show() {
    gameObject()->SetActive(true);
    engine::Transform* grid = transform();
    engine::KillTweens(grid);
    // Set to zero by hand so the growth starts from nothing, even if Show is called on a grid of
    // full size.
    grid->SetLocalScale({0, 0, 0});
    // The squares take taps once the grid has grown: a collider of no size is no collider.
    engine::Ref<Level073Minigame> self(this);
    engine::tween::Scale(grid, 1, SHOW_TIME).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (Level073Minigame* shown = self.get())
            for (const engine::Ref<Level073Cell>& ref : shown->cells)
                if (Level073Cell* cell = ref.get()) cell->TurnOn();
    });
}

bool Level073Minigame::Check() {
    for (const engine::Ref<Level073Cell>& ref : cells) {
        const Level073Cell* cell = ref.get();
        // Squares lit without being required fail as well as dark ones that are required. Missing
        // references are skipped and do not hold the pattern back.
        if (cell && !cell->Valid()) return false;
    }
    for (const engine::Ref<Level073Cell>& ref : cells)
        if (Level073Cell* cell = ref.get()) cell->TurnOff();
    Room::PlaySound("Success");
    Room::PlaySound("Wind");
    engine::GameObject* grid = gameObject();
    // A growth tween still on the grid would pull the scale against the shrink.
    engine::KillTweens(transform());
    engine::tween::Scale(transform(), 0, HIDE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([grid] {
            // The room opens only after the shrink, once the grid is out of the way.
            grid->SetActive(false);
            Room::Open();
        });
    return true;
}
