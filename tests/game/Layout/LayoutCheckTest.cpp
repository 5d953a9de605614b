// The layout check: on the real main scene, drawn offscreen so texts are measured with the real
// font, at 540x960, 450x975 and 768x1024 and in both languages, the menus, the dialogs, the
// tutorial messages, the keyboard and every room that has a template show no text and no
// touchable element under the banner's strip, off the screen, or overflowing its frame; no
// button lies over another or is cut off by its list at rest; every inventory slot holds the
// items fitted into it and its selection ring. Rooms are found by looking for every level's
// template where the game looks for it, so a room added later is checked without touching this
// test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelsManager.h"
#include "game/Extensions/Ads/Api/AdController.h"
#include "game/Extensions/Ads/Api/IAdAdapter.h"
#include "game/Help/TutorialController.h"
#include "game/Interaction/Cell.h"
#include "game/Interaction/Entity.h"
#include "game/Interaction/KeyboardController.h"
#include "game/Services/AchievementsPanel.h"
#include "game/Services/PrivacyPolicyDialogController.h"
#include "game/UI/MainMenuController.h"
#include "game/UI/MenuNotice.h"
#include "game/UI/StretchCamera.h"

namespace fs = std::filesystem;
using Vandrel::Extensions::Ads::Api::AdController;
using Vandrel::Extensions::Ads::Api::AdType;

namespace {

const fs::path SOURCE = KEYHOLE_SOURCE_DIR;
constexpr float SLACK = 1.5f;  // pixels of rounding allowed at every edge

// Built with y up, so y1 is the top edge. A box turned inside out (x1 below x0) is a legal value
// here: Intersect returns one when its two boxes do not meet, and Empty then reports it.
struct PixelBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, y up
    bool Overlaps(const PixelBox& o) const {
        // Touching edges do not count: the boxes must share more than SLACK on both axes. A box
        // over x 0..100 and one starting at 98.5 pass as neighbours, since 98.5 is not below 100 -
        // 1.5; one starting at 98 overlaps if their heights do too.
        return x0 < o.x1 - SLACK && o.x0 < x1 - SLACK && y0 < o.y1 - SLACK && o.y0 < y1 - SLACK;
    }
    // Under one pixel on either axis is empty, which also takes in the negative sizes that come
    // from intersecting boxes lying apart.
    bool Empty() const { return x1 - x0 < 1 || y1 - y0 < 1; }
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    std::string Str() const {
        std::ostringstream s;
        s << "x " << int(x0) << ".." << int(x1) << ", y " << int(y0) << ".." << int(y1);
        return s.str();
    }
};

