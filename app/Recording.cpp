#include "app/Recording.h"

#include <cstdio>

namespace keyhole {

std::unique_ptr<Recording> Recording::Start(engine::Scene& scene, const engine::PrefsStore* store,
                                            const std::string& path) {
    std::unique_ptr<Recording> r(new Recording(scene, store, path));
    // Written at once, so a path that cannot be written is known before the play, not after.
    std::string error;
    if (!r->_recorder.Write(path, false, error)) {
        std::fprintf(stderr, "keyhole: --record: %s\n", error.c_str());
        return nullptr;
    }
    r->_recorder.SaveTo(path);
    return r;
}

bool Recording::Finish() {
    std::string error;
    if (!_recorder.Finish(error)) {
        std::fprintf(stderr, "keyhole: the recording was not written: %s\n", error.c_str());
        return false;
    }
    std::printf("keyhole: recorded %zu commands in %.2f s of play to %s\n",
                _recorder.commandCount(), static_cast<double>(_recorder.frames()) / 60.0,
                _path.c_str());
    return true;
}

}  // namespace keyhole
