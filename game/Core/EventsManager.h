// The event bus: events addressed by name, each with one optional argument, delivered at once to
// every registered handler in registration order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

class EventsManager : public engine::Behaviour {
    KH_COMPONENT(EventsManager, engine::Behaviour)

public:
    // Every event argument implements this marker; an event may also carry none (null).
    class IEventArg {
    public:
        virtual ~IEventArg() = default;
    };
    // A handler: one method of one object; the same method of the same object is one handler.
    using Method = engine::Delegate<IEventArg*>;

    static EventsManager* Instance() { return _instance.get(); }

    // Adds the handler unless it is registered for this name already.
    void RegisterEventHandler(const std::string& eventName, const Method& method);
    // Removes the first occurrence; silent when there is none.
    void UnregisterEventHandler(const std::string& eventName, const Method& method);
    // Calls every handler of the name in order; one appended during the walk is called too.
    void ExecuteEvent(const std::string& eventName, IEventArg* arg = nullptr);

protected:
    void Awake() override;

private:
    static engine::Ref<EventsManager> _instance;
    std::map<std::string, std::vector<Method>, std::less<>> events;
};
