// Frame cost of the animation and audio models: many animators playing keyframe tracks, a busy
// particle effect, and the audio system keeping a pool of sources on the clock.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
class Beat : public Behaviour {
    KH_COMPONENT(Beat, Behaviour)
public:
    int beats = 0;
    void OnBeat() { ++beats; }
};
KH_REGISTER(Beat) {
    type.Method("OnBeat", &Beat::OnBeat);
}

std::shared_ptr<AnimatorController> Pulse() {
    std::vector<std::string> errors;
    return AnimatorController::Parse(nlohmann::json::parse(R"({"states": [
      {"name": "Pulse", "loop": true, "length": 1,
       "tracks": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [1.2, 1.2, 1], "OutQuad"], [1, [1, 1, 1]]]},
                  {"path": "Glow", "property": "rotation.z", "keys": [[0, 0], [1, 360]]}],
       "events": [{"time": 0.5, "method": "OnBeat"}]}]})"),
                                     "anim/Pulse.json", "anim/Pulse.json", errors);
}
}  // namespace

// A level with this many pulsing objects (four transform channels and an event each).
static void BM_AnimatorFrame(benchmark::State& state) {
    Scene scene;
    auto controller = Pulse();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = scene.CreateObject("Item" + std::to_string(i));
        scene.CreateObject("Glow", o->transform());
        o->AddComponent<Beat>();
        o->AddComponent<Animator>()->controller = controller;
    }
    for (auto _ : state) scene.Tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(100);

// A looping effect holding about this many live particles.
static void BM_ParticleFrame(benchmark::State& state) {
    Scene scene;
    auto* ps = scene.CreateObject("Confetti")->AddComponent<ParticleSystem>();
    ps->startLifetime = 2;
    ps->rateOverTime = static_cast<float>(state.range(0)) / 2;
    ps->maxParticles = 100000;
    ps->gravityModifier = 0.3f;
    scene.Advance(2.5f);
    for (auto _ : state) scene.Tick(1.0f / 60);
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleFrame)->Arg(200)->Arg(2000);

// The sound pool: a frame with eight sources, half of them playing.
static void BM_AudioFrame(benchmark::State& state) {
    Scene scene;
    auto clip = std::make_shared<AudioClip>("Sounds/Tap.wav", 44100 * 3600, 1, 44100);
    for (int i = 0; i < 8; ++i) {
        auto* s = scene.CreateObject("Sound" + std::to_string(i))->AddComponent<AudioSource>();
        s->SetClip(clip);
        if (i % 2 == 0) s->Play();
    }
    for (auto _ : state) scene.Tick(1.0f / 60);
}
BENCHMARK(BM_AudioFrame);
