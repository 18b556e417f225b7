// The cube and tubes demos at 720 x 1280, headless, with the program's systems all running
// (drawing, the interface's drawing, input, physics, ...), each after the cut a person
// makes in it through injected input:
//   BM_DemoFrame/cube    a cube of half edge about 0.6 cut into the machine (the hatched
//                        cube drawn over it), the orbit camera easing
//   BM_DemoFrame/tubes   the five tubes drilled through the vase and widened
// Every iteration is one frame; a repetition is 30 frames. Counters as in LevelFrameBench:
//   build/bin/bench_render_frame --benchmark_filter=Demo                  on llvmpipe
//   GALLIUM_NOOP=1 build/bin/bench_render_frame --benchmark_filter=Demo   the CPU alone
// WB_RENDER_BENCH_PNG=DIR writes the frame at the start of each measurement to
// DIR/demo_<name>.png.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSystems.h"
#include "bench/render_frame/FrameMeasure.h"
#include "bench/render_frame/RenderFrameBenchmarks.h"
#include "demos/DemoModel.h"
#include "engine/app/Application.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/support/SceneHarness.h"

namespace wb::bench {
namespace {

constexpr int kFramesPerRepetition = 30;

struct DemoPlay {
    std::string name;
    std::unique_ptr<test::SceneHarness> harness;
    RenderSystem* render = nullptr;
};

DemoPlay& Current() {
    static DemoPlay play;
    return play;
}

Vector2 ModelPixel(const Vector2& offset) {
    DemoModel* model = nullptr;
    World::Default().ForEachActiveComponent([&](Component& c) {
        if (!model) model = dynamic_cast<DemoModel*>(&c);
    });
    Camera* cam = Camera::main();
    if (!model || !cam) return offset;
    Vector3 s = cam->WorldToScreenPoint(model->transform().position());
    return Vector2(s.x, s.y) + offset;
}

// A press at `from` dragged by `step` pixels a frame for `frames` frames, then released.
void DragOnModel(test::SceneHarness& h, const Vector2& from, const Vector2& step, int frames) {
    const Vector2 start = ModelPixel(from);
    InputInjector::Press(0, start);
    h.RunFrame();
    for (int i = 1; i <= frames; ++i) {
        InputInjector::Move(start + step * float(i));
        h.RunFrame();
    }
    InputInjector::Release(0, start + step * float(frames));
    h.RunFrames(2);
}

// The scene opened and cut as described at the top; nullptr with *error without GL.
DemoPlay* PlayOf(const std::string& name, std::string* error) {
    DemoPlay& p = Current();
    if (p.name == name && p.harness) return &p;
    p = DemoPlay{};
    ReleaseLevelBenchmarks();  // one play at a time: each has the engine to itself
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    p.harness = std::make_unique<test::SceneHarness>(1.0 / 60.0, 0.02f);
    RegisterEverything();  // the links between modules are the harness's context's
    RenderOptions ro;
    ro.headless = true;
    std::string why;
    auto render = RenderSystem::Create(ro, &why);
    if (!render) {
        *error = "no GL context: " + why;
        p = DemoPlay{};
        return nullptr;
    }
    p.render = render.get();
    AddGameSystems(p.harness->app(), std::move(render), true);
    p.harness->LoadScene(SceneManager::FindBuildIndex(name));
    p.harness->RunFrames(2);
    if (name == "cube") DragOnModel(*p.harness, {0, 0}, {6, 5}, 20);
    for (int k = 0; name == "tubes" && k < 5; ++k)
        DragOnModel(*p.harness, Vector2(-60 + 30 * k, -90 + 45 * k), {3, 0}, 8);
    p.name = name;
    if (const char* dir = std::getenv("WB_RENDER_BENCH_PNG"))
        p.render->SaveFrame(std::string(dir) + "/demo_" + name + ".png");
    return &p;
}

void BM_DemoFrame(benchmark::State& state, const std::string& name) {
    std::string error;
    DemoPlay* play = PlayOf(name, &error);
    if (!play) return state.SkipWithError(error.c_str());
    MeasureAppFrames(state, play->harness->app(), *play->render);
}

}  // namespace

void RegisterDemoBenchmarks() {
    for (const char* name : {"cube", "tubes"})
        benchmark::RegisterBenchmark((std::string("BM_DemoFrame/") + name).c_str(),
                                     [name](benchmark::State& s) { BM_DemoFrame(s, name); })
            ->Iterations(kFramesPerRepetition)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

void ReleaseDemoBenchmarks() {
    Current() = DemoPlay{};
}

}  // namespace wb::bench
