// Canvas groups, touch hit testing of the interface, buttons with template bindings, and
// toggles whose value a handler may own.
#include "UiTestSupport.h"

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRaycaster.h"

using namespace uitest;

namespace {

// Takes touches over its area without drawing anything.
class TouchBlocker : public Graphic {
    KH_COMPONENT(TouchBlocker, Graphic)
public:
    // Keeps the blocker out of the draw list, while as a Graphic it still takes part in hit
    // testing.
    bool DrawsGeometry() const override { return false; }
};
KH_REGISTER(TouchBlocker) {}

// Writes down each call it receives, so a test can check which methods ran, in what order and with
// which argument.
class Journal : public Behaviour {
    KH_COMPONENT(Journal, Behaviour)
public:
    std::vector<std::string> lines;
    void Pause() { lines.push_back("Pause"); }
    void SetSound(bool on) { lines.push_back(on ? "SetSound(on)" : "SetSound(off)"); }
};
// Bindings in a template name their methods as text, and FindMethod finds them under the names
// given here.
KH_REGISTER(Journal) {
    type.Method("Pause", &Journal::Pause);
    type.Method("SetSound", &Journal::SetSound);
}

// References "@Path:Type" from a root, resolved at once.
class TestContext : public ReadContext {
public:
    explicit TestContext(GameObject* root) : _root(root) {}
    // Expects ref to begin with "@", which is cut off. "@GameManager:Journal" becomes the path
    // "GameManager" and the type "Journal". The setter is called at most once, before this
    // returns; otherwise an error is recorded for jsonPath.
    void ResolveReference(std::string_view ref, std::string_view jsonPath, RefTarget target,
                          std::function<void(Object*)> setter) override {
        std::string_view body = ref.substr(1);
        std::string_view typeName;
        // Without a colon the type name stays empty, which switches the search below from types to
        // methods.
        if (const auto colon = body.find(':'); colon != std::string_view::npos) {
            typeName = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        // An empty path, as in "@:Button", means the root itself.
        Transform* t = body.empty() ? _root->transform() : _root->transform()->Find(body);
        if (!t) return Error(jsonPath, "no object " + std::string(ref));
        for (const auto& c : t->gameObject()->components()) {
            // With no type given, the first component that has the target's method is taken, so
            // "@GameManager" with "SetSound" finds the Journal. If there is no method either,
            // nothing matches.
            const bool typeOk = typeName.empty()
                                    ? !target.method.empty() && c->type().FindMethod(target.method)
                                    : c->type().name == typeName;
            if (typeOk) return setter(c.get());
        }
        Error(jsonPath, "no component for " + std::string(ref));
    }
    std::shared_ptr<Asset> LoadAsset(std::string_view, const std::type_info&,
                                     std::string_view p) override {
        Error(p, "no assets here");
        return nullptr;
    }

private:
    GameObject* _root;
};

// Keeps the order of the hits, topmost first, so a test can compare the stacking as a list of
// names.
std::vector<std::string> HitNames(Scene& scene, Vec2 screen) {
    std::vector<std::string> names;
    for (const auto& h : RaycastUi(scene, screen)) names.push_back(h.gameObject->name);
    return names;
}

// The result points into the list, so the list must outlive it: callers keep it in a variable or
// finish with the result in the same expression. Null means the object is not drawn.
const UiDrawItem* Drawn(const std::vector<UiDrawItem>& list, const GameObject* o) {
    for (const auto& d : list)
        if (d.graphic->gameObject() == o) return &d;
    return nullptr;
}

}  // namespace

// One image sits below three nested groups, and each case checks the combined values in three
// places: the group queries, the draw list and the hit test.
TEST(CanvasGroup, NestedGroupsMultiplyAlphaAndCombineFlags) {
    UiScene ui;
    RectTransform* outer = ui.Add("Menu", ui.canvasRect);
    RectTransform* mid = ui.Add("Levels", outer);
    RectTransform* inner = ui.Add("Own", mid);
    Image* leaf = ui.AddImage("Button", inner);
    auto* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* g2 = mid->gameObject()->AddComponent<CanvasGroup>();
    auto* g3 = inner->gameObject()->AddComponent<CanvasGroup>();
    leaf->color = {1, 1, 1, 0.8f};
    struct Case {
        float a1, a2, a3;
        bool interactable2, blocks1, ignore3, enabled2;
        float alpha;
        bool interactable, blocks;
    };
    // Alphas multiply, so 0.5 * 0.5 * 0.5 is 0.125, and a flag holds if every group that counts
    // has it. A group that ignores its parents cuts off those above, leaving its own 0.7; a
    // disabled one drops out with its alpha and its flags, leaving 0.5 * 1.
    const Case cases[] = {
        {1, 1, 1, true, true, false, true, 1, true, true},
        {0.5f, 0.5f, 1, true, true, false, true, 0.25f, true, true},
        {0.5f, 0.5f, 0.5f, false, true, false, true, 0.125f, false, true},
        {1, 1, 1, true, false, false, true, 1, true, false},
        {0.5f, 0.2f, 0.7f, false, false, true, true, 0.7f, true, true},  // inner ignores parents
        {0.5f, 0.2f, 1, false, true, false, false, 0.5f, true, true},  // disabled group counts not
    };
    // Every setting that varies is written in each round, so no case inherits from the one before.
    for (const Case& c : cases) {
        g1->alpha = c.a1;
        g2->alpha = c.a2;
        g3->alpha = c.a3;
        g2->interactable = c.interactable2;
        g1->blocksRaycasts = c.blocks1;
        g3->ignoreParentGroups = c.ignore3;
        g2->SetEnabled(c.enabled2);
        const GameObject& o = *leaf->gameObject();
        EXPECT_NEAR(CanvasGroup::AlphaOf(o), c.alpha, 1e-5f);
        EXPECT_EQ(CanvasGroup::InteractableOf(o), c.interactable);
        EXPECT_EQ(CanvasGroup::BlocksRaycastsOf(o), c.blocks);
        const auto list = CollectUiDrawList(ui.scene);
        const UiDrawItem* d = Drawn(list, &o);
        ASSERT_NE(d, nullptr);
        // The image's own alpha of 0.8 comes on top: a group alpha of 0.25 draws at 0.2.
        EXPECT_NEAR(d->color.a, c.alpha * 0.8f, 1e-5f);
        // The image is the one graphic in this scene, so the number of hits is 1 or 0.
        EXPECT_EQ(HitNames(ui.scene, ui.ScreenOf(leaf->rectTransform())).size(),
                  c.blocks ? 1u : 0u);
    }
    // The last case left the innermost group listening to its parents, so the outer alpha still
    // reaches the image.
    g1->alpha = 0;  // faded out: not drawn, but still touched (a fade does not block)
    EXPECT_EQ(Drawn(CollectUiDrawList(ui.scene), leaf->gameObject()), nullptr);
    EXPECT_EQ(HitNames(ui.scene, ui.ScreenOf(leaf->rectTransform())).size(), 1u);
}

// Stacks images, a dialog and a second canvas over one point and takes them out of the hit list
// one way at a time: by group, by component, by object and by position.
TEST(UiRaycast, TopmostFirstRespectingGroupsStateAndCanvasOrder) {
    UiScene ui;
    Image* back = ui.AddImage("Back", ui.canvasRect, {.size = {600, 600}});
    Image* front = ui.AddImage("Front", ui.canvasRect, {.size = {100, 100}});
    RectTransform* dialog = ui.Add("Dialog", ui.canvasRect, {.size = {200, 200}});
    Image* panel = ui.AddImage("Panel", dialog, {.size = {200, 200}});
    Text* caption = ui.Add("Caption", panel->rectTransform())->gameObject()->AddComponent<Text>();
    caption->text = "Pause";
    const Vec2 centre = ui.ScreenOf(Vec3{0, 0, 0});
    // Later siblings lie above earlier ones and children above their parents, hence the caption
    // first and the oldest image last.
    EXPECT_EQ(HitNames(ui.scene, centre),
              (std::vector<std::string>{"Caption", "Panel", "Front", "Back"}));

    // A dialog sliding in lets touches through its group; the caption is no target.
    dialog->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    caption->raycastTarget = false;
    EXPECT_EQ(HitNames(ui.scene, centre), (std::vector<std::string>{"Front", "Back"}));
    front->SetEnabled(false);
    EXPECT_EQ(HitNames(ui.scene, centre), (std::vector<std::string>{"Back"}));
    back->gameObject()->SetActive(false);
    EXPECT_TRUE(HitNames(ui.scene, centre).empty());
    // Back is needed again below, while Front stays disabled to the end.
    back->gameObject()->SetActive(true);

    // Outside an element's rectangle it is not hit.
    const Vec2 aside = ui.ScreenOf(Vec3{2, 0, 0});  // 200 units right of the centre
    // Back is 600 wide and reaches 300 units from the centre; the dialog and its panel end at 100.
    EXPECT_EQ(HitNames(ui.scene, aside), (std::vector<std::string>{"Back"}));

    // An invisible blocker on a canvas sorted above: hit first, never drawn.
    GameObject* overlay = ui.scene.CreateObject("Overlay");
    overlay->AddComponent<RectTransform>();
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* blocker = ui.scene.CreateObject("Blocker", overlay->transform());
    auto* brt = blocker->AddComponent<RectTransform>();
    // Stretched anchors with no size delta make the blocker cover its whole canvas, so it lies
    // under the point wherever that is.
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    blocker->AddComponent<TouchBlocker>();
    EXPECT_EQ(HitNames(ui.scene, aside), (std::vector<std::string>{"Blocker", "Back"}));
    EXPECT_EQ(Drawn(CollectUiDrawList(ui.scene), blocker), nullptr);
    // The new order must count at the next raycast, with no rebuild in between.
    overlay->GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_EQ(HitNames(ui.scene, aside), (std::vector<std::string>{"Back", "Blocker"}));

    // Draw order is the reverse: the first canvas, then hierarchy order.
    const auto drawn = CollectUiDrawList(ui.scene);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front().graphic->gameObject()->name, "Back");
    // The caption is no touch target and its group lets touches through, but neither keeps it from
    // being drawn.
    EXPECT_EQ(drawn.back().graphic->gameObject()->name, "Caption");
}

