/*
 * Builds a fixed scene that exercises sprites, tints, rotation, text in two scripts, particles,
 * tweens and the canvas interface. The drawings are SVG strings compiled in; the constructor
 * writes them to a temporary folder and loads them back as sprites through LoadSprite. It then
 * creates the objects from back to front, adds the interface, and starts a fade from black. The
 * object itself keeps just the folder, which its destructor deletes; the scene objects are left to
 * the scene.
 */
#include "app/EngineTestScene.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace keyhole {

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The art, flat shapes with soft gradients.
constexpr const char* ROOM_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960" viewBox="0 0 540 960">
<defs>
<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a5138"/><stop offset="1" stop-color="#a8714a"/></linearGradient>
<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5a3624"/><stop offset="1" stop-color="#2e1b12"/></linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.42" r="0.6"><stop offset="0" stop-color="#ffd9a0" stop-opacity="0.45"/><stop offset="1" stop-color="#ffd9a0" stop-opacity="0"/></radialGradient>
</defs>
<rect width="540" height="700" fill="url(#wall)"/>
<rect width="540" height="700" fill="url(#glow)"/>
<g fill="#000" fill-opacity="0.06"><rect x="0" y="0" width="30" height="700"/><rect x="90" y="0" width="30" height="700"/><rect x="180" y="0" width="30" height="700"/><rect x="270" y="0" width="30" height="700"/><rect x="360" y="0" width="30" height="700"/><rect x="450" y="0" width="30" height="700"/></g>
<rect y="700" width="540" height="260" fill="url(#floor)"/>
<rect y="688" width="540" height="16" fill="#3b2418"/>
</svg>)svg";

// The panels, knob and keyhole are painted over the wood in document order, so moving a shape up
// the list can hide it.
constexpr const char* DOOR_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="190" height="320" viewBox="0 0 190 320">
<defs>
<linearGradient id="wood" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#c47a3a"/><stop offset="0.55" stop-color="#e0a05a"/><stop offset="1" stop-color="#b06a30"/></linearGradient>
<linearGradient id="brass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe08a"/><stop offset="1" stop-color="#c8902e"/></linearGradient>
</defs>
<rect width="190" height="320" rx="10" fill="#4a2c1a"/>
<rect x="14" y="14" width="162" height="306" rx="6" fill="url(#wood)"/>
<rect x="32" y="34" width="126" height="110" rx="8" fill="#000" fill-opacity="0.12"/>
<rect x="32" y="164" width="126" height="130" rx="8" fill="#000" fill-opacity="0.12"/>
<circle cx="142" cy="172" r="20" fill="url(#brass)"/>
<circle cx="142" cy="172" r="7" fill="#2a160c"/>
<path d="M138 175 L146 175 L149 196 L135 196 Z" fill="#2a160c"/>
</svg>)svg";

// The evenodd rule turns the inner circle of the path into a hole, so whatever lies behind the key
// shows through its ring.
constexpr const char* KEY_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="60" viewBox="0 0 140 60">
<defs><linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe7a0"/><stop offset="1" stop-color="#d49a2a"/></linearGradient></defs>
<path fill="url(#gold)" fill-rule="evenodd" d="M30 6 A24 24 0 1 1 29.9 6 Z M30 20 A10 10 0 1 0 30.1 20 Z"/>
<rect x="50" y="24" width="86" height="12" rx="4" fill="url(#gold)"/>
<rect x="104" y="34" width="10" height="18" rx="2" fill="url(#gold)"/>
<rect x="120" y="34" width="10" height="12" rx="2" fill="url(#gold)"/>
</svg>)svg";

// The same shapes as KEY_SVG with a gradient from white to light grey. The blue and the green key
// use this one, since a tint laid over gold would mix with the yellow.
constexpr const char* SILVER_KEY_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="60" viewBox="0 0 140 60">
<defs><linearGradient id="silver" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#b9bcc6"/></linearGradient></defs>
<path fill="url(#silver)" fill-rule="evenodd" d="M30 6 A24 24 0 1 1 29.9 6 Z M30 20 A10 10 0 1 0 30.1 20 Z"/>
<rect x="50" y="24" width="86" height="12" rx="4" fill="url(#silver)"/>
<rect x="104" y="34" width="10" height="18" rx="2" fill="url(#silver)"/>
<rect x="120" y="34" width="10" height="12" rx="2" fill="url(#silver)"/>
</svg>)svg";

// The gradient's centre sits up and to the left of the middle, which gives the ball its highlight.
constexpr const char* ORB_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
<defs><radialGradient id="glass" cx="0.38" cy="0.34" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="0.25" stop-color="#a8e0ff"/><stop offset="1" stop-color="#2f7fc0"/></radialGradient></defs>
<circle cx="60" cy="60" r="56" fill="url(#glass)"/>
</svg>)svg";

