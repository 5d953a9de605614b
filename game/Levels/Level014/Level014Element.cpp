/*
 * Registers the tile's link to its place, which Level014Node::SetElement rewrites.
 */
#include "game/Levels/Level014/Level014Element.h"

#include "game/Levels/Level014/Level014Node.h"

KH_REGISTER(Level014Element) {
    type.Field("node", &Level014Element::node);
}
