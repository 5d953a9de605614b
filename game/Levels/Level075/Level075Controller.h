// Room 075: the board of digit rings over the door. Each ring is a closed cycle of cells, one
// digit in each; the ring's button turns its digits one cell back along the cycle. The board is
// scrambled by forward turns before its first frame, so the player undoes the scramble turn by
// turn. With every cell showing its digit the shadow fades, the board flies up and the room
// opens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}
class Level075Cell;

class Level075Controller : public engine::Behaviour {
    KH_COMPONENT(Level075Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 75;
    static constexpr float TURN_TIME = 0.3f;   // the digits glide into their new cells
    static constexpr float CHECK_WAIT = 0.4f;  // after a turn, before the board is looked at
    static constexpr float LEAVE_TIME = 1.5f;  // the solved board flies up, the shadow fades
    static constexpr float LEAVE_HEIGHT = 10;  // local height the board flies to
    static constexpr float LEAVE_OVERSHOOT = 0.6f;
    // The forward turns that scramble the board, in order; the buttons undo them in reverse.
    static constexpr int SCRAMBLE[] = {1, 0, 5, 2, 8, 6, 0};

    // One ring: its cells in cycle order.
    struct Circle {
        std::vector<engine::Ref<Level075Cell>> cells;
    };

    std::vector<Circle> circles;                 // indexed by ring id
    engine::Ref<engine::SpriteRenderer> shadow;  // under the board; fades as it leaves

    // A turn or its check is running (for good once solved): buttons do nothing.
    bool Blocked() const { return _blocked; }
    // Turns ring `id` one cell. Fast (the scramble): forward, every digit at once in its cell.
    // Slow (a button): backward, the digits glide over TURN_TIME and the board is checked.
    void RotateCircle(int id, bool fast);
    // Every cell of every ring shows the digit it needs.
    bool Solved() const;

protected:
    void Start() override;

private:
    void Check();
    void Leave();

    bool _blocked = false;
};

namespace engine {
template <>
struct FieldCodec<Level075Controller::Circle> {
    static void Read(const nlohmann::json& j, Level075Controller::Circle& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level075Controller::Circle& v);
};
}  // namespace engine
