/*
 * Tracks one finger stroke over a graph of dots and links. A press or drag becomes a world point,
 * and a dot reached there lights, beeps and becomes the end from which the next link must run. A
 * drag takes a dot only if an unlit link joins it to that end; lifting the finger clears the lit
 * links and the count. Once every link is lit, _leaving makes the pointer handlers return at once,
 * and the board's exit ends by opening the room.
 */
#include "game/Levels/Level070/Level070Minigame.h"

#include <cmath>
#include <tuple>

#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level070/Level070Dot.h"

KH_REGISTER(Level070Minigame) {
    type.Field("links", &Level070Minigame::links);
    type.Field("dots", &Level070Minigame::dots);
    type.Field("dynamicLine", &Level070Minigame::dynamicLine);
    type.Field("_camera", &Level070Minigame::_camera);
    type.Field("_currentDot", &Level070Minigame::_currentDot);
    type.Field("_colorActive", &Level070Minigame::_colorActive);
    type.Field("_colorInactive", &Level070Minigame::_colorInactive);
    type.Field("beepSound", &Level070Minigame::beepSound);
    type.Field("_dotsActivated", &Level070Minigame::_dotsActivated);
    type.Field("shadow", &Level070Minigame::shadow);
}

// The members of a link as the template writes them.
constexpr auto LEVEL070_MINIGAME_LINK_MEMBERS = std::make_tuple(
    Member("dotFrom", &Level070Minigame::Link::dotFrom),
    Member("dotTo", &Level070Minigame::Link::dotTo), Member("link", &Level070Minigame::Link::link),
    Member("activated", &Level070Minigame::Link::activated));

namespace engine {
// Read and Write share one member table, so a member added there is handled in both directions.
void FieldCodec<Level070Minigame::Link>::Read(const nlohmann::json& j, Level070Minigame::Link& v,
                                              ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "link", LEVEL070_MINIGAME_LINK_MEMBERS);
}

nlohmann::json FieldCodec<Level070Minigame::Link>::Write(const Level070Minigame::Link& v) {
    return WriteRecord(v, LEVEL070_MINIGAME_LINK_MEMBERS);
}
}  // namespace engine

bool Level070Minigame::Link::Linked(const Level070Dot* dotOne, const Level070Dot* dotTwo) const {
    const Level070Dot* from = dotFrom.get();
    const Level070Dot* to = dotTo.get();
    // A null matches nothing, so a link with an empty end is not found while _currentDot is still
    // empty.
    if (!from || !to || !dotOne || !dotTwo) return false;
    return (from == dotOne && to == dotTwo) || (from == dotTwo && to == dotOne);
}

// Give each pair of dots one link at most: a second one further down the list would never be
// returned.
Level070Minigame::Link* Level070Minigame::GetLink(const Level070Dot* dotFrom,
                                                  const Level070Dot* dotTo) {
    for (Link& l : links)
        if (l.Linked(dotFrom, dotTo)) return &l;
    return nullptr;
}

bool Level070Minigame::HasFreeLinks(const Level070Dot* dot) const {
    if (!dot) return false;
    for (const Link& l : links)
        if (!l.activated && (l.dotFrom.get() == dot || l.dotTo.get() == dot)) return true;
    return false;
}

// Not a plain query: a true result also advances the walkthrough, so call it only when the answer
// is acted on.
bool Level070Minigame::PuzzleSolved() {
    for (const Link& l : links)
        if (!l.activated) return false;
    Room::AdvanceHelp();
    return true;
}

float Level070Minigame::BeepPitch(int32_t dotsBefore) {
    // The pitch rises towards 1: no dots before gives 1 - 12 * 0.035 = 0.58, one gives 0.615, and
    // twelve give 1.
    return 1 + static_cast<float>(12 - dotsBefore) * -PITCH_STEP;
}

void Level070Minigame::Start() {
    _camera = engine::Ref<engine::Camera>(engine::Camera::main(scene()));
    AudioManager::OnAudioSettingsChanged.Add(
        engine::Delegate<>::Bind(this, &Level070Minigame::OnAudioSettingsChangedHandler));
    // Lets OnDestroy skip the removal when Start never ran.
    _subscribed = true;
    // Called once by hand, so the source has the current mute setting before any change is
    // announced.
    OnAudioSettingsChangedHandler();
    for (Link& l : links)
        if (engine::SpriteRenderer* sprite = l.link.get()) sprite->color = _colorInactive;
}

void Level070Minigame::OnDestroy() {
    if (!_subscribed) return;
    AudioManager::OnAudioSettingsChanged.Remove(
        engine::Delegate<>::Bind(this, &Level070Minigame::OnAudioSettingsChangedHandler));
    _subscribed = false;
}

void Level070Minigame::OnAudioSettingsChangedHandler() {
    AudioManager* audio = AudioManager::Instance();
    if (engine::AudioSource* source = beepSound.get())
        source->SetMute(audio && audio->SoundsMuted());
}

engine::Vec2 Level070Minigame::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = _camera.get();
    // Stands in when the cached camera is gone; the const_cast is there because this method is
    // const and main takes the scene.
    if (!camera) camera = engine::Camera::main(const_cast<Level070Minigame*>(this)->scene());
    if (!camera) return {};
    const engine::Vec3 point =
        camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    return {point.x, point.y};
}

