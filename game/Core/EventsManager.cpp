#include "game/Core/EventsManager.h"

#include <algorithm>

KH_REGISTER(EventsManager) {}

engine::Ref<EventsManager> EventsManager::_instance;

void EventsManager::Awake() {
    if (!_instance) _instance = this;
    events.clear();
}

void EventsManager::RegisterEventHandler(const std::string& eventName, const Method& method) {
    auto& list = events[eventName];
    if (std::find(list.begin(), list.end(), method) == list.end()) list.push_back(method);
}

void EventsManager::UnregisterEventHandler(const std::string& eventName, const Method& method) {
    auto it = events.find(eventName);
    if (it == events.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), method);
    if (found != list.end()) list.erase(found);
}

void EventsManager::ExecuteEvent(const std::string& eventName, IEventArg* arg) {
    auto it = events.find(eventName);
    if (it == events.end()) return;
    // By position, with the length read afresh each step; a copy of the handler is called so
    // that a handler unregistering itself does not pull the ground from under its own call.
    for (size_t i = 0; i < it->second.size(); ++i) {
        const Method handler = it->second[i];
        handler(arg);
    }
}
