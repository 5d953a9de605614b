// Room 041: one wire piece of the switchboard grid. Its open sides come from its picture (a
// T-piece, a straight wire, a corner, a lamp socket, the fixed power feed, or a blank) turned as
// far as the template turns the piece; a tap turns it a quarter counter-clockwise, and once it
// has turned the board traces the current again. While it turns it takes no tap; the feed never
// turns. Where the current runs, the piece's wire glows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Level041Controller;

class Level041Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level041Cell, engine::Behaviour)

public:
    static constexpr int TOP = 0;
    static constexpr int RIGHT = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int LEFT = 3;
    static constexpr float TURN_TIME = 0.3f;
    static constexpr float HELP_DELAY = 0.4f;

    std::vector<int> sides = std::vector<int>(4, 0);       // 1: open, by TOP, RIGHT, BOTTOM, LEFT
    std::vector<int> sidesUsage = std::vector<int>(4, 0);  // 1: current came in there this check
    int rotation = 4;                                       // quarter turns, 1..4 (4 is upright)
    engine::Vec3 rotationVector{};                          // the turn's end angles
    bool canRotate = true;                                  // false for the power feed
    bool locked = false;                                    // turning
    engine::Ref<Level041Controller> controller;
    engine::Ref<engine::GameObject> contact;  // the lamp this piece lights, if any
    std::string tapSound;                     // not played: every turn plays "Pip"
    engine::Ref<engine::SpriteRenderer> renderer2d;  // the piece's picture; its own by default
    engine::Ref<engine::GameObject> litWire;  // the wire's glow, shown while current runs in it

    // Reads the open sides from the picture's name and turns them as the piece stands in the
    // template (its angle in quarter turns). Once; the board calls it before its first trace.
    void SetUp();
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Rotate();
    // Current came in through some side in the last trace.
    bool Carries() const;
    // Shows the glow as the last trace left the piece.
    void ShowCurrent();
    // A quarter turn counter-clockwise: the right side comes to the top.
    static std::vector<int> TurnSides(const std::vector<int>& sides);
    // The open sides of a picture, upright.
    static std::vector<int> SidesOf(const std::string& spriteName, bool& rotatable);

protected:
    void Start() override;

private:
    bool _setUp = false;
};
