// Writes down the game flow's notifications and bus events, in the order they come.
#pragma once

#include <string>
#include <vector>

#include "game/Core/EventsManager.h"
#include "game/Core/GameEvents.h"
#include "game/Core/GameManager.h"

namespace flowtest {

// Turns the flow's typed notifications and three named bus events into lines of text in one shared
// list, so a test can check what happened, how often and in what order. Listen subscribes the
// private handlers; from then on each one appends an entry, with the level id after a space where
// there is one. Count and Only then read the list.
struct Journal {
    std::vector<std::string> entries;

    // Needs a living EventsManager, since its instance is used without a check, so the world has
    // to exist first. The handlers are bound to this object's address; a copy of the journal would
    // not receive anything.
    void Listen() {
        using DefaultNamespace::GameEvents;
        GameEvents::OnLevelStarted.Add(GameEvents::LevelHandler::Bind(this, &Journal::Started));
        GameEvents::OnLevelCompleted.Add(GameEvents::LevelHandler::Bind(this, &Journal::Completed));
        GameEvents::OnLevelSkipped.Add(GameEvents::LevelHandler::Bind(this, &Journal::Skipped));
        GameEvents::OnLevelFailed.Add(GameEvents::LevelHandler::Bind(this, &Journal::Failed));
        GameEvents::OnHelpRequested.Add(GameEvents::LevelHandler::Bind(this, &Journal::Help));
        GameEvents::OnLoadingScreenShown.Add(GameEvents::Handler::Bind(this, &Journal::Covered));
        GameEvents::OnCongratulationsCompleted.Add(
            GameEvents::Handler::Bind(this, &Journal::Congratulated));
        auto* bus = EventsManager::Instance();
        bus->RegisterEventHandler("ShowGame",
                                  EventsManager::Method::Bind(this, &Journal::ShowGame));
        bus->RegisterEventHandler("ShowMenu",
                                  EventsManager::Method::Bind(this, &Journal::ShowMenu));
        bus->RegisterEventHandler("ChangeLevelState",
                                  EventsManager::Method::Bind(this, &Journal::Changed));
    }
    // Only the entries that start with `prefix`.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of an entry. The prefix
        // "changed" keeps "changed 1" and "changed 2", and an empty prefix keeps everything.
        for (const auto& e : entries)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    int Count(const std::string& entry) const {
        int n = 0;
        // Whole entries are compared, so "changed 1" does not count "changed 10".
        for (const auto& e : entries) n += e == entry;
        return n;
    }

private:
    void Add(const std::string& what, int id) {
        entries.push_back(what + " " + std::to_string(id));
    }
    void Started(int id) { Add("started", id); }
    void Completed(int id) { Add("completed", id); }
    void Skipped(int id) { Add("skipped", id); }
    void Failed(int id) { Add("failed", id); }
    void Help(int id) { Add("help", id); }
    void Covered() { entries.push_back("cover shown"); }
    void Congratulated() { entries.push_back("congratulated"); }
    void ShowGame(EventsManager::IEventArg*) { entries.push_back("ShowGame"); }
    void ShowMenu(EventsManager::IEventArg*) { entries.push_back("ShowMenu"); }
    void Changed(EventsManager::IEventArg* arg) {
        // The cast is unchecked, so this handler may only be registered for an event whose
        // argument is a ChangeLevelStateArg.
        Add("changed", static_cast<GameManager::ChangeLevelStateArg*>(arg)->levelID);
    }
};

}  // namespace flowtest
