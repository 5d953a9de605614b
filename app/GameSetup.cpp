/*
 * Puts the game into a scene, and can do the slow reading for it beforehand. StartReadingGame
 * points the assets at their folders, then starts a thread for the texts and an asynchronous load
 * of the main scene; SetUpGame collects both, or reads them itself when it gets no read-ahead, and
 * builds the objects. The flags in GameReadAhead tell SetUpGame which readings were started.
 * FullScreenPictures stands apart: it walks the scene's JSON without a scene object, to predict
 * which images will fill the output.
 */
#include "app/GameSetup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace keyhole {

namespace fs = std::filesystem;

namespace {

constexpr const char* MAIN_SCENE = "scenes/Main";

void PointAssetsAt(engine::Scene& scene, const AssetRoots& roots) {
    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(roots.assets, "assets");
    if (roots.sounds) assets.AddRoot(*roots.sounds, "sounds");
}

fs::path MainSceneFile(const AssetRoots& roots) {
    return roots.assets / "scenes" / "Main.json";
}

// A file that cannot be opened and one that does not parse both give nullopt, without an
// exception. Comments in the JSON are accepted.
std::optional<nlohmann::json> ReadDocument(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json document =
        nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

// True when `key` holds exactly the two numbers given. A missing key is false, so a caller that
// accepts a default must test for absence itself.
bool IsPair(const nlohmann::json& object, const char* key, float x, float y) {
    const auto it = object.find(key);
    return it != object.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
           (*it)[1].is_number() && (*it)[0].get<float>() == x && (*it)[1].get<float>() == y;
}

// Neither turned nor scaled (a missing transform is the identity).
bool PlainTransform(const nlohmann::json& object) {
    const auto transform = object.find("transform");
    if (transform == object.end()) return true;
    if (!transform->is_object()) return false;
    // A missing key keeps its identity value and passes; anything other than an array of numbers
    // equal to `value` fails, so rotation [0, 0, 0] passes and [0, 0, 90] does not.
    auto all = [&](const char* key, float value) {
        const auto it = transform->find(key);
        if (it == transform->end()) return true;
        if (!it->is_array()) return false;
        for (const auto& v : *it)
            if (!v.is_number() || v.get<float>() != value) return false;
        return true;
    };
    return all("rotation", 0) && all("scale", 1);
}

// Walks the scene's objects from the roots down, collecting images while the chain of
// screen-filling rectangles is unbroken. When it cannot tell what an object will look like it
// drops the whole branch, so a doubtful picture is missed rather than predicted wrongly.
class FullScreenWalk {
public:
    FullScreenWalk(const fs::path& assets, float width, float height)
        : _assets(assets), _width(width), _height(height) {}

    void Roots(const nlohmann::json& scene) {
        const auto objects = scene.find("objects");
        if (objects == scene.end() || !objects->is_array()) return;
        for (const auto& object : *objects) Visit(object, /*parentFills=*/false, /*root=*/true, 0);
    }
    std::vector<ScreenPicture> found;

private:
    static constexpr int MAX_DEPTH = 32;  // nesting that deep is a loop of templates

    // Handles one object and then its children. `written` is the object as it stands in its
    // parent's file; when it names a template, `object` becomes the root of that template's file,
    // and the components are read from there.
    void Visit(const nlohmann::json& written, bool parentFills, bool root, int depth) {
        if (!written.is_object() || depth > MAX_DEPTH) return;
        const nlohmann::json* object = &written;
        std::optional<nlohmann::json> nested;
        if (const auto name = written.find("template"); name != written.end()) {
            // What the nesting object sets is its own; the overrides may change any field.
            if (!name->is_string() || written.contains("overrides")) return;
            nested = ReadDocument(_assets / (name->get<std::string>() + ".json"));
            if (!nested || !nested->is_object()) return;
            object = &*nested;
        }
        auto active = [](const nlohmann::json& o) {
            const auto it = o.find("active");
            return it == o.end() || (it->is_boolean() && it->get<bool>());
        };
        // Either side can rule the object out: the place that nests the template or the template
        // itself. An "active" that is not a boolean counts as inactive.
        if (!active(written) || !active(*object)) return;
        if (!PlainTransform(written) || !PlainTransform(*object)) return;

        bool hasCanvas = false, stretched = false, decided = false;
        const nlohmann::json* image = nullptr;
        if (const auto components = object->find("components");
            components != object->end() && components->is_array()) {
            // Components can stand in any order, so the loop just gathers facts and the image is
            // judged after it, once the rectangle is known.
            for (const auto& component : *components) {
                const auto type = component.find("type");
                if (type == component.end() || !type->is_string()) continue;
                const std::string_view name = type->get_ref<const std::string&>();
                if (name == "Canvas") hasCanvas = true;
                // Faded out (a cover waiting for its turn): nothing under it is drawn.
                if (name == "CanvasGroup") {
                    const auto alpha = component.find("alpha");
                    if (alpha != component.end() && alpha->is_number() && alpha->get<float>() <= 0)
                        return;
                }
                if (name == "Image") image = &component;
                // Matched as part of the name, so "GridLayoutGroup" counts too. This overrules
                // even a root canvas.
                if (name.find("Fitter") != std::string_view::npos ||
                    name.find("Layout") != std::string_view::npos)
                    decided = true;
                // Anchors from (0, 0) to (1, 1) with a zero size delta make the rectangle equal to
                // the parent's. Anchors and size must be written out; a missing position is taken
                // as zero.
                if (name == "RectTransform")
                    stretched = IsPair(component, "anchorMin", 0, 0) &&
                                IsPair(component, "anchorMax", 1, 1) &&
                                IsPair(component, "sizeDelta", 0, 0) &&
                                (!component.contains("anchoredPosition") ||
                                 IsPair(component, "anchoredPosition", 0, 0));
            }
        }
        // A root canvas is the screen; below it, only what stretches over a full parent is.
        const bool fills = !decided && ((root && hasCanvas) || (parentFills && stretched));
        // Stopping here is what lets the children be visited with parentFills true. A picture
        // stretched over a half-width panel is never reached, because the panel itself ended the
        // branch.
        if (!fills) return;
        if (image) AddImage(*image);
        auto visitChildren = [&](const nlohmann::json& o) {
            if (const auto children = o.find("children");
                children != o.end() && children->is_array())
                for (const auto& child : *children) Visit(child, true, false, depth + 1);
        };
        visitChildren(*object);
        if (nested) visitChildren(written);  // children the nesting object adds
    }

    // Records an image if it is drawn plainly over its whole rectangle. A missing imageType,
    // preserveAspect or color is no obstacle; a type other than "Simple" or a kept aspect is, as
    // the picture could then differ from the output's size.
    void AddImage(const nlohmann::json& image) {
        const auto sprite = image.find("sprite");
        if (sprite == image.end() || !sprite->is_string()) return;
        const auto type = image.find("imageType");
        if (type != image.end() && *type != "Simple") return;
        const auto aspect = image.find("preserveAspect");
        if (aspect != image.end() && *aspect != false) return;
        // "#RRGGBBAA" with no opacity is not drawn.
        const auto color = image.find("color");
        if (color != image.end() && color->is_string() &&
            color->get_ref<const std::string&>().size() == 9 &&
            color->get_ref<const std::string&>().ends_with("00"))
            return;
        // The size is the same throughout a walk, so a sprite used by several objects gives one
        // entry.
        ScreenPicture picture{_assets / sprite->get<std::string>(), _width, _height};
        if (std::find(found.begin(), found.end(), picture) == found.end())
            found.push_back(std::move(picture));
    }

    fs::path _assets;
    float _width, _height;
};

}  // namespace

std::vector<ScreenPicture> FullScreenPictures(const AssetRoots& roots, int outputWidth,
                                              int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    const std::optional<nlohmann::json> scene = ReadDocument(MainSceneFile(roots));
    if (!scene) return {};  // SetUpGame tells what is wrong with it
    FullScreenWalk walk(roots.assets, static_cast<float>(outputWidth),
                        static_cast<float>(outputHeight));
    walk.Roots(*scene);
    // `found` is a member of a local, which would be copied without the explicit move.
    return std::move(walk.found);
}

// Destroying a thread that is still joinable ends the program, and the reader writes into `texts`,
// so it must finish before the members go.
GameReadAhead::~GameReadAhead() {
    if (reading.joinable()) reading.join();
}

// The join comes first because the catalog belongs to the reading thread until then. With no
// thread started, it returns the untouched catalog.
engine::TextCatalog GameReadAhead::TakeTexts() {
    if (reading.joinable()) reading.join();
    return std::move(texts);
}

std::unique_ptr<GameReadAhead> StartReadingGame(engine::Scene& scene,
                                                const std::optional<AssetRoots>& roots,
                                                bool testScene) {
    auto ahead = std::make_unique<GameReadAhead>();
    if (!roots) return ahead;
    // Must come before the load below, which looks the scene up through these roots. SetUpGame
    // does not repeat it when it is given the result.
    PointAssetsAt(scene, *roots);
    std::error_code ec;
    if (fs::is_directory(roots->assets / "text", ec)) {
        ahead->readsTexts = true;
        // The thread keeps a pointer into the heap object, whose address stays put as the
        // unique_ptr is handed on, and its own copy of the path, so `roots` need not outlive this
        // call.
        ahead->reading = std::thread(
            [catalog = &ahead->texts, assets = roots->assets] { catalog->LoadAll(assets); });
    }
    // A missing main scene is told by SetUpGame, once.
    if (!testScene && fs::is_regular_file(MainSceneFile(*roots), ec)) {
        ahead->readsMainScene = true;
        ahead->mainScene = scene.System<engine::Assets>().LoadAsync<engine::Template>(MAIN_SCENE);
    }
    return ahead;
}

GameSetup SetUpGame(engine::Scene& scene, const std::optional<AssetRoots>& roots, bool testScene,
                    std::unique_ptr<GameReadAhead> ahead) {
    GameSetup setup;
    std::error_code ec;
    if (roots) {
        auto& assets = scene.System<engine::Assets>();
        // A read-ahead has already set the roots on this scene, which is why it must come from the
        // same scene and roots.
        if (!ahead) PointAssetsAt(scene, *roots);
        // The shared texts and every room's own.
        auto& texts = scene.System<engine::Platform>().texts();
        if (ahead && ahead->readsTexts)
            texts.TakeCatalogs(ahead->TakeTexts());
        else if (!ahead && fs::is_directory(roots->assets / "text", ec))
            texts.LoadAll(roots->assets);
        if (!testScene) {
            const fs::path main = MainSceneFile(*roots);
            // A load already under way skips this check: if it fails, the empty object list below
            // reports it.
            if (!(ahead && ahead->readsMainScene) && !fs::is_regular_file(main, ec)) {
                engine::Log::Error("keyhole: no main scene at '" + main.string() +
                                   "' (the test scene is shown only with --test-scene)");
                setup.description = "no main scene";
                return setup;
            }
            std::vector<engine::GameObject*> objects;
            if (ahead && ahead->readsMainScene) {
                // Read while the window opened; its errors, if any, are logged on delivery.
                assets.FinishPending();
                if (const auto read = ahead->mainScene.result())
                    objects = engine::InstantiateAll(scene, *read);
            } else {
                objects = assets.LoadScene(MAIN_SCENE);
            }
            // A scene that loads but has no root objects counts as broken, the same as one that
            // failed to load.
            setup.ok = !objects.empty();
            setup.description =
                setup.ok ? "the main scene (" + std::to_string(objects.size()) + " root objects)"
                         : "a broken main scene";
            if (!setup.ok)
                engine::Log::Error("keyhole: cannot build the main scene from '" + main.string() +
                                   "'");
            return setup;
        }
    } else if (!testScene) {
        engine::Log::Error("keyhole: no main scene: the game's assets were not found");
        setup.description = "no main scene";
        return setup;
    }
    // Reached with or without roots, since the test scene brings its own pictures. The setup owns
    // it, so the caller must keep the setup while the scene is drawn.
    setup.testScene = std::make_unique<EngineTestScene>(scene);
    setup.ok = true;
    setup.description = "the engine test scene";
    return setup;
}

}  // namespace keyhole