// The outer corners have a radius of 20 and so fit within the slice of 22, which leaves 64 - 2 *
// 22 = 20 in the middle. The hints panel shows this sprite as a sliced image at 420x96; keep the
// radius below the slice when changing either.
constexpr const char* PANEL_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64" data-slice="22">
<rect width="64" height="64" rx="20" fill="#3a2417"/>
<rect x="5" y="5" width="54" height="54" rx="16" fill="#f6e6c8"/>
</svg>)svg";

// Takes a drawing through a real file, so the test covers loading as well as rendering. The name
// becomes the file name and has to differ between drawings, or one would overwrite another. A
// failed load is logged and gives a null sprite, and the scene is still built.
std::shared_ptr<Sprite> Art(const fs::path& folder, const char* name, const char* svg) {
    const fs::path file = folder / (std::string(name) + ".svg");
    // The stream is a temporary that closes at the end of this statement, so the text is fully
    // written before LoadSprite opens the file.
    std::ofstream(file) << svg;
    std::string error;
    auto sprite = LoadSprite(file.string(), std::string("test-scene/") + name + ".svg", error);
    if (!sprite) Log::Error("engine test scene: " + error);
    return sprite;
}

// Places one sprite in the world. The angle is in degrees around z, and the scale applies to x and
// y alike while z stays 1.
GameObject* Put(Scene& scene, const char* name, const std::shared_ptr<Sprite>& sprite, Vec3 at,
                float degrees = 0, float scale = 1, Color color = Color::White()) {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalEulerAngles({0, 0, degrees});
    o->transform()->SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    return o;
}

// Uses one point for both anchors, so the element is tied to a spot of its parent and does not
// stretch with it. The title, for example, is anchored at {0.5, 1} and moved by -70, the hints at
// {0.5, 0} and moved by +64, so they keep to opposite edges whatever the height.
RectTransform* Element(Scene& scene, const char* name, Transform* parent, Vec2 anchor, Vec2 size,
                       Vec2 position) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Adds the text to the element's own object, centred, so the element's size is the box the words
// are centred in.
Text* AddText(RectTransform* rt, const char* text, float size, Color color,
              FontStyle style = FontStyle::Normal) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->fontStyle = style;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

}  // namespace

