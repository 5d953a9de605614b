// A callable with an identity: two delegates bound to the same method of the same object compare
// equal, so a handler can be registered once and removed again by naming it a second time.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // A member function of an object. If the object derives from engine::Object, a call after
    // it was destroyed does nothing.
    template <class T>
    static Delegate Bind(T* object, void (T::*method)(Args...)) {
        Delegate d;
        d._object = object;
        d._methodType = typeid(method);
        static_assert(sizeof(method) <= sizeof(d._methodBytes));
        std::memcpy(d._methodBytes, &method, sizeof(method));
        d._methodSize = sizeof(method);
        if constexpr (std::is_base_of_v<Object, T>) {
            std::weak_ptr<LifeToken> life = static_cast<const Object*>(object)->lifeToken();
            d._call = [object, method, life](Args... args) {
                if (auto l = life.lock(); l && l->alive) (object->*method)(args...);
            };
        } else {
            d._call = [object, method](Args... args) { (object->*method)(args...); };
        }
        return d;
    }

    // A free callable; `key` gives it its identity (two delegates with the same key are equal).
    static Delegate Function(const void* key, std::function<void(Args...)> fn) {
        Delegate d;
        d._object = key;
        d._call = std::move(fn);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(_call); }
    void operator()(Args... args) const {
        if (_call) _call(args...);
    }

    bool operator==(const Delegate& o) const {
        return _object == o._object && _methodType == o._methodType &&
               _methodSize == o._methodSize &&
               std::memcmp(_methodBytes, o._methodBytes, _methodSize) == 0;
    }

private:
    const void* _object = nullptr;
    std::type_index _methodType = typeid(void);
    unsigned char _methodBytes[2 * sizeof(void*)] = {};
    size_t _methodSize = 0;
    std::function<void(Args...)> _call;
};

// A list of delegates raised in subscription order. Raising walks a snapshot, so handlers added
// or removed by a handler take effect from the next raise.
template <class... Args>
class Event {
public:
    void Add(Delegate<Args...> d) { _handlers.push_back(std::move(d)); }
    // Removes the last occurrence of the same handler, if any.
    void Remove(const Delegate<Args...>& d) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
            if (*it == d) {
                _handlers.erase(std::next(it).base());
                return;
            }
    }
    void Raise(Args... args) const {
        const auto snapshot = _handlers;
        for (const auto& h : snapshot) h(args...);
    }
    void Clear() { _handlers.clear(); }
    size_t size() const { return _handlers.size(); }

private:
    std::vector<Delegate<Args...>> _handlers;
};

}  // namespace engine