// Fills onClick from JSON through the reflected field, then presses the button in its different
// states and reads the journal to see what was called.
TEST(Button, BindingsFromTheTemplateThenListenersWhenInteractable) {
    UiScene ui;
    // Placed below the canvas because the context looks up its paths from there.
    GameObject* manager = ui.scene.CreateObject("GameManager", ui.canvasRect->transform());
    auto* journal = manager->AddComponent<Journal>();
    Image* img = ui.AddImage("PauseButton", ui.canvasRect);
    auto* button = img->gameObject()->AddComponent<Button>();

    TestContext ctx(ui.canvasRect->gameObject());
    const auto* field = Button::StaticType().FindField("onClick");
    ASSERT_NE(field, nullptr);
    // The first binding names its component's type; the second leaves it out and is found by its
    // method, with false as the argument to pass.
    field->read(*button,
                nlohmann::json::parse(R"([{"target": "@GameManager:Journal", "method": "Pause"},
                                                   {"target": "@GameManager", "method": "SetSound", "arg": false}])"),
                ctx, "/components/1/onClick");
    // The message is evaluated only on failure, when there is a first error to show.
    ASSERT_TRUE(ctx.ok()) << ctx.errors().front();
    ASSERT_EQ(button->onClick.bindings.size(), 2u);
    int heard = 0;
    // Declared before the listener, which captures it by reference: the value arrives when
    // AddListener returns, and is read at the first press.
    UiEvent<>::ListenerId id = 0;
    id = button->onClick.AddListener([&] {
        ++heard;
        button->onClick.RemoveListener(id);  // safe while the event runs
        journal->lines.push_back("listener");
    });

    button->Press();
    // Bindings run in the order of the array, and listeners after them.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Pause", "SetSound(off)", "listener"}));
    button->Press();
    EXPECT_EQ(heard, 1);
    // Three lines from the first press and two from the second, as the listener has removed
    // itself.
    EXPECT_EQ(journal->lines.size(), 5u);

    // Not interactable, itself or through a group: no click, the disabled tint.
    button->interactable = false;
    button->Press();
    EXPECT_EQ(journal->lines.size(), 5u);
    EXPECT_EQ(Drawn(CollectUiDrawList(ui.scene), img->gameObject())->color, button->disabledColor);
    button->interactable = true;
    // The button itself is interactable again here, so the group on the canvas alone must stop the
    // press.
    ui.canvasRect->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    button->Press();
    EXPECT_EQ(journal->lines.size(), 5u);
    // Switched back on first, or the disabled tint would be expected in place of the pressed one.
    ui.canvasRect->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
    button->SetPressed(true);
    EXPECT_EQ(Drawn(CollectUiDrawList(ui.scene), img->gameObject())->color, button->pressedColor);

    TestContext bad(ui.canvasRect->gameObject());
    // This value is a bare object where the earlier one was an array, and its target lacks the
    // "@". The read must leave an error in the context, a fresh one so that nothing earlier can
    // count.
    field->read(*button, nlohmann::json::parse(R"({"target": "GameManager", "method": "Pause"})"),
                bad, "/onClick");
    EXPECT_FALSE(bad.ok());
}

