/*
 * Turns the progress counters in the preferences store into what one achievement entry shows. Sync
 * builds its keys from achievementName, reads the total first and the per-part flags only while
 * that total is below PARTS, then tints the icons and replaces the description. It writes nothing
 * to the store, so it can be called again whenever the progress may have changed.
 */
#include "game/Services/AchievementController.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

KH_REGISTER(AchievementController) {
    type.Field("achievementName", &AchievementController::achievementName);
    type.Field("achIcon00", &AchievementController::achIcon00);
    type.Field("achIcon01", &AchievementController::achIcon01);
    type.Field("achIcon02", &AchievementController::achIcon02);
    type.Field("achIcon03", &AchievementController::achIcon03);
    type.Field("achDescription", &AchievementController::achDescription);
    type.Field("maskMaterial", &AchievementController::maskMaterial);
    type.Field("defaultMaterial", &AchievementController::defaultMaterial);
    type.Method("Sync", &AchievementController::Sync);
}

std::string AchievementController::PartsKey(const std::string& name) {
    return "Achievements." + name + ".PartsCollected";
}

// The part number is zero-based and padded to two digits, so part 2 of "Vase" gives
// "Achievements.Vase.02.Picked".
std::string AchievementController::PickedKey(const std::string& name, int part) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%02d.Picked", part);
    return "Achievements." + name + suffix;
}

void AchievementController::Sync() {
    auto& platform = scene().System<engine::Platform>();
    const engine::TextCatalog& texts = platform.texts();
    const engine::PrefsStore& prefs = platform.prefs();
    const std::string prefix = "Achievements." + achievementName;
    std::string description = texts.Get("Artefact") + ": " + texts.Get(prefix + ".Name") + "\n" +
                              texts.Get("Location") + ": " + texts.Get(prefix + ".Location") + "\n";
    // The position in the array is the part number used in the key: icons[2] goes with
    // ".02.Picked". An entry may be null, and both loops below skip it.
    engine::Image* icons[PARTS] = {achIcon00.get(), achIcon01.get(), achIcon02.get(),
                                   achIcon03.get()};
    const int collected = prefs.GetInt(PartsKey(achievementName), 0);
    // The total outranks the flags: from 4 upwards all icons get the picked tint, even if a part's
    // own flag was never stored.
    if (collected >= PARTS) {
        for (engine::Image* icon : icons)
            if (icon) icon->color = defaultMaterial;
        description += texts.Get("Achievement.Collected");
    } else {
        for (int i = 0; i < PARTS; ++i) {
            if (!icons[i]) continue;
            const bool picked = prefs.GetInt(PickedKey(achievementName, i), 0) > 0;
            icons[i]->color = picked ? defaultMaterial : maskMaterial;
        }
        // With 2 parts collected this adds the part text, ": 2 ", the "of" text and " 4".
        description += texts.Get("Notification.Part") + ": " + std::to_string(collected) + " " +
                       texts.Get("Notification.Of") + " 4";
    }
    if (achDescription) achDescription->text = description;
}
