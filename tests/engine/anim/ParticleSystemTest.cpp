// Particle effects on the game clock: a run that ends and "has stopped" once its particles are
// gone, a loop that keeps going until told otherwise, and the same particles for the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystems.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// A system set up before it wakes, the way a template builds it.
ParticleSystem* Effect(Scene& scene, const std::function<void(ParticleSystem&)>& setUp,
                       const char* name = "Effect") {
    // Makes an object with a particle system and runs the given setup while the object is off.
    // Play on awake, seed and start delay are therefore in place when switching it on wakes the
    // system.
    GameObject* o = scene.CreateObject(name);
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    setUp(*ps);
    o->SetActive(true);
    return ps;
}

// Steps of a tenth of a second unless told otherwise, so in most tests here ten frames are one
// second.
void Frames(Scene& scene, int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
}
}  // namespace

TEST(ParticleSystem, ARunWithoutLoopEndsAndThenHasStopped) {
    Scene scene;
    ParticleSystem* ps = Effect(scene, [](ParticleSystem& p) {
        p.duration = 1;
        p.loop = false;
        p.rateOverTime = 10;
        p.startLifetime = 0.5f;
    });
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    // One particle is born in each frame, at 0.1 to 0.5 s. The oldest is 0.4 s old, so none of
    // them has reached its lifetime yet.
    Frames(scene, 5);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 5) << "ten a second, each living half a second";
    Frames(scene, 5);  // the run ends at 1 s
    EXPECT_FALSE(ps->isEmitting());
    // Emitting and playing are told apart: emission ends with the run, while playing lasts until
    // the last particle has died.
    EXPECT_TRUE(ps->isPlaying()) << "its last particles still live";
    EXPECT_FALSE(ps->isStopped());
    // 1.4 s: the particle born at 1 s is 0.4 s old and has 0.1 s to live.
    Frames(scene, 4);
    EXPECT_GT(ps->particleCount(), 0);
    Frames(scene, 1);  // 1.5 s: the last one, born at 1 s, is gone
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());

    // Starts over from time 0 after a finished run, so three frames give three particles.
    ps->Play();  // a new run
    EXPECT_TRUE(ps->isEmitting());
    Frames(scene, 3);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST(ParticleSystem, ALoopKeepsGoingUntilSwitchedOffThenFinishesItsCycle) {
    Scene scene;
    ParticleSystem* ps = Effect(scene, [](ParticleSystem& p) {
        p.duration = 1;
        p.rateOverTime = 20;
        p.startLifetime = 0.3f;
        // Four more at the start of each cycle. At half a cycle they are past their 0.3 s, so the
        // count below comes from the rate alone.
        p.bursts = {{0, 4}};
    });
    Frames(scene, 55);  // 5.5 s, five and a half cycles
    EXPECT_TRUE(ps->isEmitting());
    // Time counts within the current cycle: 5.5 s less five full cycles of 1 s.
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
    EXPECT_EQ(ps->particleCount(), 6) << "0.3 s of a rate of 20";

    // Changed in mid-cycle while playing; it takes effect at the end of that cycle, at 6 s.
    ps->loop = false;  // the pick-up effect has landed
    Frames(scene, 4);  // 5.9 s
    EXPECT_TRUE(ps->isEmitting()) << "the current cycle runs to its end";
    Frames(scene, 1);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped());
    // 0.3 s after the end of emission, as long as the last particle can live.
    Frames(scene, 3);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, StopClearPauseAndEmit) {
    Scene scene;
    ParticleSystem* ps = Effect(scene, [](ParticleSystem& p) {
        // Keeps the system from emitting by itself, so the first counts below come from the calls
        // to Emit.
        p.playOnAwake = false;
        p.startLifetime = 1;
        p.maxParticles = 8;
    });
    EXPECT_TRUE(ps->isStopped());
    // Works without Play and does not start a run: the system is still not emitting, just no
    // longer empty.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isStopped()) << "stopped, but particles are alive";
    // 5 + 5 would be 10; the two above the limit are dropped.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 8) << "never more than maxParticles";
    // One second, the lifetime set above. Particles go on ageing although no run is playing.
    Frames(scene, 10);
    EXPECT_TRUE(ps->isStopped()) << "emitted particles live out their lifetime";

    ps->Play();
    Frames(scene, 5);
    // Remembered instead of written as a number, because this test sets no rate and relies on the
    // default.
    const int alive = ps->particleCount();
    ps->Pause();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isPaused());
    // A copy, not a reference, because it has to keep the position from before the frames that
    // follow.
    const Vec3 before = ps->particles().front().position;
    Frames(scene, 20);
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_EQ(ps->particles().front().position, before) << "nothing moves while paused";
    // After a pause this picks up emission again.
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    const int left = ps->particleCount();
    Frames(scene, 1);
    // Particles may die in this frame but none may be added, hence at most and not equal.
    EXPECT_LE(ps->particleCount(), left) << "no new particles after Stop";
    // Stop lets living particles finish; clearing them removes the last thing that keeps the
    // system from counting as stopped.
    ps->Clear();
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Frames(scene, 3);
    ps->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->isStopped()) << "switched off, it shows nothing";
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    // Builds a new scene on each call, so the two seeds are all that can differ between runs. An
    // own seed of 0 leaves the choice to the scene's.
    auto run = [](std::uint64_t sceneSeed, std::uint64_t ownSeed) {
        Scene scene;
        scene.random().Seed(sceneSeed);
        // The same frame length in each run; the results are compared exactly, so even rounding
        // has to repeat.
        scene.time().SetFixedStep(1.0f / 60);
        ParticleSystem* ps = Effect(scene, [ownSeed](ParticleSystem& p) {
            p.randomSeed = ownSeed;
            p.shape = ParticleShape::Circle;
            // A range, like the lifetime below, so that each particle needs random draws and a
            // different seed shows in the positions.
            p.startSpeed = MinMax(1, 3);
            p.startLifetime = MinMax(0.5f, 2);
            p.rateOverTime = 30;
            // Twelve particles at 0.5 s, then again 0.25 s later.
            p.bursts = {{0.5f, 12, 2, 0.25f}};
        });
        scene.Advance(1.5f);
        std::vector<Vec3> positions;
        // Copied out because the scene and its particles are gone when the lambda returns.
        for (const Particle& p : ps->particles()) positions.push_back(p.position);
        return positions;
    };
    const auto a = run(7, 0);
    EXPECT_EQ(a, run(7, 0)) << "the scene's seed decides";
    EXPECT_NE(a, run(8, 0));
    EXPECT_EQ(run(1, 99), run(2, 99)) << "a fixed seed of its own wins over the scene's";
    // Two empty lists would compare equal, so the checks above mean something only if many
    // particles are alive.
    EXPECT_GE(a.size(), 24u);
}

