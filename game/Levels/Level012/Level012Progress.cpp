/*
 * Reports the controller's currentStringIndex as the number of lit notes, or 0 without a
 * controller.
 */
#include "game/Levels/Level012/Level012Progress.h"

#include "game/Levels/Level012/Level012Controller.h"

KH_REGISTER(Level012Progress) {
    type.Field("controller", &Level012Progress::controller);
}

int Level012Progress::LitCount() const {
    return controller ? controller->currentStringIndex : 0;
}
