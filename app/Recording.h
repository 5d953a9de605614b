// `keyhole --record FILE`: the player's play, written as a play script while it goes on (at
// most a second behind) and in full when the run ends, however it ends (window closed, script
// passed or failed). Replayed with `keyhole --headless --script FILE` from the same store.
#pragma once

#include <memory>
#include <string>

#include "engine/automation/ScriptRecorder.h"

namespace engine {
class PrefsStore;
class Scene;
}  // namespace engine

namespace keyhole {

class Recording {
public:
    // Starts recording the scene's input; nothing (and a message on stderr) when `path` cannot
    // be written.
    static std::unique_ptr<Recording> Start(engine::Scene& scene, const engine::PrefsStore* store,
                                            const std::string& path);

    // After every frame of the scene.
    void AfterFrame() { _recorder.AfterFrame(); }
    // Writes the finished script and says where; false when it could not be written.
    bool Finish();

private:
    Recording(engine::Scene& scene, const engine::PrefsStore* store, std::string path)
        : _recorder(scene, store), _path(std::move(path)) {}

    engine::ScriptRecorder _recorder;
    std::string _path;
};

}  // namespace keyhole