TEST(ParticleSystem, CountsAreExactAndALongFrameSpreadsParticlesOut) {
    Scene scene;
    ParticleSystem* ps = Effect(scene, [](ParticleSystem& p) {
        p.duration = 2;
        p.loop = false;
        // Longer than the test, so no particle dies and the count is the number emitted so far.
        p.startLifetime = 10;
        p.rateOverTime = 7.5f;
        p.startDelay = 0.5f;
        p.bursts = {{0, 30}, {1, 2, 3, 0.5f}};  // at 1, 1.5 and 2 (the last is past the run)
    });
    // 4 x 0.125 s is just the delay of 0.5 s, and the run starts after it.
    Frames(scene, 4, 0.125f);  // still in the delay
    EXPECT_EQ(ps->particleCount(), 0);
    // 0.01 s into the run the rate has earned only 0.075 of a particle, so just the burst is
    // there.
    Frames(scene, 1, 0.01f);
    EXPECT_EQ(ps->particleCount(), 30) << "the burst at 0 comes after the delay";
    // 200 frames of the run in all, 2 s. The rate gives 7.5 x 2 = 15, and the bursts at 1 and 1.5
    // s give two each.
    Frames(scene, 199, 0.01f);  // to 2 s of the run
    EXPECT_EQ(ps->particleCount(), 30 + 15 + 4);

    // One long frame emits what it covers, born along it: the particles do not start together.
    Scene other;
    ParticleSystem* burst = Effect(other, [](ParticleSystem& p) {
        p.startLifetime = 10;
        p.rateOverTime = 10;
        p.startSpeed = 1;
        p.shape = ParticleShape::Point;
    });
    // At ten a second the births fall at 0.1, 0.2 and 0.3 s of this one frame, so the ages at its
    // end are 0.2, 0.1 and 0.
    other.Tick(0.3f);
    ASSERT_EQ(burst->particleCount(), 3);
    EXPECT_NEAR(burst->particles()[0].age, 0.2f, 1e-5f);
    EXPECT_NEAR(burst->particles()[2].age, 0.0f, 1e-5f);
    // From a point at speed 1 the distance travelled equals the age, so the oldest has gone 0.2
    // already.
    EXPECT_NEAR(burst->particles()[0].position.xy().Length(), 0.2f, 1e-5f);
}

