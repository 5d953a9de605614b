// Room 079: the arrows around the head cell of the board, one for each way the next cell is still
// dark. Their taps are bound in the template to the board's ActivateLeft/Top/Right/Bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"
#include "game/Levels/Level079/Level079Cell.h"

namespace engine {
class GameObject;
}

class Level079Navigation : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level079Navigation, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 79;

    // An arrow to tap and the way it sends the head.
    struct Arrow {
        Level079Cell::Direction direction = Level079Cell::Direction::Left;
        engine::Ref<engine::GameObject> arrow;
    };

    std::vector<Arrow> arrows;
    int32_t _arrowsActivated = 0;  // how many arrows show

    // Shows the arrows of every way out of `cell` whose next cell is dark, and no other.
    void UpdateArrows(const Level079Cell& cell);
    // No arrow shows: the head cannot go on.
    bool Blocked() const { return _arrowsActivated == 0; }
};

namespace engine {
template <>
struct FieldCodec<Level079Navigation::Arrow> {
    static void Read(const nlohmann::json& j, Level079Navigation::Arrow& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level079Navigation::Arrow& v);
};
}  // namespace engine
