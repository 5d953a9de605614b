// Which object gets which pointer event: press, release, tap, drag and drop up the ancestry,
// enter/exit, drag threshold, tap counts, several fingers.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "InputTestWorld.h"
#include "engine/input/ExecuteEvents.h"

using namespace engine;
using namespace input_test;
using V = std::vector<std::string>;

namespace {

// Parent P (0..100), its child C (10..50, on top), a separate object O (200..300).
struct Layout {
    InputWorld w;
    GameObject* parent;
    GameObject* child;
    GameObject* other;
    // The three strings are handler letters for P, C and O; an empty one gives an object that can
    // be hit but records nothing itself.
    Layout(const std::string& p, const std::string& c, const std::string& o) {
        parent = w.Box("P", {0, 0}, {100, 100}, nullptr, 0, p);
        // C lies wholly inside P, so a point on C hits both boxes, and order 1 against 0 puts C on
        // top.
        child = w.Box("C", {10, 10}, {50, 50}, parent, 1, c);
        other = w.Box("O", {200, 0}, {300, 100}, nullptr, 0, o);
        w.Frame();  // the module becomes active
        // Drops whatever the warm-up frame logged, so a test starts with an empty journal.
        TakeJournal();
    }
};

// (30,30) is inside both C and P, (80,80) inside P only, (250,50) inside O only, and (500,500)
// outside all three.
constexpr Vec2 AT_CHILD{30, 30};
constexpr Vec2 AT_PARENT{80, 80};
constexpr Vec2 AT_OTHER{250, 50};
constexpr Vec2 AT_NOTHING{500, 500};

struct RoutingCase {
    const char* what;
    const char *parent, *child, *other;  // handler letters (see AddHandlers)
    // Giving moveTo the same point as press means no move step at all.
    Vec2 press, moveTo, release;
    V expected;
};

// Lets gtest print the description of a failing case in place of raw bytes.
std::ostream& operator<<(std::ostream& o, const RoutingCase& c) {
    return o << c.what;
}

class Routing : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(Routing, PressMoveRelease) {
    const RoutingCase& c = GetParam();
    Layout l(c.parent, c.child, c.other);
    l.w.Press(c.press);
    // Without a move the finger lifts in the frame right after the press. The release point can
    // still differ, as in the case that presses on C and lifts over O: the release itself carries
    // the finger there.
    if (!(c.moveTo == c.press)) l.w.MoveTo(c.moveTo);
    l.w.Release(c.release);
    EXPECT_EQ(TakeJournal(), c.expected) << c.what;
}

// Expected lists are compared whole, so order and absence matter as much as presence. When C is
// dragged while P holds the press, P.Up comes between C.BeginDrag and C.Drag and no click follows.
// When C holds both, its Up and Click wait for the release and come before EndDrag. A drop also
// comes before EndDrag.
INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(
        RoutingCase{"press on a child without handlers goes to the parent", "DUC", "", "", AT_CHILD,
                    AT_CHILD, AT_CHILD, V{"P.Down", "P.Up", "P.Click(1)"}},
        RoutingCase{"the child's own down handler takes the press", "DUC", "DU", "", AT_CHILD,
                    AT_CHILD, AT_CHILD, V{"C.Down", "C.Up"}},
        RoutingCase{"no down handler: the nearest tap handler is the press target", "", "C", "",
                    AT_CHILD, AT_CHILD, AT_CHILD, V{"C.Click(1)"}},
        RoutingCase{"tap only when released over the same tap handler", "DUC", "", "", AT_CHILD,
                    AT_CHILD, AT_OTHER, V{"P.Down", "P.Up"}},
        RoutingCase{"release over another part of the same tap handler still taps", "DUC", "", "",
                    AT_CHILD, AT_CHILD, AT_PARENT, V{"P.Down", "P.Up", "P.Click(1)"}},
        RoutingCase{"pressed by the parent, the child's tap handler is not the press target", "DU",
                    "C", "", AT_CHILD, AT_CHILD, AT_CHILD, V{"P.Down", "P.Up"}},
        RoutingCase{"drop goes to the object under the release", "", "IBGN", "R", AT_CHILD,
                    AT_OTHER, AT_OTHER,
                    V{"C.InitDrag", "C.BeginDrag", "C.Drag", "O.Drop", "C.EndDrag"}},
        RoutingCase{"dragging another object ends the press: up, no tap", "DUC", "IBGN", "",
                    AT_CHILD, AT_OTHER, AT_CHILD,
                    V{"P.Down", "C.InitDrag", "C.BeginDrag", "P.Up", "C.Drag", "C.EndDrag"}},
        RoutingCase{"drag and release over the object that took both still taps it", "", "DUCBGN",
                    "", AT_CHILD, AT_PARENT, AT_CHILD,
                    V{"C.Down", "C.BeginDrag", "C.Drag", "C.Up", "C.Click(1)", "C.EndDrag"}},
        RoutingCase{"a press on nothing reaches nobody", "DUC", "DUC", "DUC", AT_NOTHING, AT_CHILD,
                    AT_CHILD, V{}}));

