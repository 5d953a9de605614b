// Room 084: a node of the path board. Its links lead straight to other nodes; while it is the
// head of the stroke, a line piece grows out of it toward the finger and snaps onto the link the
// finger points along (within 25 degrees), and reaching the far node makes the link: that node
// becomes the head and the link cannot be travelled again in this stroke, either way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Level084Controller;
class Level084Line;

class Level084Node : public engine::Behaviour {
    KH_COMPONENT(Level084Node, engine::Behaviour)

public:
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr float SNAP_ANGLE = 25;     // degrees either side of a link
    static constexpr float DEAD_ZONE = 0.1f;    // a finger this close shows only the stub
    static constexpr float LINE_ROOT = 0.045f;  // a piece starts this far behind the centre

    enum class Type : int32_t { Normal = 0, Initial = 1, Finish = 2 };

    struct Link {
        engine::Ref<Level084Node> node;  // the other end
        float angle = 0;     // toward `node`, counter-clockwise from +x, plus 180: 0..360
        float distance = 0;  // to `node`, in the board's plane
        bool used = false;   // travelled in this stroke, either way
    };

    engine::Ref<Level084Controller> controller;
    std::vector<Link> links;
    // The node's kind. Named so because "type" names the component itself in a template.
    Type nodeType = Type::Normal;

    void AppendLine();
    bool LineAppended() const { return _line.get() != nullptr; }
    Level084Line* CurrentLine() const { return _line.get(); }
    // The piece follows the finger at world point `pointerPosition`.
    void UpdateLineLength(engine::Vec3 pointerPosition);
    void MarkBackLinkAsUsed(const Level084Node* node);
    void Reset();
    // The direction from one point to another as links read it: atan2 in degrees, plus 180.
    static float AngleOf(engine::Vec3 from, engine::Vec3 to);
    // The signed difference from `from` to `to`, wrapped into -180..180.
    static float AngleDifference(float from, float to);

protected:
    void Awake() override;

private:
    engine::Ref<Level084Line> _line;
};

namespace engine {
template <>
struct FieldCodec<Level084Node::Link> {
    static void Read(const nlohmann::json& j, Level084Node::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level084Node::Link& v);
};
}  // namespace engine
