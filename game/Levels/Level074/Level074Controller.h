// Room 074: the dial over the door, three rings of slots around one hub, each slot marked for a
// red square or a green disc and holding one of them. A button under the dial turns its ring one
// slot clockwise: every figure moves on to the next slot, the last one round to the first. The
// rings are turned out of place before the first frame; with every figure on a mark of its own
// the dial shrinks away and the door opens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/NamedEnum.h"

class Level074Position;

class Level074Controller : public engine::Behaviour {
    KH_COMPONENT(Level074Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 74;
    static constexpr float TURN_TIME = 0.3f;   // the figures glide into their new slots
    static constexpr float HELP_DELAY = 0.5f;  // the walkthrough's next frame after a turn
    static constexpr float LEAVE_TIME = 1.0f;  // the solved dial shrinks away
    // The turns that put the rings out of place, in order.
    static constexpr int SCRAMBLE[] = {0, 1, 1, 2, 0, 1};

    enum class Type { RED = 0, GREEN = 1 };

    // One ring: its slots in ring order (clockwise from the top).
    struct Circle {
        std::vector<engine::Ref<Level074Position>> positions;
    };

    std::vector<Circle> circles;  // indexed by ring id
    bool locked = false;          // a turn is running (for good once solved)

    // Turns ring `id` one slot on. Fast: every figure at once in its new slot. Slow: the figures
    // glide over TURN_TIME, then the dial is checked. Nothing while another turn runs.
    void RotateCircle(int id, bool fast);
    // A ring's button: a slow turn of ring `id` and a flip, heard even when the turn is refused.
    void RotateCircle(int id);
    // Every slot of every ring holds the colour it is marked for.
    bool Solved() const;

protected:
    void Start() override;

private:
    void Check();
};

namespace engine {
KH_NAMED_ENUM(Level074Controller::Type, "RED", "GREEN")

template <>
struct FieldCodec<Level074Controller::Circle> {
    static void Read(const nlohmann::json& j, Level074Controller::Circle& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level074Controller::Circle& v);
};
}  // namespace engine