// The release is over C, which has no drop handler, so the drop climbs to its parent P.
TEST(PointerRouting, DropReachesTheAncestorOfTheReleaseObject) {
    Layout l("R", "", "IBGN");
    l.w.Press(AT_OTHER);
    l.w.MoveTo(AT_CHILD);
    l.w.Release(AT_CHILD);
    EXPECT_EQ(TakeJournal(), (V{"O.InitDrag", "O.BeginDrag", "O.Drag", "P.Drop", "O.EndDrag"}));
}

// Both enter and exit run from the child up to the parent. An ancestor shared by the old and new
// object gets neither: going from C to P logs only C.Exit. C and O share none, so both C and P are
// left before O is entered.
TEST(PointerRouting, EnterAndExitFollowTheAncestry) {
    Layout l("EX", "EX", "EX");
    l.w.Press(AT_CHILD);
    EXPECT_EQ(TakeJournal(), (V{"C.Enter", "P.Enter"}));
    l.w.MoveTo(AT_PARENT);  // leaves the child, stays in the parent
    EXPECT_EQ(TakeJournal(), (V{"C.Exit"}));
    l.w.MoveTo(AT_CHILD);
    EXPECT_EQ(TakeJournal(), (V{"C.Enter"}));
    l.w.MoveTo(AT_OTHER);
    EXPECT_EQ(TakeJournal(), (V{"C.Exit", "P.Exit", "O.Enter"}));
    l.w.MoveTo(AT_CHILD);
    EXPECT_EQ(TakeJournal(), (V{"O.Exit", "C.Enter", "P.Enter"}));
    l.w.Release(AT_CHILD);  // a lifted finger leaves everything it hovered, once each
    EXPECT_EQ(TakeJournal(), (V{"C.Exit", "P.Exit"}));
    l.w.Frame(3);
    EXPECT_EQ(TakeJournal(), V{});
}

TEST(PointerRouting, MouseHoversWithoutPressing) {
    Layout l("EX", "EX", "");
    // InputWorld turns touch on, so a mouse test has to switch it off first.
    l.w.input.SetTouchSupported(false);
    l.w.input.MouseMove(AT_CHILD);
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), (V{"C.Enter", "P.Enter"}));
    l.w.input.MouseMove(AT_NOTHING);
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), (V{"C.Exit", "P.Exit"}));
}

struct ThresholdCase {
    float travel;  // pixels from the press, in relation to the threshold
    bool begins;
};

std::ostream& operator<<(std::ostream& o, const ThresholdCase& c) {
    return o << "threshold " << (c.travel > 0 ? "+" : "") << c.travel << " px";
}

class DragThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// The travel is added to a threshold of 15: -1 moves the finger 14 pixels and must not begin a
// drag, +1 moves it 16 and must. Exactly 15 is not covered.
TEST_P(DragThreshold, BeginsOnlyPastTheThreshold) {
    Layout l("", "IBGN", "");
    l.w.events.pixelDragThreshold = 15;
    // Starting near C's left edge keeps the whole path on C: the furthest point is x = 12 + 16 =
    // 28, and C ends at 50.
    const Vec2 start{12, 20};
    l.w.Press(start);
    l.w.MoveTo({start.x + 15 + GetParam().travel, start.y});
    if (GetParam().begins)
        EXPECT_EQ(TakeJournal(), (V{"C.InitDrag", "C.BeginDrag", "C.Drag"}));
    else
        EXPECT_EQ(TakeJournal(), (V{"C.InitDrag"}));
}

INSTANTIATE_TEST_SUITE_P(Table, DragThreshold,
                         ::testing::Values(ThresholdCase{-1, false}, ThresholdCase{+1, true}));

// With a threshold of 5, x = 14 is 2 pixels from the press and sends nothing. x = 20 is 8 pixels
// away and sends BeginDrag and the first Drag in the same frame; x = 24 sends the second Drag.
TEST(PointerRouting, DragEventsComeInOrderAndStopAtRelease) {
    Layout l("", "IBGN", "");
    l.w.events.pixelDragThreshold = 5;
    l.w.Press({12, 12});
    l.w.MoveTo({14, 12});  // under the threshold: nothing yet
    l.w.MoveTo({20, 12});
    l.w.Frame();  // a still finger sends no drag
    l.w.MoveTo({24, 12});
    l.w.Release({24, 12});
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), (V{"C.InitDrag", "C.BeginDrag", "C.Drag", "C.Drag", "C.EndDrag"}));
}

