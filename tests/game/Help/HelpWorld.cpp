/*
 * Builds a scene that the help tests can play in and drives it with text scripts. The constructor
 * resets the global game events, fixes the time step and loads the texts before it creates the
 * camera, the input module and the interface pieces, then keeps pointers to the components that
 * tests touch. StartHelp loads a walkthrough template and hands it to the help manager, after
 * which Frame can look up its frames. Play runs a script against the same scene through the host.
 */
#include "HelpWorld.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Core/GameEvents.h"

using namespace engine;

namespace helptest {

namespace {
const std::string SOURCE = KEYHOLE_SOURCE_DIR;

// A missing template is recorded as a test failure but does not stop the constructor; the null
// returned is why the callers test the object before asking it for a component.
GameObject* Piece(Scene& scene, const std::string& path, Transform* parent) {
    auto piece = scene.System<Assets>().Load<Template>(path);
    EXPECT_TRUE(piece) << path;
    return piece ? scene.System<Assets>().Instantiate(*piece, parent) : nullptr;
}
}  // namespace

HelpWorld::HelpWorld() {
    DefaultNamespace::GameEvents::Reset();
    // Every tick counts as 1/60 s, so waits come out as whole frames: 0.05 s is three.
    scene.time().SetFixedStep(1.0f / 60.0f);
    auto& assets = scene.System<Assets>();
    assets.SetRoot(SOURCE + "/assets", "assets");
    assets.AddRoot(SOURCE + "/tests/game/Help/levels", "tests/game/Help/levels");
    auto& platform = scene.System<Platform>();
    platform.texts().LoadAll(SOURCE + "/assets");
    platform.texts().SetLanguage("en-US");
    // Scripts check keys in the same store that the scene's components write their tap counts to.
    host.SetStore(&platform.prefs());

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetPixelSize(720, 1280);
    cam->AddComponent<Physics2DRaycaster>();
    scene.System<EventSystem>();
    module = scene.CreateObject("EventSystem")->AddComponent<ExtendedInputModule>();

    GameObject* ui = scene.CreateObject("Interface");
    interface = ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    ui->AddComponent<GraphicRaycaster>();

    // In the order of the main scene: help layer over the room, then splash, then the tutorial.
    GameObject* layer = Piece(scene, "Interface/HelpLayer", ui->transform());
    GameObject* splashObject = Piece(scene, "Interface/SplashMessage", ui->transform());
    Piece(scene, "Interface/TutorialPanel", ui->transform());
    help = layer ? layer->GetComponent<HelpManager>() : nullptr;
    if (help) help->inputModule = module;
    splash = splashObject ? splashObject->GetComponent<UI::SplashMessageController>() : nullptr;
    tutorial = TutorialController::Instance(scene);
    scene.Tick(0);  // lays the interface out
}

HelpWorld::~HelpWorld() {
    scene.System<Platform>().prefs().Save();
    // The events outlive this world, and test handlers capture their fixture, so none may be left
    // for the next test to raise.
    DefaultNamespace::GameEvents::Reset();
}

std::shared_ptr<Template> HelpWorld::Walkthrough(const std::string& name) {
    std::vector<std::string> errors;
    auto t = scene.System<Assets>().Load<Template>("Help/" + name, &errors);
    EXPECT_TRUE(t) << (errors.empty() ? name : errors.front());
    return t;
}

void HelpWorld::StartHelp(const std::string& name) {
    help->InitializeHelp(Walkthrough(name));
}

// Needs a started walkthrough. An index out of range throws from at(), a negative one too, since
// the cast makes it huge.
GameObject* HelpWorld::Frame(int index) const {
    return help->controller()->frames.at(static_cast<size_t>(index))->gameObject();
}

TextCatalog& HelpWorld::texts() {
    return scene.System<Platform>().texts();
}

// A script that does not parse is never run, and only its first error is returned. Each call gets
// a new runner but shares the host.
std::string HelpWorld::Play(const std::string& script) {
    auto parsed = ScriptParser::Parse(script, "help.kh");
    if (!parsed.ok()) return parsed.errors.front();
    std::ostringstream out;
    ScriptRunner runner(host, out);
    const ScriptOutcome outcome = runner.Run(parsed.script);
    return outcome.passed ? std::string() : outcome.message;
}

}  // namespace helptest
