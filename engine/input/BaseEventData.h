// What every event carries: the event system it belongs to and a "used" flag a handler sets to
// tell the sender the event was consumed.
#pragma once

namespace engine {

class EventSystem;
class BaseInputModule;
class GameObject;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem& eventSystem) : _eventSystem(&eventSystem) {}
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    bool used() const { return _used; }
    void Use() { _used = true; }
    virtual void Reset() { _used = false; }

    EventSystem& eventSystem() const { return *_eventSystem; }
    BaseInputModule* currentInputModule() const;
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* selected);

private:
    EventSystem* _eventSystem;
    bool _used = false;
};

}  // namespace engine
