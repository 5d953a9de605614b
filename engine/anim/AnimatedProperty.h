// How an animation track reaches the number it drives: a property of a component on the target
// object. Transform's position, rotation and scale are built in; any number or vector/colour
// element of a component's template fields ("color.a", "alpha") works through reflection; and a
// module can register properties of its own types that need code (a setter with side effects, a
// value no field holds) with AnimatableProperties::Register.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

struct PropertyAccessor {
    std::function<float()> get;
    std::function<void(float)> set;
    explicit operator bool() const { return get && set; }
};

class AnimatableProperties {
public:
    using Getter = std::function<float(Component&)>;
    using Setter = std::function<void(Component&, float)>;

    // From a static initialiser, like component registration; returns true for that.
    //   static const bool kh_fill = engine::AnimatableProperties::Register(
    //       "Image", "fillAmount", [](Component& c) {...}, [](Component& c, float v) {...});
    // Applies to the type and the types derived from it.
    static bool Register(std::string typeName, std::string property, Getter get, Setter set);

    // The property on `target`: on its component of type `component` when one is named,
    // otherwise on the first component that has it. An empty accessor, with the reason in `why`,
    // when there is none. The accessor does nothing once the component is destroyed.
    static PropertyAccessor Bind(GameObject& target, std::string_view component,
                                 std::string_view property, std::string& why);
};

}  // namespace engine
