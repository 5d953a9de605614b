// Room 070: the one-stroke board. The finger goes down on a dot and, without lifting, runs from
// dot to dot along the drawn links; every link passed lights up, each link once a stroke, while a
// dot may be crossed again through another link. Each dot reached beeps a little higher than the
// one before. Lifting the finger wipes the drawing. With every link lit in one stroke the board
// flies up and away, the success sound plays and the door opens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class AudioSource;
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Level070Dot;

class Level070Minigame : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
    KH_COMPONENT(Level070Minigame, engine::Behaviour)

public:
    static constexpr int ROOM = 70;
    static constexpr float LINE_FACTOR = 20;     // the line's length at scale 1 is 1/20 unit
    static constexpr float PITCH_STEP = 0.035f;  // each dot of a stroke beeps this much higher
    static constexpr float LEAVE_HEIGHT = 5;     // where the board flies to, above the room
    static constexpr float LEAVE_TIME = 1;

    // One edge of the figure; it has no direction.
    struct Link {
        engine::Ref<Level070Dot> dotFrom;
        engine::Ref<Level070Dot> dotTo;
        engine::Ref<engine::SpriteRenderer> link;  // its picture
        bool activated = false;                    // lit in the current stroke

        // Joins exactly these two dots, either way round.
        bool Linked(const Level070Dot* dotOne, const Level070Dot* dotTwo) const;
    };

    std::vector<Link> links;
    std::vector<engine::Ref<Level070Dot>> dots;  // every dot of the board, in a fixed order
    engine::Ref<engine::Transform> dynamicLine;  // follows the finger from the current dot
    engine::Ref<engine::Camera> _camera;
    engine::Ref<Level070Dot> _currentDot;    // where the stroke stands; kept after a lift
    engine::Color _colorActive{1, 1, 1, 1};  // a lit link
    engine::Color _colorInactive{0.56078434f, 0.3019608f, 0.105882354f, 1};
    engine::Ref<engine::AudioSource> beepSound;  // the board's own source, not the pool's
    int32_t _dotsActivated = 0;                  // dots reached in the current stroke
    engine::Ref<engine::SpriteRenderer> shadow;  // under the board, fades as it leaves

    // The first link joining the two dots, or null.
    Link* GetLink(const Level070Dot* dotFrom, const Level070Dot* dotTo);
    // Some link at the dot is still unlit.
    bool HasFreeLinks(const Level070Dot* dot) const;
    // Every link is lit (an empty figure too); on true the walkthrough moves on.
    bool PuzzleSolved();
    // The beep's pitch for a dot reached after `dotsBefore` others of the stroke.
    static float BeepPitch(int32_t dotsBefore);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Vec2 WorldPoint(const engine::PointerEventData& eventData) const;
    void Reach(Level070Dot& dot);
    void AttachLine(Level070Dot& dot);
    void StretchLine(engine::Vec2 finger);
    void Leave();
    void OnAudioSettingsChangedHandler();

    bool _subscribed = false;
    bool _leaving = false;  // solved: the board is on its way out and keeps its drawing
};

namespace engine {
template <>
struct FieldCodec<Level070Minigame::Link> {
    static void Read(const nlohmann::json& j, Level070Minigame::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level070Minigame::Link& v);
};
}  // namespace engine
