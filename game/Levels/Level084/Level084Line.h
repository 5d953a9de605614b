// Room 084: one straight piece of the drawn path. Its picture is a stretched stroke that grows
// along the piece's local up axis from its root; the length is the stroke's height, between a
// 0.1 stub and a whole 1.0.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

class Level084Line : public engine::Behaviour {
    KH_COMPONENT(Level084Line, engine::Behaviour)

public:
    static constexpr float MIN_LENGTH = 0.1f;
    static constexpr float MAX_LENGTH = 1.0f;

    void SetLength(float length);
    float Length() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteComponent;
};
