// Room 084: the rules of the stroke on the real board (nodes four by four, 0.9 apart, numbered
// from the bottom left row by row; start 0, finish 15) and on two altered boards, and the pieces
// the board is drawn with: the cubes' count and labels, the line's length, the snap angle.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/Levels/Level084/Level084Controller.h"
#include "game/Levels/Level084/Level084Cube.h"
#include "game/Levels/Level084/Level084Line.h"
#include "game/Levels/Level084/Level084Node.h"

using roomstest::RoomsWorld;

namespace {

// Room 084 shown and ready for a finger, driven straight through the board's press, drag and
// release with world points.
struct Room084Board {
    RoomsWorld w{RoomsWorld::PlayerAt(84)};
    Level084Controller* board = nullptr;

    // Must succeed before any other helper is used, since it finds the board they work on. The
    // world runs on for 1.2 after Show, before any finger input.
    bool Enter(const std::string& fixture = "") {
        if (!(fixture.empty() ? w.Enter(84) : w.EnterTestRoom(84, fixture))) return false;
        board = w.InRoom(84, "Panel")->GetComponent<Level084Controller>();
        board->Show();
        w.Run(1.2f);
        return true;
    }
    // Node names carry two digits, so 5 is looked up as Node05 and 15 as Node15.
    Level084Node* Node(int n) const {
        return w.InRoom(84, "Panel/Node" + std::string(n < 10 ? "0" : "") + std::to_string(n))
            ->GetComponent<Level084Node>();
    }
    Level084Cube* Cube(int s) const {
        return w.InRoom(84, "Panel/Cube" + std::to_string(s))->GetComponent<Level084Cube>();
    }
    engine::Vec3 At(int n) const { return Node(n)->transform()->position(); }
    // The finger slides from node to node in small steps, a little past each node as a finger
    // goes; the first node is where it is already.
    void Slide(std::initializer_list<int> path) {
        const std::vector<int> nodes(path);
        for (size_t i = 1; i < nodes.size(); ++i) {
            const engine::Vec3 from = At(nodes[i - 1]);
            const engine::Vec3 to = At(nodes[i]);
            // On a link 0.9 long a step is 0.045. The first two positions of a leg, 0.045 and 0.09
            // out, lie inside the dead zone, and the third, at 0.135, is the first to steer the
            // piece.
            const engine::Vec3 step = (to - from) * (1.0f / 20);
            // The 21st step ends 0.045 past the node. A link is made only when the finger is at
            // least its full distance away, so stopping at step 20 would leave that to rounding.
            for (int k = 1; k <= 21; ++k) board->Drag(from + step * static_cast<float>(k));
        }
    }
    // Does not release, so a test can look at the head and the cubes while the stroke is still
    // held.
    void Stroke(std::initializer_list<int> path) {
        board->Press(At(*path.begin()));
        Slide(path);
    }
    // The nine values come in cube order, Cube0 to Cube8, to compare with a whole expected list.
    std::vector<int> Values() const {
        std::vector<int> values;
        for (int s = 0; s < 9; ++s) values.push_back(Cube(s)->Value());
        return values;
    }
    // With no current node no comparison matches, and the result is -1.
    int Head() const {
        for (int n = 0; n < 16; ++n)
            if (board->CurrentNode() == Node(n)) return n;
        return -1;
    }
};

// The cubes' values before a stroke, row by row from the bottom left. A link along the rim lowers
// the one cube beside it, and an inner link lowers the cubes on both sides.
const std::vector<int> ROOM084_NUMBERS = {1, 3, 2, 1, 3, 4, 1, 2, 2};

}  // namespace

