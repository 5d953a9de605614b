// The scene keyhole shows while the game's own main scene is not there: an honest "engine test
// scene" of a warm room with a door, keys turned, scaled and tinted, a half-transparent glass
// orb, sparkles, English and Russian text and a panel over it all, brought in by a fade. Its
// pictures are SVGs written to a private temporary folder that lives as long as this object.
#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace keyhole {

class EngineTestScene {
public:
    // Builds the scene's objects in `scene`. The object must outlive the scene's drawing.
    explicit EngineTestScene(engine::Scene& scene);
    ~EngineTestScene();
    EngineTestScene(const EngineTestScene&) = delete;
    EngineTestScene& operator=(const EngineTestScene&) = delete;

    const std::filesystem::path& artFolder() const { return _folder; }

    static constexpr float FADE_SECONDS = 0.8f;

private:
    std::filesystem::path _folder;
};

}  // namespace keyhole