TEST(ParticleSystem, ShapesGravityAndLifetimeChanges) {
    Scene scene;
    ParticleSystem* cone = Effect(scene, [](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape = ParticleShape::Cone;
        p.angle = 20;
        p.radius = 0.5f;
        p.startSpeed = 2;
    });
    // Turned before emitting, yet the particles below are checked against plain up: in local space
    // their stored values do not include the object's rotation.
    cone->transform()->SetLocalEulerAngles({0, 0, 90});  // pointing left
    cone->Emit(200);
    for (const Particle& p : cone->particles()) {
        // They start on a line across the opening, within the radius on either side and at height
        // 0.
        EXPECT_LE(std::abs(p.position.x), 0.5f);
        EXPECT_FLOAT_EQ(p.position.y, 0);
        EXPECT_NEAR(p.velocity.xy().Length(), 2, 1e-4f);
        // The angle counts from the middle to one side, so directions spread over 40 degrees in
        // all. The small excess allows for rounding.
        EXPECT_LE(std::abs(Vec2::SignedAngle({0, 1}, p.velocity.xy())), 20.001f);
        // A quarter turn takes a local point (x, 0) to (0, x), so in the world the line stands
        // upright and its x is 0.
        const Vec3 w = cone->WorldPosition(p);
        EXPECT_NEAR(w.x, 0, 1e-5f) << "local space follows the object";
    }

    ParticleSystem* ring = Effect(
        scene,
        [](ParticleSystem& p) {
            p.playOnAwake = false;
            p.shape = ParticleShape::Circle;
            p.radius = 2;
            p.startSpeed = 1;
            p.startLifetime = 1;
            p.gravityModifier = 1;
            // Positions are stored in world coordinates, so the object's place has to be
            // subtracted to compare them with the radius.
            p.simulationSpace = ParticleSpace::World;
            p.startColor = {1, 1, 1, 1};
            p.endColor = {1, 0, 0, 0};
            p.startSize = 2;
            p.endSize = 0.5f;
        },
        "Ring");
    ring->transform()->SetPosition({10, 0, 0});
    ring->Emit(100);
    for (const Particle& p : ring->particles()) {
        const Vec2 local = p.position.xy() - Vec2(10, 0);
        EXPECT_LE(local.Length(), 2.0001f);
        // The dot product of two unit vectors is 1 only when they point the same way, here from
        // the centre to the particle and along its velocity.
        EXPECT_NEAR(Vec2::Dot(local.Normalized(), p.velocity.xy().Normalized()), 1, 1e-3f)
            << "outwards";
    }
    // Copied before the frames run, since gravity changes the velocity stored in the list.
    const Vec3 v0 = ring->particles()[0].velocity;
    ring->transform()->SetPosition({0, 0, 0});  // world space: emitted particles stay put
    // Half of the one-second lifetime: colours are half way, and gravity has added -9.81 x 0.5 to
    // the vertical speed.
    Frames(scene, 5);
    // Still the same particle as before, since none has reached its lifetime and left the list.
    const Particle& p = ring->particles()[0];
    EXPECT_NEAR(p.velocity.y - v0.y, -9.81f * 0.5f, 1e-4f);
    // It began at 8 or more and moves sideways by at most 0.5, so it stays above 7.5. Had it
    // followed the object it would be near 0.
    EXPECT_GT(p.position.x, 7.0f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(p.size, 1.5f, 1e-5f) << "half way from 2 to 2 x 0.5";
}

TEST(ParticleSystem, TemplateValues) {
    // The least a reader needs: these fields hold no references or assets, so both hooks do
    // nothing. The messages are collected by the base class.
    class Values final : public ReadContext {
    public:
        void ResolveReference(std::string_view, std::string_view, RefTarget,
                              std::function<void(Object*)>) override {}
        std::shared_ptr<Asset> LoadAsset(std::string_view, const std::type_info&,
                                         std::string_view) override {
            return nullptr;
        }
    } ctx;
    Scene scene;
    auto* ps = scene.CreateObject("Fx")->AddComponent<ParticleSystem>();
    // Reads a value through the component's registered field, passing the path that the error
    // messages then begin with.
    auto set = [&](const char* field, const char* json) {
        ps->type().FindField(field)->read(*ps, nlohmann::json::parse(json), ctx,
                                          std::string("/") + field);
    };
    set("startLifetime", "[0.5, 1.5]");
    set("startSpeed", "3");
    set("bursts", R"([{"time": 0.2, "count": 5, "cycles": 2, "interval": 0.1}])");
    set("shape", R"("Circle")");
    set("simulationSpace", R"("World")");
    // Has to come before the bad values below, because errors add up in the same context.
    EXPECT_TRUE(ctx.ok());
    // An array of two gives the lower and upper bound, while a plain number, as for the speed, is
    // accepted for a range too.
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 1.5f);
    EXPECT_FLOAT_EQ(ps->startSpeed.max, 3);
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].cycles, 2);
    EXPECT_EQ(ps->shape, ParticleShape::Circle);
    EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);

    set("startSize", "[2, 1]");
    set("shape", R"("Square")");
    set("bursts", R"([{"time": 0, "count": 5, "every": 1}])");
    // One message for each of the three bad values, in the order they were set: a refused value
    // does not stop later ones from being read.
    ASSERT_EQ(ctx.errors().size(), 3u);
    EXPECT_NE(ctx.errors()[0].find("/startSize: wrong type"), std::string::npos) << ctx.errors()[0];
    EXPECT_NE(ctx.errors()[1].find("expected one of \"Point\", \"Circle\", \"Cone\""),
              std::string::npos);
    // The path goes down to the entry and key inside the array, so a typing mistake in a long list
    // can be found.
    EXPECT_NE(ctx.errors()[2].find("/bursts/0/every: unknown burst value"), std::string::npos);
}

