// The game around the interaction kit, for the kit's tests: a camera over the room (720 x 1280
// px, 160 px per world unit) with the collider raycaster, the touch module with the drag
// threshold fixer, the interface canvas with the real inventory bar and help layer, the shared
// code keyboard, a game manager that owns the bar, an audio manager with a pool over the clips
// the kit plays, and a script host that plays through the real pointer path. Rooms are test
// templates under the folder given, placed at world (0, 1) like a level.
//
// Header only: each test program includes it from one file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/EngineScriptHost.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameEvents.h"
#include "game/Core/GameManager.h"
#include "game/Help/HelpManager.h"
#include "game/Input/ExtendedInputModule.h"
#include "game/Interaction/Cell.h"
#include "game/Interaction/DragTresholdFixer.h"
#include "game/Interaction/InventoryController.h"
#include "game/Interaction/KeyboardController.h"

namespace kit {

inline const std::string SOURCE = KEYHOLE_SOURCE_DIR;

// The clips the kit and the test rooms play, each 0.1 s long.
inline const std::vector<std::string> CLIPS = {"PickItem",  "KeyboardButton", "Success", "Error",
                                               "WindShort", "DragTable",      "Rotate",  "Spell",
                                               "Wind"};

struct KitWorld {
    // `roomsFolder`: a folder below the repository holding the test templates ("Rooms/...").
    explicit KitWorld(const std::string& roomsFolder, float dpi = 0) {
        DefaultNamespace::GameEvents::Reset();
        AudioManager::ResetNotifications();
        // The scene's own warnings (no main menu, no ad adapter...) are not what these tests
        // look at; they are kept for the test that wants them.
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        scene.time().SetFixedStep(1.0f / 60.0f);
        auto& assets = scene.System<engine::Assets>();
        assets.SetRoot(SOURCE + "/assets", "assets");
        assets.AddRoot(SOURCE + "/" + roomsFolder, roomsFolder);
        host.SetStore(&scene.System<engine::Platform>().prefs());
        scene.System<engine::Input>().SetScreen(720, 1280, dpi);

        engine::GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = engine::Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetPixelSize(720, 1280);
        cam->AddComponent<engine::Physics2DRaycaster>();
        scene.System<engine::EventSystem>();
        engine::GameObject* events = scene.CreateObject("EventSystem");
        module = events->AddComponent<ExtendedInputModule>();
        events->AddComponent<DragTresholdFixer>();

        BuildAudio();

        engine::GameObject* ui = scene.CreateObject("Interface");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::GraphicRaycaster>();
        BuildHelpLayer(ui->transform());
        engine::GameObject* bar = Piece("templates/Interface/Inventory", ui->transform());
        inventory = bar ? bar->GetComponent<InventoryController>() : nullptr;
        if (inventory)
            for (const auto& c : inventory->cells) cells.push_back(c.get());

        engine::GameObject* manager = scene.CreateObjectUnderConstruction("GameManager", nullptr);
        game = manager->AddComponent<GameManager>();
        game->inventoryController = inventory;
        scene.FinishConstruction(manager);

        engine::GameObject* wrapper = Piece("templates/KeyboardWrapper", nullptr);
        keyboard = wrapper ? wrapper->GetComponent<KeyboardController>() : nullptr;
        levelHolder = scene.CreateObject("Level");
        levelHolder->transform()->SetPosition({0, 1, 0});
        scene.Tick(0);  // starts everything and lays the interface out
    }

    ~KitWorld() {
        prefs().Save();  // the in-memory store would warn of unsaved changes otherwise
        engine::Log::SetSink(previousSink);
        DefaultNamespace::GameEvents::Reset();
        AudioManager::ResetNotifications();
    }

    engine::GameObject* Piece(const std::string& path, engine::Transform* parent) {
        std::vector<std::string> errors;
        auto t = scene.System<engine::Assets>().Load<engine::Template>(path, &errors);
        EXPECT_TRUE(t) << (errors.empty() ? path : errors.front());
        return t ? scene.System<engine::Assets>().Instantiate(*t, parent) : nullptr;
    }