// Two still frames after the press must not begin a drag, although a distance of 0 already equals
// the threshold. One pixel of movement is enough.
TEST(PointerRouting, ZeroThresholdStillNeedsMovement) {
    Layout l("", "IBGN", "");
    l.w.events.pixelDragThreshold = 0;
    l.w.Press(AT_CHILD);
    l.w.Frame(2);
    EXPECT_EQ(TakeJournal(), (V{"C.InitDrag"}));
    l.w.MoveTo({31, 30});
    EXPECT_EQ(TakeJournal(), (V{"C.BeginDrag", "C.Drag"}));
}

struct TapCountCase {
    bool mouse;
    float gap;  // seconds between the two presses
    float timeScale;
    // Tap count expected on the second click; the first is 1 in every case.
    int secondCount;
};

std::ostream& operator<<(std::ostream& o, const TapCountCase& c) {
    return o << (c.mouse ? "mouse" : "touch") << ", " << c.gap << " s apart, time scale "
             << c.timeScale;
}

class TapCount : public ::testing::TestWithParam<TapCountCase> {};

// Presses 0.25 s apart count as a double tap and presses 0.35 s apart do not, so the limit lies
// between the two. Cases with time scale 0 expect the same counts, which holds only if the gap is
// measured in unscaled time.
TEST_P(TapCount, SecondPressOnTheSameTarget) {
    const TapCountCase& c = GetParam();
    Layout l("", "C", "");
    l.w.scene.time().SetTimeScale(c.timeScale);
    l.w.input.SetTouchSupported(!c.mouse);
    // Each lambda runs exactly one frame; the frame arithmetic below relies on it.
    auto down = [&] {
        if (c.mouse)
            l.w.input.MouseButton(0, true);
        else
            l.w.input.TouchBegan(0, AT_CHILD);
        l.w.Frame();
    };
    auto up = [&] {
        if (c.mouse)
            l.w.input.MouseButton(0, false);
        else
            l.w.input.TouchEnded(0, AT_CHILD);
        l.w.Frame();
    };
    // A mouse button event has no position, so the pointer has to be over C before the first
    // press. A touch brings its own.
    if (c.mouse) {
        l.w.input.MouseMove(AT_CHILD);
        l.w.Frame();
    }
    // Rounded rather than cut, so a float product slightly under 21 for 0.35 s does not become 20.
    // 0.25 s gives 15 frames.
    const int frames = static_cast<int>(std::lround(c.gap * 60));
    down();
    up();
    // The first press and release use one frame each. For 15 frames, 13 idle ones put the second
    // press 15 frames after the first. A gap shorter than 2 frames cannot be expressed this way.
    l.w.Frame(frames - 2);
    down();  // exactly `frames` frames after the first press
    up();
    EXPECT_EQ(TakeJournal(), (V{"C.Click(1)", "C.Click(" + std::to_string(c.secondCount) + ")"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapCount,
    ::testing::Values(TapCountCase{false, 0.25f, 1, 2}, TapCountCase{false, 0.35f, 1, 1},
                      TapCountCase{true, 0.25f, 1, 2}, TapCountCase{true, 0.35f, 1, 1},
                      // a paused game still counts real time
                      TapCountCase{false, 0.35f, 0, 1}, TapCountCase{false, 0.25f, 0, 2}));

// The third press comes only 4 frames after the first, well within double-tap time, so it is the
// tap on O in between that sets P's count back to 1.
TEST(PointerRouting, TapCountRestartsOnAnotherTarget) {
    Layout l("C", "", "C");
    l.w.Press(AT_PARENT);
    l.w.Release(AT_PARENT);
    l.w.Press(AT_OTHER);
    l.w.Release(AT_OTHER);
    l.w.Press(AT_PARENT);
    l.w.Release(AT_PARENT);
    EXPECT_EQ(TakeJournal(), (V{"P.Click(1)", "O.Click(1)", "P.Click(1)"}));
}

TEST(PointerRouting, TwoFingersAtOnce) {
    Layout l("IBGN", "", "DUC");
    // Both touches are fed before a single frame, so the module has to handle two new fingers in
    // one pass and keep a separate press for each.
    l.w.input.TouchBegan(0, AT_PARENT);
    l.w.input.TouchBegan(1, AT_OTHER);
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), (V{"P.InitDrag", "O.Down"}));
    EXPECT_TRUE(l.w.events.IsPointerOverGameObject(0));
    EXPECT_TRUE(l.w.events.IsPointerOverGameObject(1));
    // Finger 2 never touched the screen, so asking about it must give false.
    EXPECT_FALSE(l.w.events.IsPointerOverGameObject(2));
    // Finger 0 goes from x = 80 to x = 40 at y = 80, which is below no part of C's 10..50 range,
    // so it stays over P alone.
    l.w.input.TouchMoved(0, {AT_PARENT.x - 40, AT_PARENT.y});  // drags P, finger 1 holds
    l.w.Frame();
    // Finger 1 lifts while finger 0 is still dragging: O gets its tap and P's drag goes on
    // undisturbed.
    l.w.input.TouchEnded(1, AT_OTHER);
    l.w.Frame();
    l.w.input.TouchEnded(0, {AT_PARENT.x - 40, AT_PARENT.y});
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), (V{"P.BeginDrag", "P.Drag", "O.Up", "O.Click(1)", "P.EndDrag"}));
    EXPECT_EQ(l.w.module->GetLastPointerEventData(0), nullptr);  // lifted fingers are forgotten
    EXPECT_EQ(l.w.module->GetLastPointerEventData(1), nullptr);
}

