// A widget's event (a button's click, a toggle's change): the methods bound in the template,
// called first and in order, then the listeners added in code. The event's value (a toggle's
// new state) goes to bound methods that take an argument unless the binding fixes its own.
//
//   "onClick": [{"target": "@/GameManager:GameManager", "method": "ShowPauseDialog"}]
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/FieldCodec.h"

namespace engine {

template <class... A>
class UiEvent {
public:
    using Listener = std::function<void(A...)>;
    using ListenerId = int;

    std::vector<MethodBinding> bindings;

    ListenerId AddListener(Listener listener) {
        _listeners.emplace_back(++_lastId, std::move(listener));
        return _lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
    }
    // Only the listeners added in code; the template's bindings stay.
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }

    // A handler may add or remove listeners (or destroy the widget's object) while it runs:
    // the calls of this Invoke are fixed when it starts.
    void Invoke(A... args) const {
        const auto bindings_ = bindings;
        const auto listeners = _listeners;
        const MethodArg arg = ToArg(args...);
        for (const auto& b : bindings_) b.Invoke(arg);
        for (const auto& [id, l] : listeners)
            if (l) l(args...);
    }

private:
    static MethodArg ToArg() { return {}; }
    template <class T>
    static MethodArg ToArg(const T& v) {
        if constexpr (std::is_constructible_v<MethodArg, T> &&
                      (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                       std::is_same_v<T, float> || std::is_same_v<T, std::string>))
            return MethodArg(v);
        else
            return {};
    }

    std::vector<std::pair<ListenerId, Listener>> _listeners;
    ListenerId _lastId = 0;
};

// Read from a list of bindings, or a single one.
template <class... A>
struct FieldCodec<UiEvent<A...>> {
    static void Read(const nlohmann::json& j, UiEvent<A...>& v, ReadContext& ctx,
                     const std::string& p) {
        if (j.is_object()) {
            v.bindings.resize(1);
            FieldCodec<MethodBinding>::Read(j, v.bindings[0], ctx, p);
            return;
        }
        FieldCodec<std::vector<MethodBinding>>::Read(j, v.bindings, ctx, p);
    }
    static nlohmann::json Write(const UiEvent<A...>& v) {
        return FieldCodec<std::vector<MethodBinding>>::Write(v.bindings);
    }
};

}  // namespace engine
