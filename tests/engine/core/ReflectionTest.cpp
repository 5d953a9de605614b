// Registration reaches a component's private and protected members: templates set fields that
// the class keeps to itself, and bindings call its private methods.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// Has a private field, a protected field and a private method to register; calls() lets the test
// see from outside that Poke ran.
class Secretive : public engine::Behaviour {
    KH_COMPONENT(Secretive, engine::Behaviour)

public:
    int shown() const { return _hidden; }
    int calls() const { return _calls; }

protected:
    float _guarded = 0.25f;

private:
    void Poke() { ++_calls; }
    int _hidden = 7;
    int _calls = 0;
};

// Forming pointers to private members compiles only because this body has the class's own access
// rights.
KH_REGISTER(Secretive) {
    // The strings are the keys for FindField and Invoke, so they must be changed together with the
    // lookups in the test.
    type.Field("_hidden", &Secretive::_hidden);
    type.Field("_guarded", &Secretive::_guarded);
    type.Method("Poke", &Secretive::Poke);
}

}  // namespace

TEST(Reflection, PrivateAndProtectedMembersAreRegisteredWithoutFriends) {
    engine::Scene scene;
    engine::GameObject* o = scene.CreateObject("o");
    auto* c = o->AddComponent<Secretive>();
    const engine::TypeInfo& info = Secretive::StaticType();

    const engine::FieldInfo* hidden = info.FindField("_hidden");
    ASSERT_NE(hidden, nullptr);
    // write returns the field's current value, here still the initialiser.
    EXPECT_EQ(hidden->write(*c), 7);
    const engine::FieldInfo* guarded = info.FindField("_guarded");
    ASSERT_NE(guarded, nullptr);
    EXPECT_EQ(guarded->write(*c), 0.25f);

    EXPECT_TRUE(c->Invoke("Poke"));
    EXPECT_TRUE(c->Invoke("Poke"));
    EXPECT_EQ(c->calls(), 2);
    EXPECT_FALSE(c->Invoke("NoSuchMethod"));
    // Compared by address: the registry and StaticType must share one TypeInfo, not hold equal
    // copies.
    EXPECT_EQ(engine::TypeRegistry::Instance().Find("Secretive"), &info);
}