// Refused moves are checked twice over: the head must stay where it was and the cubes must not
// count the link again.
TEST(Room084, AStrokeTravelsEachLinkOnceEitherWayAndOnlyFromAStartNode) {
    struct Case {
        const char* name;
        std::initializer_list<int> path;  // pressed at the first node
        int head;                         // where the stroke ends up; -1: no stroke
        std::vector<int> values;          // the cubes then
    };
    // In the square 0, 1, 5, 4, 0 all four links touch cube 0, which falls from 1 to -3, while
    // link 1-5 also takes cube 1 from 3 to 2 and link 5-4 takes cube 3 from 1 to 0. The last path
    // makes five links and is refused the sixth, 1-2, which it has already travelled, so its head
    // stays at 1.
    const Case cases[] = {
        {"a press on another node starts nothing", {5, 6, 7}, -1, ROOM084_NUMBERS},
        {"along the bottom row", {0, 1, 2, 3}, 3, {0, 2, 1, 1, 3, 4, 1, 2, 2}},
        {"up the left side", {0, 4, 8, 12}, 12, {0, 3, 2, 0, 3, 4, 0, 2, 2}},
        {"back along the link just made is no way", {0, 1, 0}, 1, {0, 3, 2, 1, 3, 4, 1, 2, 2}},
        {"nor is a link travelled earlier, from its other end",
         {0, 1, 5, 4, 0, 1},
         0,
         {-3, 2, 2, 0, 3, 4, 1, 2, 2}},
        {"round a square back to the start, whose links are both used",
         {0, 1, 5, 4, 0, 4},
         0,
         {-3, 2, 2, 0, 3, 4, 1, 2, 2}},
        {"a node can be passed twice by different links",
         {0, 1, 2, 6, 5, 1, 2},
         1,
         {-1, -1, 1, 1, 2, 4, 1, 2, 2}},
    };
    // One room serves all the cases, so each release has to restore the cubes, the links and the
    // pieces, or the next case would start from a changed board.
    Room084Board room;
    ASSERT_TRUE(room.Enter());
    for (const Case& c : cases) {
        room.Stroke(c.path);
        EXPECT_EQ(room.Head(), c.head) << c.name;
        EXPECT_EQ(room.Values(), c.values) << c.name;
        room.board->Release();
        EXPECT_EQ(room.Values(), ROOM084_NUMBERS) << c.name << ": lifted";
        // Every piece must be back in the idle store; one lost per stroke would leave later
        // strokes short.
        EXPECT_EQ(room.board->IdleLines(), size_t{Level084Controller::LINES}) << c.name;
        EXPECT_EQ(room.board->LinesOnBoard(), 0u) << c.name;
        EXPECT_EQ(room.board->CurrentNode(), nullptr) << c.name;
    }
    // None of these paths reaches the finish node, so the board must still be unsolved.
    EXPECT_FALSE(room.board->Completed());
}