    // A test room, placed like a level; started by the next frame.
    engine::GameObject* Room(const std::string& name) {
        room = Piece("Rooms/" + name, levelHolder->transform());
        scene.Tick(0);
        return room;
    }
    engine::GameObject* Find(const std::string& path) const { return scene.Find(path, true); }
    template <class T>
    T* Get(const std::string& path) const {
        engine::GameObject* o = Find(path);
        EXPECT_TRUE(o) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }

    // A walkthrough template of the test folder ("Help/...").
    void StartHelp(const std::string& name) {
        std::vector<std::string> errors;
        auto t = scene.System<engine::Assets>().Load<engine::Template>("Help/" + name, &errors);
        ASSERT_TRUE(t) << (errors.empty() ? name : errors.front());
        help->InitializeHelp(t);
    }
    int HelpFrameIndex() const {
        return help->controller() ? help->controller()->currentFrameIndex() : -1;
    }

    // Runs a play script from text; the failure, or empty when it passed.
    std::string Play(const std::string& script) {
        auto parsed = engine::ScriptParser::Parse(script, "kit.kh");
        if (!parsed.ok()) return parsed.errors.front();
        std::ostringstream out;
        engine::ScriptRunner runner(host, out);
        const engine::ScriptOutcome outcome = runner.Run(parsed.script);
        return outcome.passed ? std::string() : outcome.message;
    }

    // How many times a clip started since the world was built.
    int Played(const std::string& clip) const {
        int n = 0;
        if (const auto* audioSystem = scene.FindSystem<engine::AudioSystem>())
            for (const auto& e : audioSystem->events())
                if (e.clip == clip) ++n;
        return n;
    }

    engine::Vec2 ScreenOf(engine::Vec3 world) const {
        return camera->WorldToScreenPoint(world).xy();
    }
    engine::PrefsStore& prefs() { return scene.System<engine::Platform>().prefs(); }

    engine::Scene scene;
    engine::EngineScriptHost host{scene};
    engine::Camera* camera = nullptr;
    ExtendedInputModule* module = nullptr;
    HelpManager* help = nullptr;
    InventoryController* inventory = nullptr;
    std::vector<Cell*> cells;
    GameManager* game = nullptr;
    AudioManager* audio = nullptr;
    KeyboardController* keyboard = nullptr;
    engine::GameObject* levelHolder = nullptr;
    engine::GameObject* room = nullptr;
    std::vector<std::string> log;

private:
    // The help layer of the main scene: the help manager over the whole interface area, its
    // walkthrough container centred on the camera.
    void BuildHelpLayer(engine::Transform* ui) {
        auto stretch = [](engine::GameObject* o) {
            auto* r = o->AddComponent<engine::RectTransform>();
            r->SetAnchors({0, 0}, {1, 1});
            r->SetSizeDelta({0, 0});
            return r;
        };
        engine::GameObject* layer = scene.CreateObject("Help", ui);
        stretch(layer);
        engine::GameObject* container = scene.CreateObject("Container", layer->transform());
        help = layer->AddComponent<HelpManager>();
        help->helpContainer = stretch(container);
        help->inputModule = module;
    }

    void BuildAudio() {
        engine::GameObject* o = scene.CreateObjectUnderConstruction("AudioManager", nullptr);
        audio = o->AddComponent<AudioManager>();
        for (const std::string& name : CLIPS)
            audio->soundsCache.push_back(
                std::make_shared<engine::AudioClip>("Sounds/" + name + ".wav", 4800, 1, 48000));
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* s =
                scene.CreateObjectUnderConstruction("Source" + std::to_string(i), o->transform());
            audio->soundsAudioSources.emplace_back(s->AddComponent<engine::AudioSource>());
        }
        engine::GameObject* music = scene.CreateObjectUnderConstruction("Music", o->transform());
        audio->environmentAudioSource = music->AddComponent<engine::AudioSource>();
        scene.FinishConstruction(o);
    }

    engine::Log::Sink previousSink;
};

}  // namespace kit
