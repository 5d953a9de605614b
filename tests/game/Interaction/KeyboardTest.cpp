// The shared code keyboard and a lock that lends it its code, played key by key: entries shorter
// than the code, the right code (the lock's reaction first, then "SUCCESS"), a wrong one
// ("ERROR", then a fresh entry), clear, close, and an empty code.
#include <gtest/gtest.h>

#include "KitWorld.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/TextLabel.h"
#include "game/Interaction/LevelKeyboardController.h"

namespace {

// The lock of a room: a tap shows the keyboard; the right code opens it and hides the keyboard.
class TestCodeLock : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(TestCodeLock, engine::Behaviour)
public:
    std::string labelAtOpening;  // what the keyboard showed when the reaction ran
    void OnPointerClick(engine::PointerEventData&) override {
        GetComponent<LevelKeyboardController>()->ShowKeyboard();
    }
    void OnLockOpened() {
        auto& prefs = scene().System<engine::Platform>().prefs();
        prefs.SetInt("LOCK_OPENED", prefs.GetInt("LOCK_OPENED") + 1);
        if (auto* label = scene().Find("/KeyboardWrapper/Keyboard/Display/Password", true))
            labelAtOpening = label->GetComponent<engine::TextLabel>()->text;
        GetComponent<LevelKeyboardController>()->HideKeyboard();
    }
};
KH_REGISTER(TestCodeLock) {
    type.Method("OnLockOpened", &TestCodeLock::OnLockOpened);
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        world.Room("Lock");
        ASSERT_TRUE(world.keyboard);
        lock = world.Get<TestCodeLock>("/Level/LockRoom/Lock");
        label = world.Get<engine::TextLabel>("/KeyboardWrapper/Keyboard/Display/Password");
    }
    // Taps keys one after another, 0.35 s apart (no double taps).
    std::string Type(const std::string& keys) {
        std::string script;
        for (char k : keys) {
            const std::string name = k == 'c'   ? "KeyClear"
                                     : k == 'x' ? "KeyClose"
                                                : "Key" + std::string(1, k);
            script += "tap /KeyboardWrapper/Keyboard/" + name + "\nwait 0.35\n";
        }
        return world.Play(script);
    }
    float PanelX() { return world.keyboard->keyboard->localPosition().x; }

    kit::KitWorld world{"tests/game/Interaction/rooms"};
    TestCodeLock* lock = nullptr;
    engine::TextLabel* label = nullptr;
};

}  // namespace

TEST_F(Keyboard, RestsOutOfViewAndSlidesInWhenTheLockIsTapped) {
    EXPECT_FLOAT_EQ(PanelX(), -5);
    EXPECT_FLOAT_EQ(world.keyboard->keyboard->localScale().x, 0.5f);
    ASSERT_EQ(world.Play("tap /Level/LockRoom/Lock\nexpect sound WindShort played\nwait 1.1"), "");
    EXPECT_FLOAT_EQ(PanelX(), 0);
    EXPECT_FLOAT_EQ(world.keyboard->keyboard->localScale().x, 1);
    EXPECT_EQ(world.keyboard->validPassword, "4A2C");
}

TEST_F(Keyboard, TheRightCodeRunsTheLockFirstThenShowsSuccess) {
    ASSERT_EQ(world.Play("tap /Level/LockRoom/Lock\nwait 1.1"), "");
    ASSERT_EQ(Type("4A2"), "");
    EXPECT_EQ(label->text, "4A2");
    EXPECT_FALSE(world.prefs().HasKey("LOCK_OPENED")) << "three of four keys check nothing";
    EXPECT_EQ(world.Played("KeyboardButton"), 3);

    ASSERT_EQ(Type("C"), "");
    EXPECT_EQ(world.prefs().GetInt("LOCK_OPENED"), 1);
    EXPECT_EQ(lock->labelAtOpening, "4A2C") << "the reaction runs before SUCCESS is shown";
    EXPECT_EQ(label->text, "SUCCESS");
    EXPECT_EQ(world.Played("Success"), 1);
    EXPECT_EQ(world.keyboard->currentPassword, "");
    // The lock's reaction hid the keyboard, which forgets the reaction.
    world.scene.Advance(1.1f);
    EXPECT_FLOAT_EQ(PanelX(), -5);
    EXPECT_FALSE(world.keyboard->onValidPasswordEntered);
}

TEST_F(Keyboard, AWrongCodeShowsErrorAndTheNextKeyStartsANewEntry) {
    ASSERT_EQ(world.Play("tap /Level/LockRoom/Lock\nwait 1.1"), "");
    int wrong = 0;
    world.keyboard->SetOnInvalidPasswordEntered([&wrong] { ++wrong; });
    ASSERT_EQ(Type("4A2D"), "");
    EXPECT_EQ(label->text, "ERROR");
    EXPECT_EQ(world.Played("Error"), 1);
    EXPECT_EQ(wrong, 1);
    EXPECT_FALSE(world.prefs().HasKey("LOCK_OPENED"));
    ASSERT_EQ(Type("1"), "");
    EXPECT_EQ(label->text, "1");
    // Capital C is a character like any other; only lower-case c clears.
    ASSERT_EQ(Type("C"), "");
    EXPECT_EQ(label->text, "1C");
}

TEST_F(Keyboard, ClearEmptiesTheEntryWithoutACheckAndCloseForgetsTheLock) {
    ASSERT_EQ(world.Play("tap /Level/LockRoom/Lock\nwait 1.1"), "");
    ASSERT_EQ(Type("4Ac"), "");
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(world.keyboard->currentPassword, "");
    EXPECT_EQ(world.Played("Error"), 0);
    EXPECT_EQ(world.Played("KeyboardButton"), 3) << "special keys click too";

    ASSERT_EQ(Type("4x"), "");
    world.scene.Advance(1.1f);
    EXPECT_FLOAT_EQ(PanelX(), -5);
    EXPECT_EQ(world.keyboard->currentPassword, "");
    // Shown again without a lock, the right code opens nothing.
    world.keyboard->Show();
    world.scene.Advance(1.1f);
    ASSERT_EQ(Type("4A2C"), "");
    EXPECT_EQ(label->text, "SUCCESS");
    EXPECT_FALSE(world.prefs().HasKey("LOCK_OPENED"));
}

TEST_F(Keyboard, WithAnEmptyCodeEveryTypedKeyIsWrong) {
    world.keyboard->validPassword = "";
    world.keyboard->Show();
    world.scene.Advance(1.1f);
    ASSERT_EQ(Type("7"), "");
    EXPECT_EQ(label->text, "ERROR");
    ASSERT_EQ(Type("c"), "");
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(world.Played("Error"), 1);
}

TEST_F(Keyboard, ALockThatGoesTakesTheKeyboardAwayWithIt) {
    ASSERT_EQ(world.Play("tap /Level/LockRoom/Lock\nwait 1.1\n"), "");
    ASSERT_EQ(Type("4"), "");
    ASSERT_FLOAT_EQ(PanelX(), 0);
    // The room is left (or restarted) with the keyboard up.
    world.scene.Destroy(world.room);
    ASSERT_EQ(world.Play("wait 1.1"), "");
    EXPECT_FLOAT_EQ(PanelX(), -5);
    EXPECT_EQ(world.keyboard->currentPassword, "");
    EXPECT_FALSE(world.keyboard->onValidPasswordEntered);
    EXPECT_FALSE(world.keyboard->lender);
}
