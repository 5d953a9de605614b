// The event system around the routing: choosing the active module, selection, sending events
// up an ancestry, ordering of hits, and keyboard navigation.
#include <gtest/gtest.h>

#include "InputTestWorld.h"
#include "engine/core/Log.h"
#include "engine/input/ExecuteEvents.h"

using namespace engine;
using namespace input_test;
using V = std::vector<std::string>;

namespace {

// A module whose answers the test sets, writing its calls into the journal.
class ProbeModule : public BaseInputModule {
    KH_COMPONENT(ProbeModule, BaseInputModule)
public:
    bool supported = true;
    bool wants = false;
    void UpdateModule() override { Note("Update"); }
    bool IsModuleSupported() override { return supported; }
    // The test's flag only adds to the base class's conditions; it cannot make a module ask when
    // the base class says no.
    bool ShouldActivateModule() override {
        return BaseInputModule::ShouldActivateModule() && wants;
    }
    void ActivateModule() override { Note("Activate"); }
    void DeactivateModule() override { Note("Deactivate"); }
    void Process() override { Note("Process"); }

private:
    // The object's name in front tells the two modules apart in the shared journal.
    void Note(const char* what) { journal.push_back(gameObject()->name + "." + what); }
};
KH_REGISTER(ProbeModule) {}

// Two modules in a known order: A is created before B, and the tests rely on that wherever the
// first module wins. Entries made while adding them are dropped.
struct ModuleWorld {
    Scene scene;
    ProbeModule* a;
    ProbeModule* b;
    ModuleWorld() {
        a = scene.CreateObject("A")->AddComponent<ProbeModule>();
        b = scene.CreateObject("B")->AddComponent<ProbeModule>();
        journal.clear();
    }
};

TEST(EventSystemModules, ActivationOrder) {
    ModuleWorld w;
    w.scene.Tick(0.016f);  // nobody asks: the first supported module is taken
    // Both modules get Update in every Tick here, active or not; Process goes to the active one
    // alone, after the choice has been made.
    EXPECT_EQ(TakeJournal(), (V{"A.Update", "B.Update", "A.Activate", "A.Process"}));
    w.b->wants = true;  // B asks: A steps down, B takes over and processes in the same frame
    w.scene.Tick(0.016f);
    // The old module is let go before the new one starts, so the two are never active together.
    EXPECT_EQ(TakeJournal(),
              (V{"A.Update", "B.Update", "A.Deactivate", "B.Activate", "B.Process"}));
    w.b->wants = false;  // nobody asks: the active module stays
    w.scene.Tick(0.016f);
    EXPECT_EQ(TakeJournal(), (V{"A.Update", "B.Update", "B.Process"}));
    w.a->wants = w.b->wants = true;  // both ask: the first one wins
    w.scene.Tick(0.016f);
    EXPECT_EQ(TakeJournal(),
              (V{"A.Update", "B.Update", "B.Deactivate", "A.Activate", "A.Process"}));
    w.a->supported = false;  // wanting is not enough
    w.scene.Tick(0.016f);
    EXPECT_EQ(TakeJournal(),
              (V{"A.Update", "B.Update", "A.Deactivate", "B.Activate", "B.Process"}));
    w.b->SetEnabled(false);  // the active module switched off lets go at once
    // Arrives without a Tick, straight from SetEnabled.
    EXPECT_EQ(TakeJournal(), (V{"B.Deactivate"}));
    EXPECT_EQ(w.scene.System<EventSystem>().currentInputModule(), nullptr);
    w.scene.Tick(0.016f);  // A is unsupported and B is off: nothing is active
    EXPECT_EQ(TakeJournal(), (V{"A.Update"}));
}

TEST(EventSystemSelection, PressElsewhereClearsIt) {
    struct Case {
        Vec2 press;
        const char* expected;  // selected object after the press
        V events;
    };
    // The first press lands on S itself and keeps the selection without any event. The second hits
    // O, which takes clicks but cannot be selected, and the third hits nothing; both clear the
    // selection.
    for (const Case& c : {Case{{50, 50}, "S", V{}}, Case{{250, 50}, "none", V{"S.Deselect"}},
                          Case{{500, 500}, "none", V{"S.Deselect"}}}) {
        InputWorld w;
        GameObject* s = w.Box("S", {0, 0}, {100, 100}, nullptr, 0, "SC");
        w.Box("O", {200, 0}, {300, 100}, nullptr, 0, "C");
        w.Frame();
        w.events.SetSelectedGameObject(s);
        EXPECT_EQ(TakeJournal(), (V{"S.Select"}));
        w.Press(c.press);
        w.Release(c.press);
        // The boxes journal their clicks as well; those are taken out so that just the selection
        // events are compared.
        std::erase_if(journal, [](const std::string& e) { return e.find("Click") != e.npos; });
        EXPECT_EQ(TakeJournal(), c.events) << c.press.x;
        GameObject* now = w.events.currentSelectedGameObject();
        EXPECT_EQ(now ? now->name : "none", c.expected);
    }
}

// Selecting from inside a select handler would recurse; it is refused and logged.
class Reselector : public Behaviour, public ISelectHandler {
    KH_COMPONENT(Reselector, Behaviour)
public:
    // Runs while the SetSelectedGameObject call that selected this object is still in progress, so
    // this is a change inside a change.
    void OnSelect(BaseEventData& data) override {
        data.eventSystem().SetSelectedGameObject(nullptr);
    }
};
KH_REGISTER(Reselector) {}

TEST(EventSystemSelection, ChangeInsideAChangeIsRefused) {
    InputWorld w;
    GameObject* o = w.scene.CreateObject("R");
    o->AddComponent<Reselector>();
    std::vector<std::string> errors;
    auto old = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    w.events.SetSelectedGameObject(o);
    // Put back before the assertions, as the ASSERT may leave the function while the sink still
    // refers to errors.
    Log::SetSink(old);
    // The outer change stands; the refused inner one, which asked for no selection, has no effect.
    EXPECT_EQ(w.events.currentSelectedGameObject(), o);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SetSelectedGameObject"), std::string::npos);
}

TEST(ExecuteEventsTest, HierarchyAndHandlerLookup) {
    InputWorld w;
    GameObject* root = w.scene.CreateObject("Root");
    GameObject* mid = w.scene.CreateObject("Mid", root->transform());
    GameObject* leaf = w.scene.CreateObject("Leaf", mid->transform());
    AddHandlers(root, "C");
    AddHandlers(mid, "CC");  // two handlers on one object both run
    PointerEventData data(w.events);

    // The search climbs from the leaf and stops at the first object that handles the event. Mid
    // takes it, so Root is not called, and the return value names the object that did.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(leaf, data, ExecuteEvents::pointerClickHandler), mid);
    EXPECT_EQ(TakeJournal(), (V{"Mid.Click(0)", "Mid.Click(0)"}));
    // Only looks the handler up: the journal gets no entry from it.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(leaf), mid);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(leaf), nullptr);
    // Execute tries this one object and does not climb, so the leaf without handlers gives false.
    EXPECT_FALSE(ExecuteEvents::Execute(leaf, data, ExecuteEvents::pointerClickHandler));

    // Disabled handlers count as absent, so the lookup goes on past Mid to Root.
    for (auto* h : mid->GetComponents<RecClick>()) h->SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(leaf), root);
    mid->SetActive(false);  // an inactive object's handlers take nothing either
    // Enabled again, so that the inactive object is the one reason left for the refusal below.
    for (auto* h : mid->GetComponents<RecClick>()) h->SetEnabled(true);
    EXPECT_FALSE(ExecuteEvents::Execute(mid, data, ExecuteEvents::pointerClickHandler));
    // The leaf is inactive through Mid, yet the climb still passes both and reaches Root.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(leaf, data, ExecuteEvents::pointerClickHandler),
              root);
    EXPECT_EQ(TakeJournal(), (V{"Root.Click(0)"}));
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(nullptr, data, ExecuteEvents::pointerClickHandler),
              nullptr);
}