// A dot reached: it lights, beeps one step higher than the last and becomes the stroke's end.
void Level070Minigame::Reach(Level070Dot& dot) {
    dot.Activate();
    if (engine::AudioSource* source = beepSound.get()) {
        // Uses the count before the increment below, so the first dot of a stroke gets
        // BeepPitch(0).
        source->SetPitch(BeepPitch(_dotsActivated));
        AudioManager* audio = AudioManager::Instance();
        source->SetMute(audio && audio->SoundsMuted());
        source->Play();
    }
    ++_dotsActivated;
    _currentDot = &dot;
}

// As a child of the dot the line sits at the dot's own place, and StretchLine measures from there
// to the finger.
void Level070Minigame::AttachLine(Level070Dot& dot) {
    engine::Transform* line = dynamicLine.get();
    if (!line) return;
    line->SetParent(dot.transform(), false);
    line->SetLocalPosition({0, 0, 0.1f});
}

void Level070Minigame::StretchLine(engine::Vec2 finger) {
    engine::Transform* line = dynamicLine.get();
    if (!line) return;
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    const engine::Vec3 at = line->position();
    const float dx = finger.x - at.x;
    const float dy = finger.y - at.y;
    const float a = std::atan2(dy, dx) * DEGREES;
    // The line runs along its local y axis: a finger 0.5 units away gives a y scale of 20 * 0.5 =
    // 10.
    line->SetLocalScale({1, LINE_FACTOR * std::sqrt(dx * dx + dy * dy), 1});
    // Adding 270 points the y axis at the finger: straight up is 90 + 270 = 360, no turn, and to
    // the right is 270, a quarter turn clockwise.
    line->SetLocalEulerAngles({0, 0, a + 270});
}

// A press needs no link, so a stroke may start at any dot. If two dots overlap under the finger,
// the later one in the list becomes the stroke's end.
void Level070Minigame::OnPointerDown(engine::PointerEventData& eventData) {
    if (_leaving) return;
    const engine::Vec2 point = WorldPoint(eventData);
    // Every dot under the finger counts, not just the first.
    for (const engine::Ref<Level070Dot>& ref : dots) {
        Level070Dot* dot = ref.get();
        if (!dot || !dot->Overlap(point)) continue;
        Reach(*dot);
        AttachLine(*dot);
    }
}

void Level070Minigame::OnDrag(engine::PointerEventData& eventData) {
    if (_leaving) return;
    const engine::Vec2 point = WorldPoint(eventData);
    // Stays false when the finger is between dots or on one that cannot be taken; only then is the
    // line stretched to it.
    bool taken = false;
    for (const engine::Ref<Level070Dot>& ref : dots) {
        Level070Dot* dot = ref.get();
        if (!dot || !dot->Overlap(point)) continue;
        // A dot joined to the stroke's end only by a lit link, or not at all, is passed over.
        Link* link = GetLink(_currentDot.get(), dot);
        // Reach moves _currentDot, so a later dot in this loop is judged from the one just taken.
        if (!link || link->activated) continue;
        taken = true;
        Reach(*dot);
        AttachLine(*dot);
        // Drops the stretch left from the last segment, as the line now starts at the new dot.
        if (engine::Transform* line = dynamicLine.get()) line->SetLocalScale({1, 1, 1});
        if (engine::SpriteRenderer* sprite = link->link.get()) sprite->color = _colorActive;
        link->activated = true;
        // The link must be marked before this test. A dot with an unlit link proves the figure
        // unfinished, which spares the full scan. In a triangle A, B, C the third link ends back
        // at A, where both links are now lit, so PuzzleSolved runs and returns true.
        if (HasFreeLinks(dot) || !PuzzleSolved()) continue;
        Leave();
        return;
    }
    if (!taken) StretchLine(point);
}

void Level070Minigame::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // The finger lifted off a finished figure: the board leaves with its drawing lit.
    if (_leaving) return;
    // The next stroke beeps from the lowest pitch again.
    _dotsActivated = 0;
    if (engine::Transform* line = dynamicLine.get()) line->SetLocalScale({1, 1, 1});
    for (const engine::Ref<Level070Dot>& dot : dots)
        if (dot) dot->Deactivate();
    for (Link& l : links) {
        if (engine::SpriteRenderer* sprite = l.link.get()) sprite->color = _colorInactive;
        l.activated = false;
    }
}

// Solved: no touch reaches the board any more; its shadow fades as it flies up out of the room,
// and once it is gone the success sound plays and the door opens.
void Level070Minigame::Leave() {
    _leaving = true;
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (engine::SpriteRenderer* under = shadow.get())
        engine::tween::Fade(under, 0, LEAVE_TIME).SetEase(engine::Ease::InBack);
    engine::Transform* holder = transform()->parent();
    // With no parent there is nothing to fly, so the sound and the opening come at once instead of
    // after the tween.
    if (!holder) {
        Room::PlaySound("Success");
        Room::Open();
        return;
    }
    // The parent is moved, so everything under it goes along.
    engine::tween::LocalMoveY(holder, LEAVE_HEIGHT, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([holder = engine::Ref<engine::Transform>(holder)] {
            // Up there it would still show at the top of a tall screen: it is put away.
            if (engine::Transform* gone = holder.get()) gone->gameObject()->SetActive(false);
            // Outside the null test above, so the room opens even if the holder is gone by then.
            Room::PlaySound("Success");
            Room::Open();
        });
}