// Takes a rectangle in the space that `toWorld` starts from to the upright pixel box around it.
// All four corners are projected because a rotated element can have its extremes at any of them.
// Rectangles already in world units are passed with an identity matrix.
PixelBox BoxOf(const engine::Camera& camera, const engine::Mat4& toWorld, const engine::Rect& r) {
    // Starts inside out, so the first corner replaces all four values and the later ones can widen
    // the box.
    PixelBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vec2 c : {engine::Vec2{r.xMin(), r.yMin()},
                           {r.xMax(), r.yMin()},
                           {r.xMin(), r.yMax()},
                           {r.xMax(), r.yMax()}}) {
        const engine::Vec3 p = camera.WorldToScreenPoint(toWorld.MultiplyPoint({c.x, c.y, 0}));
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

struct ScreenShape {
    int width, height;
};

// The main scene with the game's own assets and levels, drawn by the real renderer offscreen.
class LayoutWorld {
public:
    // The order matters: the environment is set before the device is created, the preferences and
    // texts are in place before the scene loads, and the cameras and input get the real output
    // size before the first tick. A caller must look at ok() before using anything else, since the
    // constructor gives up halfway when there is no device.
    LayoutWorld(ScreenShape shape, const std::string& lang) : _shape(shape) {
        engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        // The last argument 0 keeps a video driver already chosen in the environment, whereas the
        // ads setting on the next line is forced.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("KEYHOLE_ADS", "off", 1);
        engine::RenderDeviceOptions video;
        video.width = shape.width;
        video.height = shape.height;
        video.hidden = true;
        video.vsync = false;
        video.resizable = false;
        _device = engine::RenderDevice::Create(video);
        // Leaves `_renderer` null and the scene without its content; ok() then returns false, and
        // the destructor skips the detach.
        if (!_device) return;
        _renderer = std::make_unique<engine::SceneRenderer>(*_device);

        // The process id and the width keep test processes running at the same time out of each
        // other's store. Worlds of one width within a process do share the name, so they must live
        // one after another, as the language loops make them do.
        _store = fs::path(KEYHOLE_BINARY_DIR) /
                 ("layout_" + std::to_string(::getpid()) + "_" + std::to_string(shape.width));
        // Starting from an empty store is what brings up the privacy consent, which both tests
        // expect to find first.
        fs::remove_all(_store);
        fs::create_directories(_store);
        scene.time().SetFixedStep(1.0f / 60.0f);
        auto& platform = scene.System<engine::Platform>();
        platform.SetPrefs(engine::PrefsStore::Open(_store));
        platform.prefs().SetString("lang", lang);
        platform.prefs().Save();
        platform.onOpenUrl = [](const std::string&) { return true; };
        platform.texts().LoadAll(SOURCE / "assets");  // the shared texts and every room's own
        auto& assets = scene.System<engine::Assets>();
        assets.SetRoot(SOURCE / "assets", "assets");
        assets.AddRoot(KEYHOLE_SOUNDS_DIR, "sounds");
        _renderer->Attach(scene);
        const auto roots = assets.LoadScene("scenes/Main");
        // An EXPECT, because gtest's fatal assertions return from the function and cannot be used
        // in a constructor.
        EXPECT_FALSE(roots.empty()) << "the main scene did not load";
        const engine::PixelSize out = _device->OutputSize();
        for (engine::Camera* camera : scene.FindObjectsOfType<engine::Camera>(true))
            camera->SetPixelSize(out.width, out.height);
        scene.System<engine::Input>().SetScreen(out.width, out.height, 0);
        // Runs one frame with no time passing, so the objects just loaded are set up before a test
        // reaches for them.
        scene.Tick(0);
    }
    ~LayoutWorld() {
        if (_renderer) _renderer->Detach(scene);
        engine::Log::SetSink({});
        unsetenv("KEYHOLE_ADS");
        std::error_code ec;
        fs::remove_all(_store, ec);
    }
    bool ok() const { return _device != nullptr; }
    // Moves the game on in the fixed steps of a sixtieth of a second set above. Check passes no
    // time itself, so a test must run long enough for a slide or fade to finish before it checks
    // the result.
    void Run(float seconds) { scene.Advance(seconds); }
    GameManager& game() { return *GameManager::Instance(); }
    engine::GameObject* Find(const std::string& path) { return scene.Find(path, true); }

    // Everything wrong with what is on screen now, each line naming `state` and the element.
    std::vector<std::string> Check(const std::string& state, bool keyboardShown = false) {
        _keyboardShown = keyboardShown;
        // Brings the frame up to date with what the test has just switched, without moving any
        // animation on.
        scene.Tick(0);
        std::vector<std::string> problems;
        const engine::PixelSize out = _device->OutputSize();
        const auto W = static_cast<float>(out.width), H = static_cast<float>(out.height);
        const float strip = StretchCamera::BannerStripHeight(W, H);
        const PixelBox screen{0, 0, W, H};
        // The strip is at the top of the screen: with y up, a strip of 100 pixels on a 960 pixel
        // screen would cover y 860 to 960.
        const PixelBox banner{0, H - strip, W, H};
        auto where = [&](const engine::Component& c, const std::string& what) {
            std::string name = c.transform()->path();
            return state + " at " + std::to_string(out.width) + "x" + std::to_string(out.height) +
                   ": " + name + " " + what;
        };
        // The two tests are independent, so an element partly under the banner and partly off the
        // screen gives two lines. SLACK applies here as well: on a screen 540 wide a right edge at
        // 541.5 still passes, and one at 542 does not.
        auto place = [&](const engine::Component& c, const std::string& kind, PixelBox box) {
            if (box.Overlaps(banner))
                problems.push_back(where(c, kind + " lies under the banner (" + box.Str() +
                                                "; the banner from y " +
                                                std::to_string(int(H - strip)) + ")"));
            if (box.x0 < -SLACK || box.y0 < -SLACK || box.x1 > W + SLACK || box.y1 > H + SLACK)
                problems.push_back(where(c, kind + " runs off the screen (" + box.Str() + ")"));
        };

        // The interface, as it is drawn this frame.
        const auto& measure = scene.System<engine::UiSystem>().textMeasurer();
        struct Touchable {
            const engine::Component* what;
            PixelBox box;
        };
        std::vector<Touchable> buttons;
        size_t checkedItems = 0;
        for (const engine::UiDrawItem& item : engine::CollectUiDrawList(scene)) {
            ++checkedItems;
            const engine::Camera* camera = item.canvas ? item.canvas->camera() : nullptr;
            // Elements that are nearly transparent are left out altogether, including ones that
            // take touches, as are those with no camera to place them by.
            if (!camera || item.color.a < 0.05f) continue;
            if (IsBanner(*item.graphic)) continue;  // the banner's own strip
            PixelBox box = BoxOf(*camera, item.localToWorld, item.rect);
            if (item.clipped) {
                // The clip is in world units already, hence the identity matrix. From here on
                // `box` is just the visible part, so the banner and screen tests do not complain
                // about rows scrolled out of view.
                const PixelBox clip = BoxOf(*camera, engine::Mat4{}, item.clip);
                const PixelBox whole = box;
                box = box.Intersect(clip);
                if (box.Empty()) continue;  // scrolled out of view
                // A list at rest shows its buttons whole: one cut by the view's edge reads as
                // a control hidden behind what lies past it.
                const bool cut = box.x1 - box.x0 < whole.x1 - whole.x0 - SLACK ||
                                 box.y1 - box.y0 < whole.y1 - whole.y0 - SLACK;
                if (cut && item.graphic->GetComponent<engine::Selectable>())
                    problems.push_back(where(*item.graphic, "is cut off by its scroll view (" +
                                                                box.Str() + " of " + whole.Str() +
                                                                ")"));
            }
            const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
            // Being a raycast target is not enough, since plain pictures can be one too; something
            // on the element or above it must also answer the touch.
            const bool touchable = item.graphic->raycastTarget && Reacts(*item.graphic);
            // Text comes first, so a text that can also be touched is reported once, as text.
            if (text && !text->text.empty()) {
                place(*text, "text \"" + text->text + "\"", box);
                // Takes the item's own rectangle and not `box`: the text is measured in the
                // frame's units, before scaling, projection and clipping.
                if (measure) CheckFits(*text, item.rect, problems, where);
            } else if (touchable) {
                place(*item.graphic, "touchable element", box);
            }
            // Buttons covered by something else, such as the menu behind a dialog, are dropped
            // here; otherwise each dialog would seem to overlap the buttons beneath it.
            if (item.graphic->GetComponent<engine::Selectable>() && Reachable(*item.graphic, box))
                buttons.push_back({item.graphic, box});
        }
        // With j starting after i, each pair is compared once and no button with itself. A button
        // nested in another is meant to overlap it, so related pairs pass.
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                if (buttons[i].box.Overlaps(buttons[j].box) &&
                    !Related(*buttons[i].what, *buttons[j].what))
                    problems.push_back(
                        where(*buttons[i].what,
                              "overlaps the button " + buttons[j].what->transform()->path()));

        // The world: what can be tapped in the room and the keyboard, and their texts.
        const engine::Camera* camera = engine::Camera::main(scene);
        for (engine::Collider2D* c : scene.FindObjectsOfType<engine::Collider2D>()) {
            if (!c->enabled() || !c->gameObject()->activeInHierarchy() || !InPlay(*c)) continue;
            const engine::Bounds b = c->bounds();
            // Collider bounds are an upright box in world units, so a rotated collider is judged
            // by the box around it, which can be larger than its shape.
            const engine::Rect r{b.min().x, b.min().y, b.size.x, b.size.y};
            place(*c, "touchable object", BoxOf(*camera, engine::Mat4{}, r));
        }
        for (engine::TextLabel* label : scene.FindObjectsOfType<engine::TextLabel>()) {
            if (!label->gameObject()->activeInHierarchy() || label->text.empty() || !InPlay(*label))
                continue;
            const engine::Vec3 p = camera->WorldToScreenPoint(label->transform()->position());
            // Half the height of the label in pixels: a font size of 40 on a view 960 pixels high
            // gives 40 * 0.5 * 960 / 800 = 24. The width is not measured, so the box is two pixels
            // wide around the label's position, and it is that position and the height that are
            // judged.
            const float half = label->fontSize * 0.5f * camera->pixelHeight() / 800.0f;
            place(*label, "text \"" + label->text + "\"",
                  {p.x - 1, p.y - half, p.x + 1, p.y + half});
        }
        // Inventory slots: the fit box of a picked item (100 x 109 hundredths of a world unit)
        // and the selection ring stay inside the slot's well.
        for (Cell* cell : scene.FindObjectsOfType<Cell>()) {
            if (!cell->gameObject()->activeInHierarchy()) continue;
            engine::GameObject* well = Find(cell->transform()->path() + "/Well");
            engine::GameObject* ring = Find(cell->transform()->path() + "/Selection");
            auto* picture = well ? well->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!picture) continue;
            // Brings the well's size to the hundredths of a unit that the fit box is given in. A
            // picture of 1.2 by 1.2 becomes 120 by 120 and holds 100 by 109; one of 1.05 by 1.05
            // becomes 105 by 105 and is reported for its height.
            const engine::Vec2 wellSize{picture->size().x * 100, picture->size().y * 100};
            if (wellSize.x < Entity::FIT_WIDTH || wellSize.y < Entity::FIT_HEIGHT)
                problems.push_back(where(*cell, "slot is smaller than the items fitted into it"));
            // The ring's rectangle is compared directly with the well's scaled size, with half a
            // unit allowed for rounding. A slot without a ring passes.
            if (auto* r = ring ? ring->GetComponent<engine::RectTransform>() : nullptr)
                if (r->rect().width > wellSize.x + 0.5f || r->rect().height > wellSize.y + 0.5f)
                    problems.push_back(where(*cell, "selection ring spills out of its slot"));
        }
        (void)screen;
        // The counts help tell a state that is in order from one where hardly anything was drawn.
        if (std::getenv("KEYHOLE_LAYOUT_VERBOSE"))
            std::fprintf(stderr, "%s: %zu interface items, %zu buttons, %zu problems\n",
                         state.c_str(), checkedItems, buttons.size(), problems.size());
        return problems;
    }

    // Declared before the device and the renderer, so it is destroyed after them; the destructor's
    // body detaches the renderer while all three still exist.
    engine::Scene scene;

private:
    static bool IsBanner(const engine::Component& c) {
        // rfind with position 0 can match at the very start and nowhere else, which makes it a
        // test for a prefix. InPlay uses the same form.
        return c.transform()->path().rfind("/Ads/Banner", 0) == 0;
    }
    // The room, and the keyboard while it is out (it rests off screen otherwise).
    bool InPlay(const engine::Component& c) const {
        const std::string path = c.transform()->path();
        return path.rfind("/SceneHolder", 0) == 0 ||
               (_keyboardShown && path.rfind("/KeyboardWrapper", 0) == 0);
    }
    // A finger at the middle of `box` reaches `c` (not something over it, as a dialog's cover).
    bool Reachable(const engine::Component& c, const PixelBox& box) {
        auto& events = scene.System<engine::EventSystem>();
        engine::PointerEventData data(events);
        data.position = {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
        std::vector<engine::RaycastResult> hits;
        events.RaycastAll(data, hits);
        if (hits.empty() || !hits.front().gameObject) return false;
        const engine::Transform* top = hits.front().gameObject->transform();
        // The front hit may be a child of the button, such as its label, or a parent that holds
        // it; both count as reaching it. Anything unrelated in front means that the button is
        // covered.
        return top == c.transform() || top->IsChildOf(c.transform()) ||
               c.transform()->IsChildOf(top);
    }
    // Something that answers a touch: a widget, or a handler on the element or above it.
    static bool Reacts(const engine::Component& c) {
        for (const engine::Transform* t = c.transform(); t; t = t->parent())
            for (const auto& other : t->gameObject()->components())
                if (dynamic_cast<const engine::IPointerClickHandler*>(other.get()) ||
                    dynamic_cast<const engine::Selectable*>(other.get()))
                    return true;
        return false;
    }
    static bool Related(const engine::Component& a, const engine::Component& b) {
        return a.transform()->IsChildOf(b.transform()) || b.transform()->IsChildOf(a.transform());
    }
    // Measures the text against its own frame. The caller must first make sure that a text
    // measurer is set. A template because `where` is a lambda, whose type has no name.
    template <class Where>
    void CheckFits(const engine::Text& text, const engine::Rect& rect,
                   std::vector<std::string>& problems, Where where) {
        auto& t = const_cast<engine::Text&>(text);
        const float size = t.fontSize;
        // A best-fit text may shrink to its smallest size, so it overflows only if it does not fit
        // even then. The measurer reads the size from the text itself, which is why the field is
        // changed for the call and put back right after, before anything is drawn again.
        if (t.bestFit) t.fontSize = t.bestFitMinSize;
        const bool wraps = t.horizontalOverflow == engine::HorizontalWrapMode::Wrap;
        const engine::Vec2 need =
            scene.System<engine::UiSystem>().textMeasurer()(t, wraps ? rect.width : 0);
        t.fontSize = size;
        if (need.x > rect.width + SLACK || need.y > rect.height + SLACK) {
            std::ostringstream s;
            s << "text \"" << t.text << "\" needs " << int(need.x) << " x " << int(need.y)
              << " units but its frame is " << int(rect.width) << " x " << int(rect.height);
            problems.push_back(where(text, s.str()));
        }
    }

    ScreenShape _shape;
    bool _keyboardShown = false;
    fs::path _store;
    std::unique_ptr<engine::RenderDevice> _device;
    // Holds a reference to the device, so it is declared after it and thus destroyed before it.
    std::unique_ptr<engine::SceneRenderer> _renderer;
};

// Every kind of ad ready, none ever on screen.
class ReadyAds : public Vandrel::Extensions::Ads::Api::IAdAdapter {
public:
    bool Show(AdType) override { return true; }
    bool Hide(AdType) override { return true; }
    bool CanShow(AdType) override { return true; }
    bool Visible(AdType) override { return false; }
};

// The rooms there are: every level whose template the game can load.
std::vector<int> Rooms() {
    engine::Scene scene;
    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(SOURCE / "assets", "assets");
    std::vector<int> rooms;
    // Looks just for the files, with or without the .json ending, and loads nothing. A template
    // that exists but fails to load is caught by the test, which reports the room as not loaded.
    for (int id = 1; id <= GameManager::TOTAL_LEVELS; ++id)
        if (fs::exists(SOURCE / "assets" / (LevelsManager::LevelPath(id) + ".json")) ||
            fs::exists(SOURCE / "assets" / LevelsManager::LevelPath(id)))
            rooms.push_back(id);
    return rooms;
}

// Adds to the list and asserts nothing, so a problem in one state does not keep the later ones
// from being checked.
void Expect(std::vector<std::string>& all, const std::vector<std::string>& found) {
    all.insert(all.end(), found.begin(), found.end());
}

}  // namespace

