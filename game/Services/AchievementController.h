// One artefact on the achievements panel: its four parts, shown as a dark silhouette until
// picked, and a description with its name, where it is found and how many parts are collected.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AchievementController : public engine::Behaviour {
    KH_COMPONENT(AchievementController, engine::Behaviour)

public:
    static constexpr int PARTS = 4;

    std::string achievementName;  // store and text keys are built from it
    engine::Ref<engine::Image> achIcon00;
    engine::Ref<engine::Image> achIcon01;
    engine::Ref<engine::Image> achIcon02;
    engine::Ref<engine::Image> achIcon03;
    engine::Ref<engine::Text> achDescription;
    // The looks of a part not yet picked and of a picked one: tints of the part's picture.
    engine::Color maskMaterial{0.23f, 0.14f, 0.09f, 0.85f};
    engine::Color defaultMaterial = engine::Color::White();

    // "Achievements.<name>.PartsCollected", "Achievements.<name>.02.Picked".
    static std::string PartsKey(const std::string& name);
    static std::string PickedKey(const std::string& name, int part);

    // Reads the stored progress into the icons and the description.
    void Sync();
};