// The renderer draws from this list instead of walking the scene every frame, so it must follow
// every way a system goes on or off: its object, a parent, the component, destruction.
TEST(ParticleSystem, TheEnabledListFollowsSwitchingOnAndOff) {
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    auto* a = Effect(
        scene, [](ParticleSystem&) {}, "A");
    a->transform()->SetParent(parent->transform());
    auto* b = Effect(
        scene, [](ParticleSystem&) {}, "B");
    // A reference to the live list, not a copy, so the checks below see each change without asking
    // for it again.
    const auto& on = scene.System<ParticleSystems>().enabled();
    EXPECT_EQ(on, (std::vector<ParticleSystem*>{a, b}));
    // Switches off only the system below this parent, although its own object is still set active.
    parent->SetActive(false);
    EXPECT_EQ(on, (std::vector<ParticleSystem*>{b}));
    b->SetEnabled(false);
    EXPECT_TRUE(on.empty());
    parent->SetActive(true);
    // Switched on after the parent, which matches the order expected next.
    b->SetEnabled(true);
    EXPECT_EQ(on, (std::vector<ParticleSystem*>{a, b}));
    scene.Destroy(a->gameObject());
    // Once the object is destroyed its pointer must have left the list, or whoever walks it would
    // touch freed memory.
    scene.FlushDestroys();
    EXPECT_EQ(on, (std::vector<ParticleSystem*>{b}));
}
