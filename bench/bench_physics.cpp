// One physics frame of a busy room: 200 colliders (walls, triggers moved by code, simulated balls),
// and the ray casts and point queries a frame of pointer input and beam tracing makes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

struct Room {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<Transform*> movers;
};

// 150 walls in a grid, 30 triggers that code moves every frame, 20 balls bouncing around.
Room MakeRoom() {
    Room room;
    Scene& scene = *room.scene;
    for (int i = 0; i < 150; ++i) {
        GameObject* o = scene.CreateObject("Wall");
        o->transform()->SetPosition({-4.5f + 0.6f * static_cast<float>(i % 15),
                                     -3.5f + 0.7f * static_cast<float>(i / 15), 0});
        o->AddComponent<BoxCollider2D>()->size = {0.3f, 0.1f};
    }
    for (int i = 0; i < 30; ++i) {
        GameObject* o = scene.CreateObject("Zone");
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = 0.2f;
        c->isTrigger = true;
        room.movers.push_back(o->transform());
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* o = scene.CreateObject("Ball");
        o->transform()->SetPosition({-4.2f + 0.45f * static_cast<float>(i), 0.35f, 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = 0.1f;
        c->bounciness = 1;
        c->friction = 0;
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity({std::cos(static_cast<float>(i)) * 3, std::sin(static_cast<float>(i)) * 3});
    }
    scene.System<Physics2D>().Simulate(1.0f / 60.0f);
    return room;
}

void MoveZones(Room& room, long frame) {
    for (size_t i = 0; i < room.movers.size(); ++i) {
        const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
        room.movers[i]->SetPosition({4 * std::cos(t), 3 * std::sin(1.3f * t), 0});
    }
}

void BM_PhysicsFrame200Colliders(benchmark::State& state) {
    Room room = MakeRoom();
    auto& physics = room.scene->System<Physics2D>();
    long frame = 0;
    for (auto _ : state) {
        MoveZones(room, ++frame);
        physics.Simulate(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsFrame200Colliders);

// Ten beams and a pointer hit test against the same room, after code moved things.
void BM_QueriesAmong200Colliders(benchmark::State& state) {
    Room room = MakeRoom();
    auto& physics = room.scene->System<Physics2D>();
    long frame = 0;
    for (auto _ : state) {
        MoveZones(room, ++frame);
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) * 0.6f;
            benchmark::DoNotOptimize(physics.Raycast({0, 0}, {std::cos(a), std::sin(a)}, 10));
        }
        benchmark::DoNotOptimize(physics.OverlapPointAll({0.3f, 0.2f}, LayerMask::ALL));
    }
}
BENCHMARK(BM_QueriesAmong200Colliders);

}  // namespace