// Takes one toggle through its click modes and compares three things after each step: the value,
// the reports to the listener and whether the mark is drawn.
TEST(Toggle, ClickModesLetAHandlerOwnTheValue) {
    UiScene ui;
    Image* bg = ui.AddImage("Cell", ui.canvasRect);
    Image* mark = ui.AddImage("Selection", bg->rectTransform());
    auto* toggle = bg->gameObject()->AddComponent<Toggle>();
    // The toggle shows its value through this graphic, which is drawn while the toggle is on.
    toggle->graphic = mark;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });

    // The toggle owns its value: a tap flips it and reports it.
    toggle->Press();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_NE(Drawn(CollectUiDrawList(ui.scene), mark->gameObject()), nullptr);  // mark shown

    // A handler owns it: the tap reports what it asks for, the handler decides.
    toggle->clickMode = ToggleClickMode::NotifyOnly;
    heard.clear();
    toggle->Press();
    // The toggle was on, so the tap asks for false, but the value waits for the handler.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    // Plays the part of the handler. The count of one report below shows that this setter stays
    // silent, which keeps a handler from calling itself.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Drawn(CollectUiDrawList(ui.scene), mark->gameObject()), nullptr);  // mark hidden

    // The slot's own tap handler does it all: the toggle only shows the value.
    toggle->clickMode = ToggleClickMode::Ignore;
    toggle->Press();
    EXPECT_FALSE(toggle->isOn());
    // The one report is still the one from the earlier tap.
    EXPECT_EQ(heard.size(), 1u);
    toggle->SetIsOn(true);  // a change in code is reported
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    toggle->SetIsOn(true);  // no change, no report
    EXPECT_EQ(heard.size(), 2u);

    toggle->clickMode = ToggleClickMode::Flip;
    // Flip would turn the toggle off; not being interactable must stop the press, so it stays on.
    toggle->interactable = false;
    toggle->Press();
    EXPECT_TRUE(toggle->isOn());
}