TEST(EventSystemRaycast, InterfaceFirstThenDrawingOrder) {
    InputWorld w;  // its box raycaster has priority 0
    // A second raycaster with a higher priority than the world's own, needed to test the first
    // sorting rule.
    auto* top = w.systemObject->AddComponent<BoxRaycaster>();
    top->priority = 10;
    // Builds a hit from the sorting values alone; all hits share one object, since the comparison
    // is not meant to depend on it.
    auto hit = [&](BaseRaycaster* m, int layer, int order, float distance, float index) {
        RaycastResult r;
        r.gameObject = w.systemObject;
        r.module = m;
        r.sortingLayer = layer;
        r.sortingOrder = order;
        r.distance = distance;
        r.index = index;
        return r;
    };
    struct Case {
        RaycastResult first, second;  // first must sort before second
    };
    // In each case the later criteria tie or favour the second hit, so only the rule under test
    // can put the first one ahead. In the layer case, for example, 2 beats 1 although the second
    // hit has the higher order, 9 against 0, and the smaller distance.
    for (const Case& c : {
             Case{hit(top, 0, 0, 5, 9), hit(w.raycaster, 9, 9, 0, 0)},           // priority wins
             Case{hit(w.raycaster, 2, 0, 5, 0), hit(w.raycaster, 1, 9, 0, 0)},   // layer
             Case{hit(w.raycaster, 0, 3, 5, 0), hit(w.raycaster, 0, 2, 0, 0)},   // order
             Case{hit(w.raycaster, 0, 0, -1, 5), hit(w.raycaster, 0, 0, 2, 0)},  // nearer z
             Case{hit(w.raycaster, 0, 0, 0, 1), hit(w.raycaster, 0, 0, 0, 2)},   // index
         }) {
        EXPECT_TRUE(EventSystem::RaycastComparer(c.first, c.second));
        // Sorting needs a strict order: a comparison that is true both ways round would break
        // std::sort.
        EXPECT_FALSE(EventSystem::RaycastComparer(c.second, c.first));
    }
}

