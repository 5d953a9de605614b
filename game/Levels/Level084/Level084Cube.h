// Room 084: a numbered cube on the path board. It watches its own links: every time the path
// travels one of them its number drops by one; it reads "OK" at zero and "X" below.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}
class Level084Node;

class Level084Cube : public engine::Behaviour {
    KH_COMPONENT(Level084Cube, engine::Behaviour)

public:
    // One watched link, by its two ends in either order.
    struct Link {
        engine::Ref<Level084Node> nodeLeft;
        engine::Ref<Level084Node> nodeRight;
    };

    std::vector<Link> links;  // listed twice, a link counts twice
    int defaultValue = 0;     // how often the path must travel these links

    // The path has travelled the link between the two nodes.
    void OnLinkActivated(const Level084Node* nodeLeft, const Level084Node* nodeRight);
    void DecreaseValue();
    bool Valid() const { return _value == 0; }
    void Reset();
    int Value() const { return _value; }
    // What the cube reads at a value.
    static std::string Label(int value);

protected:
    void Awake() override;

private:
    void OnValueChanged();

    engine::Ref<engine::TextLabel> _textComponent;
    int _value = 0;
};

namespace engine {
template <>
struct FieldCodec<Level084Cube::Link> {
    static void Read(const nlohmann::json& j, Level084Cube::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level084Cube::Link& v);
};
}  // namespace engine