// Three toggles share a group, and the log notes each change as the toggle's index with "+" for on
// and "-" for off.
TEST(Toggle, GroupKeepsOneOn) {
    UiScene ui;
    GameObject* tabs = ui.Add("Tabs", ui.canvasRect)->gameObject();
    auto* group = tabs->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        Image* img = ui.AddImage("Tab", tabs->GetComponent<RectTransform>());
        Toggle* toggle = img->gameObject()->AddComponent<Toggle>();
        toggle->SetGroup(group);
        // The log is shared by reference, but i is copied, since the loop variable is gone by the
        // time the listener runs.
        toggle->onValueChanged.AddListener(
            [&log, i](bool v) { log.push_back(std::to_string(i) + (v ? "+" : "-")); });
        t.push_back(toggle);
    }
    // The first toggle is switched on during this tick, and silently, as the empty log shows.
    ui.scene.Tick(1.0f / 60);  // the group starts with the first on
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_TRUE(log.empty());
    t[2]->Press();
    // The toggle that gives way reports before the one that takes over.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(t[0]->isOn());
    t[2]->Press();  // the last one on stays on
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(log.size(), 2u);
    // From here on a press may leave the group with none on, which adds "2-" as the third log
    // entry.
    group->allowSwitchOff = true;
    t[2]->Press();
    EXPECT_FALSE(group->AnyTogglesOn());
    // The silent setter still keeps to the group's rule: switching on the first turns the second
    // off again, and neither adds to the log.
    t[1]->SetIsOnWithoutNotify(true);
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[0]}));
    EXPECT_EQ(log.size(), 3u);
}