TEST(EventSystemRaycast, TopmostBoxTakesThePress) {
    InputWorld w;
    // The boxes cover the same area and are created in the order 1, 5, 3, so neither creation
    // order nor its reverse gives the expected result.
    w.Box("Low", {0, 0}, {100, 100}, nullptr, 1, "C");
    w.Box("High", {0, 0}, {100, 100}, nullptr, 5, "C");
    w.Box("Mid", {0, 0}, {100, 100}, nullptr, 3, "C");
    w.Frame();
    PointerEventData data(w.events);
    data.position = {50, 50};
    std::vector<RaycastResult> hits;
    w.events.RaycastAll(data, hits);
    // Must stop here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(hits.size(), 3u);
    auto name = [](const RaycastResult& r) {
        const GameObject* g = r.gameObject.get();
        return g ? g->name : std::string("none");
    };
    EXPECT_EQ(name(hits[0]), "High");
    EXPECT_EQ(name(hits[2]), "Low");
    w.Press({50, 50});
    w.Release({50, 50});
    // The topmost box takes the click and nothing reaches the two below it.
    EXPECT_EQ(TakeJournal(), (V{"High.Click(1)"}));
}

TEST(Navigation, MoveRepeatsSubmitAndCancel) {
    InputWorld w;
    GameObject* s = w.scene.CreateObject("S");
    s->AddComponent<RecMove>();
    s->AddComponent<RecSubmit>();
    s->AddComponent<RecCancel>();
    w.events.SetFirstSelectedGameObject(s);
    w.Frame();  // activation selects the first-selected object
    EXPECT_EQ(w.events.currentSelectedGameObject(), s);

    w.input.Key(KeyCode::RightArrow, true);
    w.Frame();  // pressed: moves at once
    EXPECT_EQ(TakeJournal(), (V{"S.Move"}));
    // These frames end just short of the delay and the next two cross it, which leaves a little
    // room for rounding in the summed time.
    w.Frame(29);  // held: the first repeat waits for the 0.5 s delay
    EXPECT_EQ(TakeJournal(), V{});
    w.Frame(2);
    EXPECT_EQ(TakeJournal(), (V{"S.Move"}));
    w.Frame(7);  // then repeats every 0.1 s
    EXPECT_EQ(TakeJournal(), (V{"S.Move"}));
    w.input.Key(KeyCode::RightArrow, false);
    w.input.Key(KeyCode::Return, true);
    w.input.Key(KeyCode::Escape, true);
    // Two frames, but one entry for each key: submit and cancel are sent on the press and not
    // again while the key is held. The released arrow sends no further move.
    w.Frame(2);
    EXPECT_EQ(TakeJournal(), (V{"S.Submit", "S.Cancel"}));

    w.events.sendNavigationEvents = false;
    // Released first so that the Return below is a new press; a repeated down of a held key would
    // send nothing anyway and prove nothing about the flag.
    w.input.Key(KeyCode::Return, false);
    w.input.Key(KeyCode::LeftArrow, true);
    w.Frame(2);
    w.input.Key(KeyCode::Return, true);
    w.Frame(2);
    EXPECT_EQ(TakeJournal(), V{});
}

TEST(PointerModule, ToStringListsThePointers) {
    InputWorld w;
    w.Box("Target", {0, 0}, {100, 100}, nullptr, 0, "C");
    w.Frame();
    w.input.TouchBegan(3, {40, 40});
    // The touch is still queued until a frame runs; only then does the module have a pointer to
    // list.
    w.Frame();
    const std::string s = w.module->ToString();
    EXPECT_NE(s.find("StandaloneInputModule"), std::string::npos) << s;
    EXPECT_NE(s.find("pointer 3"), std::string::npos) << s;
    // The object under the pointer is listed by its path. Matching fragments leaves the rest of
    // the text free to change.
    EXPECT_NE(s.find("/Target"), std::string::npos) << s;
}

}  // namespace
