// The event bus and the typed game notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/Core/EventsManager.h"
#include "game/Core/GameEvents.h"

using DefaultNamespace::GameEvents;

namespace {
// Listeners write their names into one log owned by the fixture, so comparing that log shows both
// who was called and in what order. Handlers reach a listener either by event name through a bus
// component or through the typed notifications of GameEvents. Each test gets its own scene, bus
// and log, but the typed notifications are shared by the whole process, so they are reset before
// and after every test.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    EventsManager* bus = nullptr;
    void OnEvent(EventsManager::IEventArg*) { log->push_back(name); }
    void AddsAnother(EventsManager::IEventArg*) {
        log->push_back(name + "+");
        // Binds OnEvent rather than this method, so the late handler logs the bare name and can be
        // told apart from the "+" entry.
        bus->RegisterEventHandler("E", EventsManager::Method::Bind(this, &Listener::OnEvent));
    }
    void OnLevel(int id) { log->push_back(name + std::to_string(id)); }
};

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        GameEvents::Reset();
        bus = scene.CreateObject("Events")->AddComponent<EventsManager>();
    }
    void TearDown() override { GameEvents::Reset(); }
    engine::Scene scene;
    EventsManager* bus = nullptr;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(Events, RegistrationIsOncePerHandlerAndRemovalIsSilent) {
    Listener a{&log, "a"}, b{&log, "b"};
    auto ha = EventsManager::Method::Bind(&a, &Listener::OnEvent);
    bus->RegisterEventHandler("E", ha);
    // Registering the same bound handler again must add nothing, or the log would read a, a, b.
    bus->RegisterEventHandler("E", ha);
    bus->RegisterEventHandler("E", EventsManager::Method::Bind(&b, &Listener::OnEvent));
    bus->ExecuteEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    bus->UnregisterEventHandler("E", ha);
    bus->UnregisterEventHandler("E", ha);        // not there any more
    bus->UnregisterEventHandler("Never", ha);    // a name never registered
    bus->ExecuteEvent("Nobody");                 // a name with no list
    log.clear();
    bus->ExecuteEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(Events, AHandlerRegisteredDuringARaiseIsCalledInThatRaise) {
    Listener adder{&log, "x", bus};
    bus->RegisterEventHandler("E", EventsManager::Method::Bind(&adder, &Listener::AddsAnother));
    bus->ExecuteEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"x+", "x"}));
}

TEST_F(Events, TheFirstBusStaysTheInstanceUntilItIsGone) {
    auto* second = scene.CreateObject("Second")->AddComponent<EventsManager>();
    EXPECT_EQ(EventsManager::Instance(), bus);
    scene.Destroy(bus->gameObject());
    // Destroy only queues the object; the flush carries it out, so Instance is checked after the
    // bus has really gone.
    scene.FlushDestroys();
    EXPECT_EQ(EventsManager::Instance(), nullptr);
    (void)second;
}

TEST_F(Events, TypedNotificationsRaiseInOrderAndAreSafeWithNoSubscriber) {
    GameEvents::OnLevelStarted.Raise(3);  // only the do-nothing handler
    Listener a{&log, "a"}, b{&log, "b"};
    GameEvents::OnLevelCompleted.Add(GameEvents::LevelHandler::Bind(&a, &Listener::OnLevel));
    GameEvents::OnLevelCompleted.Add(GameEvents::LevelHandler::Bind(&b, &Listener::OnLevel));
    GameEvents::OnLevelCompleted.Raise(7);
    // A newly made binding of the same object and method matches the one added earlier, so 8
    // reaches only b.
    GameEvents::OnLevelCompleted.Remove(GameEvents::LevelHandler::Bind(&a, &Listener::OnLevel));
    GameEvents::OnLevelCompleted.Raise(8);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "b8"}));
}
