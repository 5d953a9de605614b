/*
 * Runs the one-stroke board: it turns pointer events into world points, starts a stroke at a start
 * node and hands the finger's moves to the stroke's current node. Line pieces come from a fixed
 * pool, pass from the idle queue to the used queue as they are drawn, and go back when the finger
 * lifts. OnLinked passes a travelled link to the cubes, and Check ends the room once they all
 * stand at zero. From then on _completed makes presses and drags do nothing and keeps the stroke
 * from being wiped.
 */
#include "game/Levels/Level084/Level084Controller.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level084/Level084Cube.h"
#include "game/Levels/Level084/Level084Line.h"
#include "game/Levels/Level084/Level084Node.h"

KH_REGISTER(Level084Controller) {
    type.Field("lineTemplate", &Level084Controller::lineTemplate);
    type.Field("linesCacheGroup", &Level084Controller::linesCacheGroup);
    type.Field("cubes", &Level084Controller::cubes);
    type.Field("buttonCollider", &Level084Controller::buttonCollider);
    type.Field("activeCircle", &Level084Controller::activeCircle);
    type.Field("_nodesList", &Level084Controller::_nodesList);
    type.Field("_currentNode", &Level084Controller::_currentNode);
    type.Field("_completed", &Level084Controller::_completed);
    type.Method("Show", &Level084Controller::Show);
}

void Level084Controller::Awake() {
    _linesCache.clear();
    _usedLinesQueue.clear();
    // Without the template or the group the pool stays empty, and DequeueLine then returns null
    // from the first call on.
    if (lineTemplate && Room::Required(*this, linesCacheGroup, "linesCacheGroup")) {
        auto& assets = scene().System<engine::Assets>();
        for (int i = 0; i < LINES; ++i) {
            engine::GameObject* piece =
                assets.Instantiate(*lineTemplate, linesCacheGroup->transform());
            if (!piece) break;
            // EnqueueLine returns early on a null line, so this hides the piece even if it carries
            // no Level084Line.
            piece->SetActive(false);
            EnqueueLine(piece->GetComponent<Level084Line>());
        }
    }
    _nodesList.clear();
    engine::Transform* board = transform();
    // Looks at direct children only; a node nested deeper would be neither pressed nor reset.
    for (int i = 0; i < board->childCount(); ++i)
        if (Level084Node* node = board->GetChild(i)->GetComponent<Level084Node>())
            _nodesList.emplace_back(node);
}

void Level084Controller::Show() {
    Room::PlaySound("Wind");
    if (engine::Collider2D* button = buttonCollider.get()) button->SetEnabled(false);
    gameObject()->SetActive(true);
    engine::tween::LocalMoveX(transform(), 0, SHOW_TIME).SetEase(engine::Ease::OutBack);
}

// Moves the oldest idle piece to the used queue, where Release will find it, and switches it on.
// Pieces that no longer exist are dropped on the way. The result is null when the pool has run
// out, so a caller must test it.
Level084Line* Level084Controller::DequeueLine() {
    while (!_linesCache.empty()) {
        Level084Line* line = _linesCache.front().get();
        _linesCache.pop_front();
        if (!line) continue;
        line->gameObject()->SetActive(true);
        _usedLinesQueue.emplace_back(line);
        return line;
    }
    return nullptr;  // a board that needs more than the pool draws no further
}

void Level084Controller::EnqueueLine(Level084Line* line) {
    if (!line) return;
    _linesCache.emplace_back(line);
    line->gameObject()->SetActive(false);
    if (engine::GameObject* group = linesCacheGroup.get())
        line->transform()->SetParent(group->transform(), false);
}

// The node becomes current before it appends its line, and from then on Drag goes to it.
void Level084Controller::ActivateNode(Level084Node* node) {
    if (!node) return;
    _currentNode = node;
    node->AppendLine();
}

void Level084Controller::OnLinked(const Level084Node* nodeLeft, const Level084Node* nodeRight) {
    for (const engine::Ref<Level084Cube>& ref : cubes)
        if (Level084Cube* cube = ref.get()) cube->OnLinkActivated(nodeLeft, nodeRight);
}

void Level084Controller::Check() {
    if (_completed) return;
    // A cube blocks the end on either side of zero: one travelled too often, at -1, counts no more
    // than one still at 1.
    for (const engine::Ref<Level084Cube>& ref : cubes)
        if (const Level084Cube* cube = ref.get(); cube && !cube->Valid()) return;
    // Set before the finger lifts, so that Release leaves the finished stroke in place while the
    // board slides away.
    _completed = true;
    Room::SetActive(activeCircle.get(), true);
    Room::AdvanceHelp();
    Room::PlaySound("Success");
    // The panel may be gone by the time the tween ends, so the callback holds a Ref and tests it;
    // the door opens either way.
    engine::Ref<engine::GameObject> panel(gameObject());
    engine::tween::LocalMoveX(transform(), LEAVE_X, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .SetDelay(LEAVE_DELAY)
        .OnStart([] { Room::PlaySound("Wind"); })
        .OnComplete([panel] {
            if (engine::GameObject* board = panel.get()) board->SetActive(false);
            Room::PlaySound("OpenDoors");
            Room::Open();
        });
}

void Level084Controller::Press(engine::Vec3 pointer) {
    if (_completed) return;
    for (const engine::Ref<Level084Node>& ref : _nodesList) {
        Level084Node* node = ref.get();
        if (!node || node->nodeType != Level084Node::Type::Initial) continue;
        const engine::Vec3 at = node->transform()->position();
        // Distance in x and y only, so depth plays no part. A press 0.2 off in both is about 0.28
        // away and starts a stroke; 0.3 and 0.1 off is about 0.32 and does not.
        if (std::hypot(at.x - pointer.x, at.y - pointer.y) > START_RADIUS) continue;
        ActivateNode(node);
        Room::PlaySound("Button");
    }
}

void Level084Controller::Drag(engine::Vec3 pointer) {
    if (_completed) return;
    if (Level084Node* head = _currentNode.get()) head->UpdateLineLength(pointer);
}

// Undoes the whole stroke: nodes are reset, pieces return to the pool and cubes get their numbers
// back. The current node is cleared even on a solved board, ahead of the _completed test, so no
// stroke keeps a head once the finger is up.
void Level084Controller::Release() {
    _currentNode = nullptr;
    if (_completed) return;
    for (const engine::Ref<Level084Node>& ref : _nodesList)
        if (Level084Node* node = ref.get()) node->Reset();
    // Emptying the used queue is what keeps the pool from shrinking; each piece still alive can
    // serve the next stroke.
    while (!_usedLinesQueue.empty()) {
        Level084Line* line = _usedLinesQueue.front().get();
        _usedLinesQueue.pop_front();
        EnqueueLine(line);
    }
    for (const engine::Ref<Level084Cube>& ref : cubes)
        if (Level084Cube* cube = ref.get()) cube->Reset();
}

engine::Vec3 Level084Controller::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {};
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
}

// The three handlers only convert and forward, so Press, Drag and Release can also be driven
// directly with world points.
void Level084Controller::OnPointerDown(engine::PointerEventData& eventData) {
    Press(WorldPoint(eventData));
}

void Level084Controller::OnDrag(engine::PointerEventData& eventData) {
    Drag(WorldPoint(eventData));
}

void Level084Controller::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}
