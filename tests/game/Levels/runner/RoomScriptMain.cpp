// room_script: plays one script of a room folder on the real game and checks what every script
// of its kind must leave behind. CTest runs it for every play script under game/Levels/*/tests:
//
//   room_script solution 5 game/Levels/Level005/tests/Level005.kh
//   room_script walkthrough 5 game/Levels/Level005/tests/Level005Help.kh
//   room_script case 5 game/Levels/Level005/tests/Level005Tilts.kh
//   room_script --rate 144 solution 29 game/Levels/Level029/tests/Level029.kh
//
// `--rate HZ` plays it on a fixed step of 1/HZ s instead of 1/60 s (a phone that draws at 30 or
// 144 Hz); the script's waits stay the same game time.
//
// A solution starts the room as its level button does and must end with the room completed, its
// door opened once and no warning from the room's objects. A walkthrough restarts the room in
// help mode, is followed touch point by touch point, and must end with the door open, the
// walkthrough over and the corridor taking its tap (after the last room, the tap that starts the
// closing sequence). An edge case starts the room and must pass; the room opens at most once.
// Exit status 0 passed, 1 failed, 2 wrong use.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "RoomsWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Core/CorridorController.h"
#include "game/Core/GameManager.h"
#include "game/Help/HelpManager.h"
#include "game/Input/ExtendedInputModule.h"

using roomstest::RoomsOptions;
using roomstest::RoomsWorld;

namespace {

int Fail(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
    return 1;
}

bool Logged(const RoomsWorld& w, std::string_view part, std::string& line) {
    for (const std::string& l : w.logLines())
        if (l.find(part) != std::string::npos) {
            line = l;
            return true;
        }
    return false;
}

// What every run of a room must leave: the room opened at most once.
int CheckOpenedOnce(const RoomsWorld& w, const std::string& file, bool mustOpen) {
    const int opened = w.Plays("OpenDoor");
    const int completed = w.Plays("Applauds");
    if (mustOpen && opened != 1)
        return Fail(file, "the door should have opened once; \"OpenDoor\" played " +
                              std::to_string(opened) + " times");
    if (opened > 1 || completed > 1)
        return Fail(file, "a room opens once; \"OpenDoor\" played " + std::to_string(opened) +
                              " times and \"Applauds\" " + std::to_string(completed));
    return 0;
}

RoomsOptions Player(int id, int rate) {
    RoomsOptions options = RoomsWorld::PlayerAt(id);
    options.frameRate = rate;
    return options;
}

int Solution(int id, int rate, const std::string& file) {
    RoomsWorld w(Player(id, rate));
    if (!w.Enter(id)) return Fail(file, "room " + std::to_string(id) + " did not start");
    if (std::string failure = w.PlayFile(file); !failure.empty()) return Fail(file, failure);
    const std::string key = GameManager::LevelStateKey(id);
    if (w.prefs().GetInt(key) != 2)
        return Fail(file, "a solution ends with the room completed: " + key + " is " +
                              std::to_string(w.prefs().GetInt(key)) + ", not 2");
    if (int status = CheckOpenedOnce(w, file, true)) return status;
    if (std::string line; Logged(w, "/SceneHolder/", line))
        return Fail(file, "the room warned: " + line);
    return 0;
}

int Walkthrough(int id, int rate, const std::string& file) {
    RoomsWorld w(Player(id, rate));
    if (!w.EnterInHelpMode(id))
        return Fail(file, "room " + std::to_string(id) + " did not start in help mode");
    if (std::string failure = w.PlayFile(file); !failure.empty()) return Fail(file, failure);
    const std::string key = GameManager::LevelStateKey(id);
    if (w.prefs().GetInt(key) != 2)
        return Fail(file, "the walkthrough should reach the open door: " + key + " is " +
                              std::to_string(w.prefs().GetInt(key)) + ", not 2");
    if (int status = CheckOpenedOnce(w, file, true)) return status;
    if (std::string line; Logged(w, "/Interface/Help/", line))
        return Fail(file, "the walkthrough warned: " + line);
    // Over with the door open: touches are no longer filtered, so the corridor takes its tap
    // and the next level starts loading behind the cover.
    HelpManager* help = HelpManager::Instance();
    if (!help || !help->HelpVisible()) return Fail(file, "help mode ended before the door");
    if (help->GetCurrentFrame())
        return Fail(file, "the walkthrough still shows a frame with the door open");
    if (help->inputModule &&
        help->inputModule->inputFilterMode != ExtendedInputModule::Mode::Normal)
        return Fail(file, "touches are still filtered with the door open");
    if (std::string failure = w.Play("tap /Corridor"); !failure.empty())
        return Fail(file, "the corridor after the walkthrough: " + failure);
    // After the last room there is no next level: the tap starts the closing sequence.
    if (id == GameManager::TOTAL_LEVELS) {
        const CorridorController* corridor =
            w.Find("/Corridor") ? w.Find("/Corridor")->GetComponent<CorridorController>() : nullptr;
        if (!corridor || !corridor->braamLocked)
            return Fail(file, "the corridor's tap did not start the closing sequence");
        return 0;
    }
    if (!w.game().blackHoverBetweenLevels->blocksRaycasts)
        return Fail(file, "the corridor's tap did not start the next level");
    return 0;
}

int Case(int id, int rate, const std::string& file) {
    RoomsWorld w(Player(id, rate));
    if (!w.Enter(id)) return Fail(file, "room " + std::to_string(id) + " did not start");
    if (std::string failure = w.PlayFile(file); !failure.empty()) return Fail(file, failure);
    return CheckOpenedOnce(w, file, false);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "usage: room_script [--rate HZ] solution|walkthrough|case ROOM FILE\n";
    int rate = 60;
    if (argc == 6 && std::string_view(argv[1]) == "--rate") {
        char* end = nullptr;
        const long hz = std::strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || hz < 10 || hz > 1000) {
            std::fprintf(stderr, "room_script: --rate '%s' is not a frame rate 10..1000 Hz\n",
                         argv[2]);
            return 2;
        }
        rate = static_cast<int>(hz);
        argv += 2;
        argc -= 2;
    }
    if (argc != 4) {
        std::fputs(usage.c_str(), stderr);
        return 2;
    }
    const std::string kind = argv[1];
    char* end = nullptr;
    const long id = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || id < 1 || id > GameManager::TOTAL_LEVELS) {
        std::fprintf(stderr, "room_script: '%s' is not a room number 1..%d\n", argv[2],
                     GameManager::TOTAL_LEVELS);
        return 2;
    }
    const std::string file = argv[3];
    int status = 2;
    if (kind == "solution")
        status = Solution(static_cast<int>(id), rate, file);
    else if (kind == "walkthrough")
        status = Walkthrough(static_cast<int>(id), rate, file);
    else if (kind == "case")
        status = Case(static_cast<int>(id), rate, file);
    else
        std::fputs(usage.c_str(), stderr);
    if (status == 0) {
        if (rate == 60)
            std::printf("%s: room %ld, %s passed\n", file.c_str(), id, kind.c_str());
        else
            std::printf("%s: room %ld, %s passed at %d Hz\n", file.c_str(), id, kind.c_str(), rate);
    }
    return status;
}