class LayoutCheck : public ::testing::TestWithParam<ScreenShape> {};

// Walks the game in an order it allows: the consent stands before the menu, the menu's panels and
// the dialogs follow, and the rooms come last. Each state is closed again before the next one
// opens, so that leftovers do not cover what is being checked.
TEST_P(LayoutCheck, NothingUnderTheBannerOffTheScreenOrPastItsFrame) {
    const ScreenShape shape = GetParam();
    std::vector<std::string> problems;
    for (const std::string lang : {"en-US", "ru"}) {
        // A new world for each language, with the language written to the preferences before the
        // scene loads. The previous world is gone by then, and its store with it.
        LayoutWorld w(shape, lang);
        if (!w.ok()) GTEST_SKIP() << "no offscreen renderer on this machine";
        GameManager& game = w.game();
        ReadyAds ads;  // the skip confirmation comes up only with a video to watch

        // The consent (on a fresh store), both of its pages.
        w.Run(1);
        Expect(problems, w.Check(lang + " privacy consent"));
        if (auto* privacy =
                w.Find("/Interface/PrivacyDialog")->GetComponent<PrivacyPolicyDialogController>()) {
            // The update notice is put up by hand in place of the policy, since on a fresh store
            // the dialog opens with the policy.
            if (privacy->_tabLocalPolicy) privacy->_tabLocalPolicy->SetActive(false);
            if (privacy->_tabUpdatedNotification) privacy->_tabUpdatedNotification->SetActive(true);
            Expect(problems, w.Check(lang + " privacy update notice"));
            // Closes the consent; the menu checked next would otherwise lie behind it.
            privacy->Agree();
        }
        game._adController = std::make_unique<AdController>(&ads);
        w.Run(1);
        Expect(problems, w.Check(lang + " main menu"));
        MainMenuController::Instance()->ShowLevelsSubmenu();
        w.Run(1);
        Expect(problems, w.Check(lang + " level list"));
        MainMenuController::Instance()->ShowMainSubmenu();
        w.Run(0.5f);
        if (auto* panel = AchievementsPanel::Instance()) {
            panel->Show();
            w.Run(0.8f);
            Expect(problems, w.Check(lang + " achievements"));
            panel->Hide();
            w.Run(0.8f);
        }
        if (auto* notice =
                w.Find("/Interface/MainMenu")->GetComponentInChildren<MenuNotice>(true)) {
            notice->Show();
            w.Run(0.5f);
            Expect(problems, w.Check(lang + " menu notice"));
            notice->Hide();
        }

        // The dialogs, every tab of the help dialog.
        struct Dialog {
            const char* name;
            std::function<void()> show, hide;
        };
        const Dialog dialogs[] = {
            {"pause", [&] { game.ShowPauseDialog(); }, [&] { game.HidePauseDialog(); }},
            {"rate", [&] { game.ShowRateDialog(); }, [&] { game.HideRateDialog(); }},
            {"skip confirmation", [&] { game.ShowRewardedConfirmDialog(); },
             [&] { game.HideRewardedConfirmDialog(); }},
            {"last level", [&] { game.ShowLastDialog(); }, [&] { game.HideLastDialog(); }},
        };
        for (const Dialog& d : dialogs) {
            d.show();
            w.Run(0.7f);
            Expect(problems, w.Check(lang + " " + d.name + " dialog"));
            d.hide();
            w.Run(0.7f);
        }
        game.ShowHelpDialog();
        w.Run(0.7f);
        // Switches the tabs by hand so that exactly one is active, whatever state of the ads would
        // normally choose it. No time needs to run in between, as Check ticks the scene itself.
        for (engine::GameObject* tab :
             {game.tabNoHelp.get(), game.tabAds.get(), game.tabNoAds.get()}) {
            for (engine::GameObject* other :
                 {game.tabNoHelp.get(), game.tabAds.get(), game.tabNoAds.get()})
                other->SetActive(other == tab);
            Expect(problems, w.Check(lang + " help dialog, " + tab->name));
        }
        game.HideHelpDialog();
        w.Run(0.7f);

        // Every room at its start, with the inventory bar; every tutorial message over it. The
        // rate dialog, checked above, is put off past the last room: otherwise room 24 would be
        // caught with it sliding in over the room.
        w.scene.System<engine::Platform>().prefs().SetInt("RateOnLevel",
                                                          GameManager::TOTAL_LEVELS + 1);
        bool messagesChecked = false;
        const std::vector<int> rooms = Rooms();
        // Without this an empty list would skip the loop below and let the test pass with no room
        // looked at.
        ASSERT_FALSE(rooms.empty()) << "no room templates found";
        for (int id : rooms) {
            game.LoadLevel(id);
            // Loading takes several frames, so the test steps one frame at a time until both the
            // current level and the last played one are this room, for at most 300 frames, about
            // five seconds.
            for (int i = 0;
                 i < 300 && !(GameManager::CurrentLevelId() == id && game.lastPlayedLevel == id);
                 ++i)
                w.Run(1.0f / 60);
            // A room that does not come up is recorded as a problem and the walk goes on with the
            // next, so one broken template does not hide the state of the others.
            if (GameManager::CurrentLevelId() != id) {
                problems.push_back(lang + ": room " + std::to_string(id) + " did not load");
                continue;
            }
            TutorialController::Instance(w.scene)->Reset();
            Expect(problems, w.Check(lang + " room " + std::to_string(id)));
            if (!messagesChecked) {
                // The messages and the keyboard are checked once for each language, over the first
                // room that loads; going through them in every room would repeat the same frames.
                messagesChecked = true;
                for (const char* key : {"Tutorial.Intro00", "Tutorial.Intro01", "Tutorial.Intro02",
                                        "Tutorial.Intro03", "Tutorial.Intro04", "Tutorial.Intro05",
                                        "Tutorial.Intro06", "Tutorial.Intro07", "Tutorial.Intro08",
                                        "Tutorial.Final"}) {
                    TutorialController::Instance(w.scene)->ShowMessage(key);
                    w.Run(0.4f);
                    Expect(problems, w.Check(lang + " tutorial message " + key));
                }
                TutorialController::Instance(w.scene)->Reset();
                // The code keyboard, its display showing the longest word it shows.
                if (auto* keyboard =
                        w.Find("/KeyboardWrapper")->GetComponent<KeyboardController>()) {
                    keyboard->Show();
                    w.Run(1.2f);
                    // The word is written straight into the display after the keyboard has slid
                    // out, so no code has to be typed. Passing true to Check then brings the
                    // keyboard's keys and display into the checks.
                    if (engine::GameObject* display =
                            w.Find("/KeyboardWrapper/Keyboard/Display/Password"))
                        display->GetComponent<engine::TextLabel>()->text =
                            KeyboardController::SUCCESS_TEXT;
                    Expect(problems, w.Check(lang + " code keyboard", true));
                    keyboard->Hide();
                    // Gives the keyboard time to slide back off the screen before the next room is
                    // loaded and checked.
                    w.Run(1.2f);
                }
            }
        }
    }
    // One failure at the very end lists the problems of both languages together, one to a line.
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " layout problems:" << all;
}

