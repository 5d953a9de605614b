// Where a play script touches an object: the centre of its enabled collider (or, for an
// interface element, of its rectangle; or of its picture), else of the first such shape among
// its active children, else its position. The runner aims there, and the recorder checks that a
// touch written by path would land where the player's did.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

Vec3 ScriptTouchPoint(const GameObject& object);

}  // namespace engine