TEST(Room084, TheLineFollowsTheFingerOnlyAlongALinkAndSnapsOntoIt) {
    Room084Board room;
    ASSERT_TRUE(room.Enter());
    const engine::Vec3 start = room.At(0);
    room.board->Press(start);
    EXPECT_EQ(room.board->LinesOnBoard(), 1u) << "the start node's piece";
    // The pointer is kept through the whole test: node 0 goes on holding this piece after the
    // stroke has moved on to node 1.
    const Level084Line* line = room.Node(0)->CurrentLine();
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* name;
        engine::Vec3 offset;  // the finger from the start node
        float length;         // the piece then
        float rotation;       // about the view axis, 0..360
    };
    // The cases run in order on one piece, and those that match no link expect the length and
    // rotation left by the case before. The offset (0.5, 0.18) is 0.531 long and about 19.8
    // degrees off the link to node 1, within the 25 allowed; (0.4, 0.4) is 45 degrees from both
    // links, so nothing moves.
    const Case cases[] = {
        {"close to the node: the stub", {0.05f, 0.02f, 0}, 0.1f, 0},
        {"toward node 1 (right)", {0.5f, 0, 0}, 0.5f, 270},
        {"20 degrees off the link still snaps", {0.5f, 0.18f, 0}, 0.531f, 270},
        {"between the links: the piece stays", {0.4f, 0.4f, 0}, 0.531f, 270},
        {"toward node 4 (up)", {0, 0.6f, 0}, 0.6f, 0},
        {"away from every link: stays", {-0.5f, -0.3f, 0}, 0.6f, 0},
        {"near the node again: the stub, where it pointed", {0, 0.08f, 0}, 0.1f, 0},
    };
    for (const Case& c : cases) {
        room.board->Drag(start + c.offset);
        EXPECT_NEAR(line->Length(), c.length, 0.002f) << c.name;
        const float z = line->transform()->localEulerAngles().z;
        // The rotation may be read as a negative angle; adding two full turns first makes the
        // remainder positive, so -90 becomes 630 and then 270.
        EXPECT_NEAR(std::fmod(z + 720.0f, 360.0f), c.rotation, 0.01f) << c.name;
    }
    EXPECT_EQ(room.Head(), 0);
    // Made: the piece ends at the far node's centre and the far node grows the next one.
    room.board->Drag(start + engine::Vec3{0.92f, 0, 0});
    EXPECT_EQ(room.Head(), 1);
    // The link's 0.9 plus the root's 0.045, which still fits under the longest piece of 1.0.
    EXPECT_NEAR(line->Length(), 0.945f, 0.002f);
    EXPECT_NEAR(line->transform()->position().x, start.x - 0.045f, 0.002f);
    // The finished piece stays on the board beside the one that grows from the new head.
    EXPECT_EQ(room.board->LinesOnBoard(), 2u);
    room.board->Release();
}

TEST(Room084, TheRightStrokeSolvesTheBoardAndStaysDrawn) {
    Room084Board room;
    ASSERT_TRUE(room.Enter());
    // Stops one node short of the finish. By now only cube 8 is above zero, at 1, and the link
    // from 14 to 15 takes it to 0.
    room.Stroke({0, 1, 2, 6, 7, 11, 10, 6, 5, 9, 13, 14});
    EXPECT_FALSE(room.board->Completed());
    room.Slide({14, 15});
    EXPECT_TRUE(room.board->Completed());
    EXPECT_EQ(room.Values(), std::vector<int>(9, 0));
    room.board->Release();
    // The stroke makes 12 links and visits 13 nodes, counting node 6 twice, and each visit put out
    // a piece, the finish node included.
    EXPECT_EQ(room.board->LinesOnBoard(), 13u) << "the solved stroke is not wiped";
    EXPECT_EQ(room.Values(), std::vector<int>(9, 0));
    room.board->Press(room.At(0));
    EXPECT_EQ(room.board->LinesOnBoard(), 13u) << "a press after the win starts nothing";
    EXPECT_EQ(room.board->CurrentNode(), nullptr);
    // Time for the ending to play out; the door sound must come exactly once, although a release
    // and a press followed the win.
    room.w.Run(3);
    EXPECT_EQ(room.w.Plays("OpenDoor"), 1);
}

// The board is judged at a link that touches the finish node, whether it leads in or out, so a
// stroke may pass through the finish and be solved on leaving it.
TEST(Room084, AFinishLinkIsTestedOnTheWayInAndOnTheWayOut) {
    {
        Room084Board room;  // no cubes: the first link into the flag solves it
        ASSERT_TRUE(room.Enter("Level084/tests/fixtures/Level084NoCubes"));
        // With no cubes there is nothing to count down, yet the board stays unsolved until the
        // finish itself is reached.
        room.Stroke({0, 1, 2, 3, 7, 11});
        EXPECT_FALSE(room.board->Completed());
        room.Slide({11, 15});
        EXPECT_TRUE(room.board->Completed());
    }
    {
        Room084Board room;  // one cube of 2 on both flag links
        ASSERT_TRUE(room.Enter("Level084/tests/fixtures/Level084LeavingFinish"));
        // The path goes round node 11, which keeps the link from 15 to 11 unused for the second
        // half. The link from 14 to 15 lowers the cube from 2 to 1, and the one out to 11 lowers
        // it to 0.
        room.Stroke({0, 1, 2, 3, 7, 6, 10, 14, 15});
        EXPECT_FALSE(room.board->Completed()) << "in with the cube at 1: the stroke goes on";
        EXPECT_EQ(room.Head(), 15);
        room.Slide({15, 11});
        EXPECT_TRUE(room.board->Completed()) << "out again with the cube at 0";
    }
}

