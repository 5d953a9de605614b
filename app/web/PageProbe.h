// What the page's own test and benchmark ask the running game, in the words of a play script:
// where on the canvas a script target is (so the browser's touches land on it) and whether a
// condition holds ("key LEVEL001_STATE == 2", "active /SceneHolder/Level005"). It only reads;
// every touch and tilt reaches the game through the browser like a player's.
#pragma once

#include <memory>
#include <string>

namespace engine {
class EngineScriptHost;
class PrefsStore;
class ScriptConditions;
class Scene;
}  // namespace engine

namespace keyhole {

class PageProbe {
public:
    PageProbe(engine::Scene& scene, engine::PrefsStore* store);
    ~PageProbe();

    // The target's touch point in CSS pixels of the canvas (origin top-left), or the reason.
    bool Locate(const std::string& target, float& x, float& y, std::string& error);
    // Whether the condition holds now; `found` says what the game shows instead.
    bool Check(const std::string& condition, std::string& found);

    // The probe the page's exported functions answer from (null until the shell sets one).
    static PageProbe* current;

private:
    std::unique_ptr<engine::EngineScriptHost> _host;
    std::unique_ptr<engine::ScriptConditions> _conditions;
};

}  // namespace keyhole
