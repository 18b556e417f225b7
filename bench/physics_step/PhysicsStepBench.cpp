// One fixed step of 0.02 s with 30 sphere bodies (radius 0.15) in a bowl mesh and 10 ray
// casts into the bowl, through the engine's physics system (taking up transforms, stepping
// Bullet, writing transforms back, contact reports).
//   Settling: the spheres are dropped into the bowl again every 3 s, so most steps have
//             them falling, colliding and rolling.
//   Resting:  the pile has settled (bodies asleep).
//   Growing:  the settled pile grows as the water babies do, by 0.008 of scale per step
//             from 0.3 to 0.8 and back to 0.3, so every body takes a new radius every step.
// Each run reports the median and 90th percentile of the single-step cost in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/physics/Lathe.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

constexpr float kStep = 0.02f;
constexpr int kSpheres = 30;
constexpr int kRays = 10;
constexpr int kStepsPerDrop = 150;

class BowlScene {
public:
    BowlScene() {
        system_ = static_cast<PhysicsSystem*>(
            harness_.app().AddSystem(std::make_unique<PhysicsSystem>()));
        GameObject::Create("Bowl")->AddComponent<MeshCollider>()->SetMesh(test::BowlMesh());
        for (int i = 0; i < kSpheres; ++i) {
            GameObject* s = GameObject::Create("Sphere");
            s->transform().SetLocalScale(Vector3(0.3f));
            AddSphereCollider(s);
            bodies_.push_back(s->AddComponent<Rigidbody>());
        }
        Drop();
    }

    // Puts the spheres back above the bowl, at rest, in a loose column.
    void Drop() {
        for (int i = 0; i < kSpheres; ++i) {
            float r = 0.2f * static_cast<float>((i * 7) % 5 - 2) / 2;
            bodies_[i]->transform().SetPosition({0.3f + r, 2.0f + 0.35f * i, 0.3f + r});
            bodies_[i]->SetVelocity(Vector3(0));
            bodies_[i]->SetAngularVelocity(Vector3(0));
        }
    }

    // Steps until every body sleeps (at most 30 s): how long a pile takes to settle varies
    // with the least change to the simulation, so a fixed count could leave it awake.
    void Settle() {
        for (int i = 0; i < 1500 && !AllAsleep(); ++i)
            Step();
    }

    void SetScale(float scale) {
        for (Rigidbody* b : bodies_)
            b->transform().SetLocalScale(Vector3(scale));
    }

    void Step() {
        system_->FixedStep(kStep);
        system_->AfterFixedStep();
        for (int i = 0; i < kRays; ++i) {
            float a = 0.6f * static_cast<float>(i);
            Ray ray({1.2f * std::cos(a), 5, 1.2f * std::sin(a)}, {0, -1, 0});
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(ray, hit, 10.0f));
        }
    }

private:
    bool AllAsleep() const {
        return std::all_of(bodies_.begin(), bodies_.end(),
                           [](const Rigidbody* b) { return b->IsSleeping(); });
    }

    test::SceneHarness harness_;
    PhysicsSystem* system_;
    std::vector<Rigidbody*> bodies_;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}

template <class Fn>
double Micros(Fn&& fn) {
    auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_StepSettling(benchmark::State& state) {
    BowlScene scene;
    std::vector<double> micros;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            scene.Drop();
            state.ResumeTiming();
        }
        micros.push_back(Micros([&] { scene.Step(); }));
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_StepSettling)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_StepResting(benchmark::State& state) {
    BowlScene scene;
    scene.Settle();
    std::vector<double> micros;
    for (auto _ : state)
        micros.push_back(Micros([&] { scene.Step(); }));
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_StepResting)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_StepGrowing(benchmark::State& state) {
    BowlScene scene;
    scene.Settle();
    std::vector<double> micros;
    float scale = 0.3f;
    for (auto _ : state) {
        scale = scale + 0.008f < 0.8f ? scale + 0.008f : 0.3f;
        micros.push_back(Micros([&] {
            scene.SetScale(scale);
            scene.Step();
        }));
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_StepGrowing)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
