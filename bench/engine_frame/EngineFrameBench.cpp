// One frame of the engine loop with 2,000 objects, each with a component that has Update
// and FixedUpdate, and one running tween each.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

class Spinner : public Component {
public:
    float angle = 0, sum = 0;
    void FixedUpdate() override { sum += Time::deltaTime; }
    void Update() override {
        angle += 90 * Time::deltaTime;
        transform().SetLocalRotation(Euler(0, angle, 0));
    }
};

void BM_EngineFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    test::SceneHarness h;  // 1/60 s frames, 0.02 s fixed steps
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("o" + std::to_string(i));
        o->AddComponent<Spinner>();
        objects.push_back(o);
    }
    auto retween = [&](GameObject* o) {
        float y = o->transform().position().y > 0.5f ? 0.0f : 1.0f;
        Tweens::MoveY(o->transform(), y, 1e6f);  // runs for the whole benchmark
    };
    for (GameObject* o : objects)
        retween(o);
    h.RunFrame();
    for (auto _ : state)
        h.RunFrame();
    state.counters["objects"] = count;
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
}
BENCHMARK(BM_EngineFrame)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
