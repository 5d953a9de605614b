// Room 077: one piece of the torn picture. It belongs to a group (its parent) and knows its
// neighbours in the whole picture and on which side of each it lies. When its group is let go,
// a neighbour of another group lying on the right side and close enough joins the two groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/NamedEnum.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

class Level077Group;

class Level077Part : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level077Part, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 77;
    static constexpr float LINK_DISTANCE = 2.0f;  // farthest a neighbour may lie to join
    static constexpr float SIDE_WINDOW = 15.0f;   // degrees either side of a straight line

    // Where one piece lies relative to another: Left, Right, Top, Bottom, or Middle for none.
    enum class Position { Left = 0, Right = 1, Top = 2, Bottom = 3, Middle = 4 };

    // A neighbour in the whole picture, and where this piece lies relative to it.
    struct Link {
        Position position = Position::Middle;
        engine::Ref<Level077Part> part;
    };

    std::vector<Link> links;
    int32_t id = 0;  // this piece's entry in the controller's partsDelta
    engine::Ref<Level077Group> group;

    // Joins this piece's group with every neighbour's group that lies where it should.
    void FindLinks();
    // Moves into `targetGroup`: a child of it, keeping its place on screen.
    void SetGroup(Level077Group* targetGroup);
    // Where the element lies relative to the link piece, by the direction between them (±15°
    // windows around the four straight lines, else Middle).
    static Position GetPosition(engine::Vec3 elementPosition, engine::Vec3 linkPosition);
};

// Templates name the sides ("Left") or give their numbers.
namespace engine {
KH_NAMED_ENUM(::Level077Part::Position, "Left", "Right", "Top", "Bottom", "Middle")

template <>
struct FieldCodec<Level077Part::Link> {
    static void Read(const nlohmann::json& j, Level077Part::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level077Part::Link& v);
};
}  // namespace engine