// The finger is still over P when the touch is canceled. P gets its Up, so it is not left pressed,
// but no click.
TEST(PointerRouting, CanceledTouchIsReleasedOverNothing) {
    Layout l("DUC", "", "");
    l.w.Press(AT_PARENT);
    l.w.input.TouchCanceled(0);
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), (V{"P.Down", "P.Up"}));
}

TEST(PointerRouting, DisabledHandlerIsPassedOver) {
    Layout l("DUC", "DU", "");
    // Only the down recorder is switched off; C stays active and is still the topmost hit, so the
    // search for a handler starts at C and climbs to P.
    l.child->GetComponent<RecDown>()->SetEnabled(false);
    l.w.Press(AT_CHILD);
    l.w.Release(AT_CHILD);
    // The parent took the press, so it alone gets up (the child's up handler is not asked).
    EXPECT_EQ(TakeJournal(), (V{"P.Down", "P.Up", "P.Click(1)"}));
}

}  // namespace

namespace {

// A module that refuses presses left of x = 150, the way a game filters touches.
class LeftBlockingModule : public StandaloneInputModule {
    KH_COMPONENT(LeftBlockingModule, StandaloneInputModule)
protected:
    // Only presses are filtered; calls with pressed false pass at any position. The border counts
    // as allowed: x = 150 is accepted.
    bool CanProcessEvent(Vec2 position, bool pressed) override {
        return !pressed || position.x >= 150;
    }
};
KH_REGISTER(LeftBlockingModule) {}

TEST(PointerFilter, RejectedPressNeverBecomesAPressAndHoldsBackLaterFingers) {
    Layout l("DUC", "", "DUC");
    // The standard module is switched off so that the filtering one alone handles input, and the
    // frame below lets it take over before any touch arrives.
    l.w.module->SetEnabled(false);
    l.w.systemObject->AddComponent<LeftBlockingModule>();
    l.w.Frame();
    l.w.input.TouchBegan(0, AT_PARENT);  // refused
    l.w.input.TouchBegan(1, AT_OTHER);   // not looked at in this frame
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), V{});
    l.w.Frame();  // the second finger is new to the module now: its press goes through
    EXPECT_EQ(TakeJournal(), (V{"O.Down"}));
    l.w.input.TouchEnded(0, AT_PARENT);  // not a press: passes, but nothing was pressed
    l.w.input.TouchEnded(1, AT_OTHER);
    l.w.Frame();
    EXPECT_EQ(TakeJournal(), (V{"O.Up", "O.Click(1)"}));
}

}  // namespace

// Moving from C to P begins the drag, which already gives P its Up. C is P's child and goes with
// it, so the later move and release must log nothing: no further Drag and no EndDrag.
TEST(PointerRouting, PressedObjectDestroyedBeforeTheRelease) {
    Layout l("DUC", "IBGN", "");
    l.w.Press(AT_CHILD);
    l.w.MoveTo(AT_PARENT);  // dragging the child
    l.w.scene.Destroy(l.parent);
    l.w.Frame();
    l.w.MoveTo(AT_CHILD);
    l.w.Release(AT_CHILD);
    EXPECT_EQ(TakeJournal(), (V{"P.Down", "C.InitDrag", "C.BeginDrag", "P.Up", "C.Drag"}));
}

// The exits are expected straight after SetEnabled, with no frame in between, so they have to be
// sent during the call itself. With the module off, the later release reaches nobody.
TEST(PointerRouting, SwitchingTheModuleOffLeavesWhatItHovered) {
    Layout l("EX", "EX", "");
    l.w.Press(AT_CHILD);
    // Discards the enter events of the press, leaving only what the switch-off causes.
    TakeJournal();
    l.w.module->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), (V{"C.Exit", "P.Exit"}));
    l.w.Release(AT_CHILD);
    EXPECT_EQ(TakeJournal(), V{});
}
