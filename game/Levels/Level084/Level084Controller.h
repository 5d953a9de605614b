// Room 084: the one-stroke board, off to the left until the slate on the wall brings it in.
// A press on a start node starts a stroke; the finger draws it from node to node along the
// links, each link once per stroke. Every cube counts down the links of its own that the stroke
// travels. A link made into or out of a finish node while every cube reads zero solves the
// board: the ring lights, the board slides away to the right and the door opens. Lifting the
// finger before that wipes the stroke and puts every number back.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class GameObject;
class Template;
}  // namespace engine
class Level084Cube;
class Level084Line;
class Level084Node;

class Level084Controller : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
    KH_COMPONENT(Level084Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 84;
    static constexpr int LINES = 64;             // the pool: enough for a stroke of 63 links
    static constexpr float START_RADIUS = 0.3f;  // a press this close to a start node starts
    static constexpr float LINE_DEPTH = 0.005f;  // pieces lie just under the node studs
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float LEAVE_DELAY = 1.0f;
    static constexpr float LEAVE_TIME = 1.0f;
    static constexpr float LEAVE_X = 5.0f;

    std::shared_ptr<engine::Template> lineTemplate;   // one line piece
    engine::Ref<engine::GameObject> linesCacheGroup;  // idle pieces wait under it
    std::vector<engine::Ref<Level084Cube>> cubes;
    engine::Ref<engine::Collider2D> buttonCollider;  // the slate that brings the board
    engine::Ref<engine::GameObject> activeCircle;    // lit once solved

    // Brings the board in (bound to the slate in the template).
    void Show();
    // A finish link was made: with every cube at zero the board is solved.
    void Check();
    Level084Line* DequeueLine();
    void EnqueueLine(Level084Line* line);
    void ActivateNode(Level084Node* node);
    void OnLinked(const Level084Node* nodeLeft, const Level084Node* nodeRight);

    // The finger at a world point: down, moved, lifted.
    void Press(engine::Vec3 pointer);
    void Drag(engine::Vec3 pointer);
    void Release();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool Completed() const { return _completed; }
    Level084Node* CurrentNode() const { return _currentNode.get(); }
    size_t IdleLines() const { return _linesCache.size(); }
    size_t LinesOnBoard() const { return _usedLinesQueue.size(); }

protected:
    void Awake() override;

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData) const;

    std::deque<engine::Ref<Level084Line>> _linesCache;
    std::deque<engine::Ref<Level084Line>> _usedLinesQueue;
    std::vector<engine::Ref<Level084Node>> _nodesList;
    engine::Ref<Level084Node> _currentNode;
    bool _completed = false;
};