// A tall phone, a taller and narrower one, and a tablet: width over height is about 0.56, 0.46 and
// 0.75. The last argument names each run after its shape, as in 540x960, so a failure shows which
// screen it came from.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{450, 975},
                                           ScreenShape{768, 1024}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

// Uses the consent that a fresh store brings up, whose policy is longer than its view. The scroll
// position runs from 1 at the top to 0 at the bottom.
TEST(ScrollSign, ThePolicyShowsThatItGoesOnBelowUntilReadToTheEnd) {
    for (const std::string lang : {"en-US", "ru"}) {
        SCOPED_TRACE(lang);
        LayoutWorld w({540, 960}, lang);
        if (!w.ok()) GTEST_SKIP() << "no offscreen renderer on this machine";
        w.Run(1);
        const std::string page = "/Interface/PrivacyDialog/Panel/PolicyPage";
        ASSERT_TRUE(w.Find(page + "/Scroll")->activeInHierarchy());
        EXPECT_TRUE(w.Find(page + "/MoreBelow")->activeInHierarchy());
        auto* scroll = w.Find(page + "/Scroll")->GetComponent<engine::ScrollRect>();
        scroll->SetVerticalNormalizedPosition(0);
        // A few frames for the sign to follow the new scroll position.
        w.Run(0.1f);
        EXPECT_FALSE(w.Find(page + "/MoreBelow")->activeInHierarchy()) << "read to the end";
        // Back to the top: the sign must return, so it has to follow the position and not just go
        // out once the end has been reached.
        scroll->SetVerticalNormalizedPosition(1);
        w.Run(0.1f);
        EXPECT_TRUE(w.Find(page + "/MoreBelow")->activeInHierarchy());
    }
}
