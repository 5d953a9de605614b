// Lifecycle order of behaviours across creation, activation, enabling and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Shared by all probes and kept between tests, so a test drops the entries left by its own setup
// before it compares.
std::vector<std::string> journal;

// Journals each callback as "label.Callback". Where a callback has a hook, the entry is written
// first, so whatever the hook causes is listed after it.
class Probe : public Behaviour {
    KH_COMPONENT(Probe, Behaviour)
public:
    // Read at the moment a callback runs. On an active object Awake and OnEnable run inside
    // AddComponent, before the caller can set another label, so they are journaled under "p".
    std::string label = "p";
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;

protected:
    void Awake() override {
        journal.push_back(label + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override {
        journal.push_back(label + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        journal.push_back(label + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override {
        journal.push_back(label + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};
KH_REGISTER(Probe) { type.Field("label", &Probe::label); }

// Clears the journal first, so afterwards it holds just what this AddComponent caused. On an
// active object that is "p.Awake" and "p.OnEnable", whatever label is passed, because the label is
// set last; tests then call Take() to drop them. On an inactive object Awake comes later and
// already uses the new label.
Probe* AddProbe(GameObject* o, std::string label) {
    journal.clear();
    auto* p = o->AddComponent<Probe>();
    p->label = std::move(label);
    return p;
}

// Hands over the entries and starts afresh. The explicit clear matters because a moved-from vector
// is valid but its contents are unspecified.
std::vector<std::string> Take() {
    auto j = std::move(journal);
    journal.clear();
    return j;
}
using V = std::vector<std::string>;
}  // namespace

TEST(Lifecycle, AddStartUpdateDestroyInOrder) {
    Scene scene;
    GameObject* o = scene.CreateObject("A");
    journal.clear();
    auto* p = o->AddComponent<Probe>();  // label "p": Awake and OnEnable at once
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
    scene.Tick(0.016f);
    EXPECT_EQ(Take(), (V{"p.Start", "p.Update", "p.LateUpdate"}));
    scene.Tick(0.016f);
    EXPECT_EQ(Take(), (V{"p.Update", "p.LateUpdate"}));
    // Only requests the destruction: the object lives on until the end of the next Tick, so p can
    // still be used to make the Ref below.
    scene.Destroy(o);
    EXPECT_TRUE(p != nullptr);
    Ref<Probe> ref(p);
    scene.Tick(0.016f);  // still updated in the frame it is destroyed in
    EXPECT_EQ(Take(), (V{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    // The Ref notices that its target is gone, which the plain pointer p cannot do.
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Lifecycle, ActivationCascadesThroughTheHierarchy) {
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", parent->transform());
    parent->SetActive(false);
    AddProbe(child, "c");  // inactive: nothing until activated
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Awake was put off until the activation, after AddProbe had set the label, so the entries
    // read "c" and not "p".
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    child->SetActive(false);
    parent->SetActive(false);  // child already inactive: nothing more
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    // The child's own flag is still off, so the parent's activation stops there and journals
    // nothing.
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    // Awake ran at the first activation and is not repeated; later ones bring OnEnable alone.
    EXPECT_EQ(Take(), (V{"c.OnEnable"}));
}

TEST(Lifecycle, StartOnceBeforeFirstUpdateOfAnEnabledBehaviour) {
    Scene scene;
    GameObject* o = scene.CreateObject("A");
    auto* p = AddProbe(o, "p");
    // Switched off before the first Tick, so Awake has run but Start is still owed.
    p->SetEnabled(false);
    Take();
    scene.Tick(0.016f);
    EXPECT_TRUE(Take().empty());  // disabled: no Start, no Update
    p->SetEnabled(true);
    scene.Tick(0.016f);
    EXPECT_EQ(Take(), (V{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    p->SetEnabled(false);
    p->SetEnabled(true);
    scene.Tick(0.016f);
    // Both toggles are journaled at once, outside the Tick. Start does not come back, since it ran
    // in the frame before.
    EXPECT_EQ(Take(), (V{"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, ObjectsCreatedOrDestroyedDuringAFrameAreSafe) {
    Scene scene;
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B");
    auto* pa = AddProbe(a, "a");
    AddProbe(b, "b");
    Ref<GameObject> spawned;
    pa->onUpdate = [&](Probe& self) {
        self.scene().Destroy(b);  // destroyed later in this frame, after its own Update
        if (!spawned) {
            spawned = self.scene().CreateObject("Spawned");
            // Inactive while the probe is added, so the label is in place before Awake; switching
            // it on then journals "s.Awake" and "s.OnEnable" in the middle of a's Update.
            spawned->SetActive(false);
            spawned->AddComponent<Probe>()->label = "s";
            spawned->SetActive(true);
        }
    };
    Take();
    scene.Tick(0.016f);
    // All Starts come before the first Update, and all Updates before the first LateUpdate. The
    // spawned probe wakes at once but gets no Start, Update or LateUpdate in this frame, while b,
    // already marked for destruction, still gets its Update and LateUpdate before it goes.
    EXPECT_EQ(Take(), (V{"a.Start", "b.Start", "a.Update", "s.Awake", "s.OnEnable", "b.Update",
                         "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    // The hook still holds b, which the last Tick destroyed, so it must not run again.
    pa->onUpdate = nullptr;
    scene.Tick(0.016f);
    // The spawned probe now joins the normal passes: its Start precedes even a's Update, though
    // its own Update comes after.
    EXPECT_EQ(Take(), (V{"s.Start", "a.Update", "s.Update", "a.LateUpdate", "s.LateUpdate"}));
    EXPECT_EQ(scene.Find("B", true), nullptr);
}

TEST(Lifecycle, DestroyingAParentDestroysItsSubtreeAndDestroyCanChain) {
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    GameObject* kid = scene.CreateObject("Kid", root->transform());
    GameObject* other = scene.CreateObject("Other");
    auto* pr = AddProbe(root, "r");
    AddProbe(kid, "k");
    AddProbe(other, "o");
    // Asks for another destruction while one is being carried out; the same flush must pick it up.
    pr->onDestroy = [&](Probe& self) { self.scene().Destroy(other); };
    Take();
    scene.Destroy(root);
    // Carries out the pending destructions without a frame, so no Start or Update gets into the
    // journal.
    scene.FlushDestroys();
    // The whole subtree is disabled, parent first, before the first OnDestroy in it. The chained
    // object follows with its own pair once that subtree is done.
    EXPECT_EQ(Take(), (V{"r.OnDisable", "k.OnDisable", "r.OnDestroy", "k.OnDestroy",
                         "o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Lifecycle, ConstructionDefersAwakeUntilTheTreeIsComplete) {
    Scene scene;
    // Objects made this way hold back Awake and OnEnable even though they are active, until
    // FinishConstruction is called on the root. That leaves time to set labels and hooks after
    // AddComponent.
    GameObject* root = scene.CreateObjectUnderConstruction("Root", nullptr);
    GameObject* kid = scene.CreateObjectUnderConstruction("Kid", root->transform());
    GameObject* hidden = scene.CreateObjectUnderConstruction("Hidden", root->transform());
    hidden->SetActive(false);
    journal.clear();
    auto* rootProbe = root->AddComponent<Probe>();
    rootProbe->label = "r";
    bool kidSeenActive = false;
    rootProbe->onAwake = [&](Probe& self) {  // the whole tree already reads active
        kidSeenActive = self.scene().Find("/Root/Kid") == kid && kid->activeInHierarchy();
    };
    kid->AddComponent<Probe>()->label = "k";
    hidden->AddComponent<Probe>()->label = "h";
    EXPECT_TRUE(Take().empty());
    scene.FinishConstruction(root);
    // Each object gets Awake and OnEnable together before its child's turn, so r is enabled before
    // k wakes. The hidden object is inactive and gets neither.
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable", "k.Awake", "k.OnEnable"}));
    EXPECT_TRUE(kidSeenActive);
    EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST(Scene, FindByNamePathAndTagAndSendMessage) {
    Scene scene;
    GameObject* ui = scene.CreateObject("Interface");
    GameObject* menu = scene.CreateObject("MainMenu", ui->transform());
    GameObject* text = scene.CreateObject("Text", menu->transform());
    text->tag = "LevelButton";
    EXPECT_EQ(scene.Find("/Interface/MainMenu"), menu);
    EXPECT_EQ(scene.Find("Interface/MainMenu/Text"), text);
    // A plain name is matched at any depth: Text lies two levels below the root.
    EXPECT_EQ(scene.Find("Text"), text);
    EXPECT_EQ(scene.Find("/MainMenu"), nullptr);  // a path starts at a root
    EXPECT_EQ(scene.FindWithTag("LevelButton"), text);
    // Find passes over inactive objects unless its second argument is true. Text keeps its own
    // flag but is inactive through its parent, so the tag search misses it too, while path() still
    // works.
    menu->SetActive(false);
    EXPECT_EQ(scene.Find("/Interface/MainMenu"), nullptr);
    EXPECT_EQ(scene.Find("/Interface/MainMenu", true), menu);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("LevelButton").empty());
    EXPECT_EQ(text->transform()->path(), "/Interface/MainMenu/Text");

    auto* p = AddProbe(ui, "u");
    (void)p;
    // An unknown method gives false as the answer, with no exception.
    EXPECT_FALSE(ui->SendMessage("NoSuchMethod"));
}