TEST(Room084, ACubeCountsEveryListingOfALinkAndReadsOkAtZeroAndXBelow) {
    engine::Scene scene;
    engine::GameObject* a = scene.CreateObject("A");
    engine::GameObject* b = scene.CreateObject("B");
    engine::GameObject* c = scene.CreateObject("C");
    auto* left = a->AddComponent<Level084Node>();
    auto* right = b->AddComponent<Level084Node>();
    auto* other = c->AddComponent<Level084Node>();
    engine::GameObject* object = scene.CreateObject("Cube");
    auto* label = object->AddComponent<engine::TextLabel>();
    auto* cube = object->AddComponent<Level084Cube>();
    // The pair of left and right is listed twice, once each way, so travelling between them counts
    // 2 in either direction; left and other are listed once and count 1.
    cube->links = {{left, right}, {right, left}, {left, other}};
    cube->defaultValue = 3;
    // Brings the default value into the cube before the first step; the same call after the steps
    // has to bring the label back to 3.
    cube->Reset();
    struct Case {
        const Level084Node* from;
        const Level084Node* to;
        int value;
        const char* text;
    };
    // The steps add up on one cube: an unlisted pair leaves 3, then 3 - 2 = 1, 1 - 1 = 0 and 0 - 2
    // = -2.
    for (const Case& step : {Case{right, other, 3, "3"}, Case{left, right, 1, "1"},
                             Case{other, left, 0, "OK"}, Case{right, left, -2, "X"}}) {
        cube->OnLinkActivated(step.from, step.to);
        EXPECT_EQ(cube->Value(), step.value);
        EXPECT_EQ(label->text, step.text);
    }
    cube->Reset();
    EXPECT_EQ(label->text, "3");
    EXPECT_FALSE(cube->Valid());
}

TEST(Room084, ALinePieceIsAStubAtLeastAndAWholeUnitAtMost) {
    engine::Scene scene;
    engine::GameObject* object = scene.CreateObject("Line");
    // The line finds its renderer in Awake, so the sprite is put on the object before the line is.
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->SetSize({0.14f, 0.5f});
    auto* line = object->AddComponent<Level084Line>();
    // Covers both limits exactly, values beyond them, and a negative length, which also ends as
    // the 0.1 stub.
    for (const auto& [asked, drawn] : std::initializer_list<std::pair<float, float>>{
             {0, 0.1f}, {0.05f, 0.1f}, {0.1f, 0.1f}, {0.4f, 0.4f}, {1, 1}, {1.6f, 1}, {-1, 0.1f}}) {
        line->SetLength(asked);
        // The height is read from the sprite itself and not through Length, so the test sees what
        // is drawn; the width must come through each call unchanged.
        EXPECT_FLOAT_EQ(sprite->size().y, drawn) << asked;
        EXPECT_FLOAT_EQ(sprite->size().x, 0.14f) << asked;
    }
}

TEST(Room084, AnglesAreComparedTheShortWayRound) {
    struct Case {
        float from, to, difference;
    };
    // The pairs crossing 0 need the wrap: 10 to 350 is 340, then -20. A half turn stays at +180,
    // since only differences beyond 180 are wrapped, and 90 to 450 is a whole turn and leaves 0.
    for (const Case& c :
         {Case{10, 30, 20}, Case{30, 10, -20}, Case{350, 10, 20}, Case{10, 350, -20},
          Case{0, 180, 180}, Case{90, 450, 0}, Case{359, 0, 1}}) {
        EXPECT_NEAR(Level084Node::AngleDifference(c.from, c.to), c.difference, 1e-3f)
            << c.from << " -> " << c.to;
    }
}