EngineTestScene::EngineTestScene(Scene& scene) {
    std::error_code ec;
    // The process id in the name gives two programs running at once separate folders, so neither
    // overwrites or deletes the other's drawings.
    _folder = fs::temp_directory_path(ec) / ("keyhole-test-scene-" + std::to_string(::getpid()));
    // The folder has to exist before the Art calls, because opening a file for writing does not
    // create its parents.
    fs::create_directories(_folder, ec);
    if (ec)
        Log::Error("engine test scene: cannot make '" + _folder.string() + "': " + ec.message());
    // One sprite can serve several objects: the gold key is loaded once and placed three times,
    // the silver one twice.
    const auto room = Art(_folder, "Room", ROOM_SVG);
    const auto door = Art(_folder, "Door", DOOR_SVG);
    const auto key = Art(_folder, "Key", KEY_SVG);
    const auto silver = Art(_folder, "SilverKey", SILVER_KEY_SVG);
    const auto orb = Art(_folder, "Orb", ORB_SVG);
    const auto panel = Art(_folder, "Panel", PANEL_SVG);

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    // The camera stands at z = -10, so a smaller z is nearer to it: room 10, door 5, sign 4, keys
    // 2, sparkles 1, orb 0. Anything added needs a z that fits this order.
    cam->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.18f, 0.11f, 0.08f, 1};

    // The world: the room, its door, keys in every pose and a glass orb in front.
    Put(scene, "Room", room, {0, 0, 10}, 0, 1.02f);
    Put(scene, "Door", door, {0, -0.62f, 5});
    Put(scene, "Key", key, {-1.3f, 1.6f, 2}, 30);
    // The two silver keys cover large and small scales as well as tints, and the faint one below
    // them an alpha of 0.4 with a half turn.
    Put(scene, "Key (large, blue)", silver, {1.3f, 1.45f, 2}, -45, 1.4f, {0.45f, 0.65f, 1, 1});
    Put(scene, "Key (small, green)", silver, {-1.55f, 0.3f, 2}, 0, 0.6f, {0.45f, 0.95f, 0.45f, 1});
    Put(scene, "Key (faint)", key, {1.5f, 0.3f, 2}, 180, 0.8f, {1, 1, 1, 0.4f});
    GameObject* spinner = Put(scene, "Key (turning)", key, {-1.55f, -0.9f, 2}, 0, 0.7f);
    // One turn takes 6 seconds, or 60 degrees a second. The linear ease keeps that speed across
    // the point where the loop starts again; an ease that slows at the ends would make the key
    // pause there. The mode is needed because a target of 360 is the same pose as the start.
    tween::LocalRotate(spinner->transform(), {0, 0, 360}, 6, tween::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // Half transparent and in front of the sparkles, which share its x and y, so blending over
    // moving particles can be seen.
    Put(scene, "Orb", orb, {0.8f, -1.65f, 0}, 0, 0.9f, {1, 1, 1, 0.5f});

    GameObject* label = scene.CreateObject("Door sign");
    label->transform()->SetLocalPosition({0, 0.09f, 4});
    auto* sign = label->AddComponent<TextLabel>();
    // Cyrillic, Latin and a line break in one label, so a missing glyph or wrong line spacing
    // shows at once.
    sign->text = "Комната 1\nRoom 1";
    sign->fontSize = 26;
    sign->color = {1, 0.95f, 0.84f, 1};

    GameObject* sparks = scene.CreateObject("Sparkles");
    sparks->transform()->SetLocalPosition({0.8f, -1.65f, 1});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // A constant seed, so that runs of the scene can be compared with each other.
    ps->randomSeed = 7;
    ps->shape = ParticleShape::Circle;
    ps->radius = 0.3f;
    ps->startLifetime = {0.8f, 1.6f};
    ps->startSpeed = {0.2f, 0.6f};
    ps->startSize = {0.06f, 0.16f};
    ps->startColor = {1, 0.88f, 0.5f, 1};
    ps->endColor = {1, 1, 1, 0};
    // With lifetimes from 0.8 to 1.6, 1.2 on average, a rate of 14 keeps about 17 sparkles alive
    // at a time.
    ps->rateOverTime = 14;

    // The interface: a title, the honest subtitle in both languages, a panel of hints.
    GameObject* ui = scene.CreateObject("Interface");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    // Fetched after the RectTransform has been added, so that the elements are parented to the
    // transform the object ends up with. Keep this order.
    Transform* canvas = ui->transform();
    AddText(Element(scene, "Title", canvas, {0.5f, 1}, {430, 90}, {0, -70}), "Keyhole", 64,
            {1, 0.95f, 0.82f, 1}, FontStyle::Bold);
    AddText(Element(scene, "Subtitle", canvas, {0.5f, 1}, {430, 40}, {0, -128}),
            "Engine test scene: the rooms are not built yet", 18, {1, 0.9f, 0.75f, 1});
    AddText(Element(scene, "Subtitle (ru)", canvas, {0.5f, 1}, {430, 40}, {0, -156}),
            "Тестовая сцена движка: комнат ещё нет", 18, {1, 0.9f, 0.75f, 1});

    RectTransform* hints = Element(scene, "Hints", canvas, {0.5f, 0}, {420, 96}, {0, 64});
    // The group sits on the panel's object and the text is a child of it, so one alpha covers
    // both.
    hints->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.92f;
    auto* back = hints->gameObject()->AddComponent<Image>();
    back->sprite = panel;
    back->imageType = ImageType::Sliced;
    // 390x80 inside the 420x96 panel leaves a margin of 15 at the sides and 8 above and below.
    RectTransform* hintText =
        Element(scene, "Text", hints->transform(), {0.5f, 0.5f}, {390, 80}, {});
    Text* h = AddText(hintText,
                      "Arrows tilt the device, S shakes it\n"
                      "Стрелки наклоняют, S встряхивает",
                      18, {0.23f, 0.14f, 0.09f, 1});
    h->lineSpacing = 1.15f;

    // The opening: the whole screen comes up from black.
    RectTransform* cover = Element(scene, "Cover", canvas, {0.5f, 0.5f}, {4000, 4000}, {});
    // The cover is created after the other elements and is far larger than the default window, so
    // it hides the interface as well as the world until it fades.
    auto* coverGroup = cover->gameObject()->AddComponent<CanvasGroup>();
    // An invisible or fading cover must not swallow touches meant for what lies under it.
    coverGroup->blocksRaycasts = false;
    cover->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 1};
    // Once the fade is over the cover is switched off instead of staying as a huge transparent
    // image. The callback holds a plain pointer, so the cover must not be destroyed while the fade
    // is running.
    tween::Fade(coverGroup, 0, FADE_SECONDS).OnComplete([cover] {
        cover->gameObject()->SetActive(false);
    });
}

// Removes the folder with the drawings in it. The error_code overload is used because an exception
// leaving a destructor would end the program, and a leftover temporary folder is not worth that.
EngineTestScene::~EngineTestScene() {
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

}  // namespace keyhole
