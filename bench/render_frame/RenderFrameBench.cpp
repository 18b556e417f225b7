// One frame of a built busy scene at 720 x 1280, headless: 300 mesh renderers (spheres, cubes
// and lathe bottles under ten shared materials and some own copies), 20 transparent ones and
// two particle systems of 500 particles. Measures building and submitting the frame
// (gathering, sorting, GL calls; the GPU is waited for outside the timing), the whole frame
// until the software rasteriser has finished, and the particle simulation. A further case
// adds, large in front, a sand bottle's inner body clipped by a section box (published every
// frame, as the game's set-up does) and a glass bottle of layered liquid with bubbles and
// lights, and reports its whole frame against the plain one as "ratio".
//
// On llvmpipe the GL calls include the driver's vertex processing on the calling thread, so
// the CPU cost of our own work is measured under Mesa's no-op driver wrapper:
//   build/bin/bench_render_frame                  whole frames on llvmpipe
//   GALLIUM_NOOP=1 build/bin/bench_render_frame   noop_cpu_ms: the engine's and the GL API's
//                                                 CPU per frame alone (target < 1 ms here)
// Time counters carry the driver in their names ("llvmpipe_..." or "noop_...").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/render_frame/FrameTiming.h"
#include "bench/render_frame/RenderFrameBenchmarks.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace wb::bench {
namespace {

struct Scene {
    std::unique_ptr<EngineContext> context;  // the scene's objects; outlives the renderer
    std::unique_ptr<RenderSystem> system;
    std::vector<ParticleSystem*> particles;
    GameObject* bottles = nullptr;  // the clipped inner body and the liquid, off by default
    GameObject* sectionBox = nullptr;
};

MeshRenderer* AddLathe(GameObject* o, const std::vector<Vector2>& profile, const char* shader) {
    o->AddComponent<MeshFilter>()->SetMesh(MeshGenerators::Lathe(profile, 48));
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>(shader));
    return r;
}

LiquidLayer Layer(float amount, const Color& c) {
    LiquidLayer l;
    l.amount = amount;
    l.color = c;
    l.murkiness = 0.1f;
    l.bubblesOpacity = 1;
    return l;
}

// Two bottles before the camera, under one parent: the inner body of a sand bottle cut at
// two thirds of its height by the section box, and a glass bottle holding three layers.
void BuildBottles(Scene& scene) {
    scene.bottles = GameObject::Create("Bottles");
    scene.bottles->transform().SetPosition({0, 2.2f, -18});
    GameObject* inner = GameObject::Create("Inside");
    inner->transform().SetParent(&scene.bottles->transform(), false);
    inner->transform().SetLocalPosition({-1.6f, 0, 0});
    auto* body = AddLathe(inner, {{0, 0.1f}, {1.15f, 0.1f}, {1.15f, 2.6f}, {0.6f, 3.1f}, {0, 3.1f}},
                          "CrossSection/Standard");
    body->sharedMaterial()->SetColor(Color(0.93f, 0.82f, 0.6f));
    body->sharedMaterial()->SetColor("_SectionColor", Color(0.9f, 0.3f, 0.2f));
    scene.sectionBox = GameObject::Create("SectionBox");
    scene.sectionBox->transform().SetPosition({-1.6f, 2.2f + 1, -18});
    scene.sectionBox->transform().SetLocalScale({3, 2, 3});

    GameObject* glass = GameObject::Create("Glass");
    glass->transform().SetParent(&scene.bottles->transform(), false);
    glass->transform().SetLocalPosition({1.6f, 0, 0});
    AddLathe(glass, {{1.3f, 0}, {1.3f, 2.6f}, {0.7f, 3.2f}, {0.5f, 3.7f}}, "Unlit/SandGlass");
    auto* liquid = glass->AddComponent<LiquidVolume>();
    liquid->detail = LiquidDetail::MultipleLayersNoGlass;
    liquid->glassThickness = 0.1f;
    liquid->layers = {Layer(0.2f, Color(1, 0.3f, 0.3f)), Layer(0.25f, Color(0.3f, 0.5f, 1)),
                      Layer(0.2f, Color(0.4f, 1, 0.5f))};
    liquid->bubblesAmount = 200;
    liquid->bubblesBrightness = 1;
    liquid->bubblesVerticalSpeed = 0.1f;
    liquid->foamThickness = 0.02f;
    liquid->contactSurfaceSmoothing = 16;
    liquid->pointLightsEnabled = true;
    liquid->pointLights.resize(2);
    liquid->RandomizePointLights();
    scene.bottles->SetActive(false);
}

// What the section box's set-up does every frame.
void PublishSectionBox(const Transform& box) {
    auto w0 = [](const Vector3& v) { return Vector4(v, 0); };
    Shader::SetGlobalVector("_SectionCentre", w0(box.position()));
    Shader::SetGlobalVector("_SectionScale", w0(box.localScale()));
    Shader::SetGlobalVector("_SectionDirX", w0(box.right()));
    Shader::SetGlobalVector("_SectionDirY", w0(box.up()));
    Shader::SetGlobalVector("_SectionDirZ", w0(box.forward()));
}

ParticleSystem* MakeStream(const Vector3& at, const char* shader) {
    GameObject* o = GameObject::Create("Stream");
    o->transform().SetPosition(at);
    o->transform().SetRotation(Euler(-90, 0, 0));
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->maxParticles = 500;
    ps->rateOverTime = 1000;
    ps->startLifetime = 2;
    ps->startSpeed = 4;
    ps->startSize = 0.3f;
    ps->gravityModifier = 0.3f;
    ps->simulationSpace = SimulationSpace::World;
    ps->renderer()->SetSharedMaterial(std::make_shared<Material>(shader));
    for (int i = 0; i < 60; ++i)
        ps->Simulate(1.0f / 60);
    return ps;
}

Scene& Build() {
    static Scene scene;
    if (scene.system) return scene;
    scene.context = std::make_unique<EngineContext>();
    Debug::SetEcho(false);
    RenderOptions o;
    o.headless = true;
    std::string error;
    scene.system = RenderSystem::Create(o, &error);
    if (!scene.system) {
        std::fprintf(stderr, "render_frame: %s\n", error.c_str());
        return scene;
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 6, -30});
    cam->transform().SetRotation(Euler(10, 0, 0));
    cam->AddComponent<Camera>()->fieldOfView = 50;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(40, -30, 0));
    sun->AddComponent<Light>();
    std::vector<std::shared_ptr<Material>> shared;
    for (int i = 0; i < 10; ++i) {
        auto m = std::make_shared<Material>("Standard");
        m->SetColor(Color(0.1f * i, 1 - 0.1f * i, 0.5f));
        shared.push_back(m);
    }
    auto bottle = MeshGenerators::Lathe(
        {{0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0.2f, 1.4f}, {0.2f, 1.8f}}, 32);
    const PrimitiveType kinds[] = {PrimitiveType::Sphere, PrimitiveType::Cube,
                                   PrimitiveType::Cylinder};
    for (int i = 0; i < 300; ++i) {
        GameObject* g = CreatePrimitive(kinds[i % 3]);
        if (i % 3 == 2) g->GetComponent<MeshFilter>()->SetMesh(bottle);
        g->transform().SetPosition(
            {float(i % 20) * 1.6f - 15, float(i / 20) * 1.2f - 4, float(i % 7)});
        auto* r = g->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(shared[i % 10]);
        if (i % 10 == 0)
            r->material()->SetColor("_EmissionColor", Color(0.2f, 0, 0));  // own copies
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* g = CreatePrimitive(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Quad);
        g->transform().SetPosition({float(i) * 1.5f - 14, 2, -3});
        g->GetComponent<MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Material>("Transparent/Diffuse"));
    }
    scene.particles = {MakeStream({-4, 0, -5}, "Particles/Additive"),
                       MakeStream({4, 0, -5}, "Particles/Alpha Blended")};
    BuildBottles(scene);
    scene.system->DrawNow();  // first uploads and compiles
    scene.system->WaitForGpu();
    return scene;
}

// Wall time of DrawNow: the engine's gathering and sorting ("..._gather_ms") and the GL calls
// ("..._submit_ms"), which on llvmpipe include the driver's vertex work on this thread;
// "..._cpu_ms" is this thread's CPU time for the same span (noop_cpu_ms: target < 1 ms).
void BM_RenderFrameCpu(benchmark::State& state) {
    Scene& s = Build();
    if (!s.system) return state.SkipWithError("no GL context");
    double gather = 0, submit = 0, cpu = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ThreadCpuSeconds();
        s.system->DrawNow();
        cpu += ThreadCpuSeconds() - c0;
        auto t1 = std::chrono::steady_clock::now();
        s.system->WaitForGpu();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        gather += s.system->stats().gatherMs;
        submit += s.system->stats().submitMs;
    }
    state.counters[Counter("gather_ms")] = gather / state.iterations();
    state.counters[Counter("submit_ms")] = submit / state.iterations();
    state.counters[Counter("cpu_ms")] = cpu * 1000 / state.iterations();
    state.counters["draws"] = s.system->stats().drawCalls;
    state.counters["particles"] = s.system->stats().particles;
}

void BM_RenderFrameWhole(benchmark::State& state) {
    Scene& s = Build();
    if (!s.system) return state.SkipWithError("no GL context");
    for (auto _ : state) {
        s.system->DrawNow();
        s.system->WaitForGpu();
    }
}

double WholeFrameMs(Scene& s) {
    auto t0 = std::chrono::steady_clock::now();
    s.system->DrawNow();
    s.system->WaitForGpu();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The whole frame with the clipped inner body and the liquid on screen; "plain_ms" is the
// plain scene's whole frame measured in the same run, "ratio" the one over the other.
void BM_RenderFrameClippedLiquid(benchmark::State& state) {
    Scene& s = Build();
    if (!s.system) return state.SkipWithError("no GL context");
    constexpr int kPlainFrames = 10;
    double plain = 0;
    for (int i = 0; i < kPlainFrames; ++i)
        plain += WholeFrameMs(s) / kPlainFrames;
    s.bottles->SetActive(true);
    Shader::EnableKeyword("CLIP_BOX");
    PublishSectionBox(s.sectionBox->transform());
    s.system->SceneLoaded();  // the variants of the bottles, as at a scene load
    double clipped = 0;
    for (auto _ : state) {
        PublishSectionBox(s.sectionBox->transform());
        double ms = WholeFrameMs(s);
        clipped += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters[Counter("plain_ms")] = plain;
    state.counters["ratio"] = clipped / state.iterations() / plain;
    state.counters["draws"] = s.system->stats().drawCalls;
    Shader::DisableKeyword("CLIP_BOX");
    s.bottles->SetActive(false);
}

void BM_ParticleSimulation(benchmark::State& state) {
    Scene& s = Build();
    if (!s.system) return state.SkipWithError("no GL context");
    for (auto _ : state)
        for (ParticleSystem* ps : s.particles)
            ps->Simulate(1.0f / 60);
    state.counters["particles"] = s.particles[0]->particleCount() + s.particles[1]->particleCount();
}

}  // namespace

void RegisterBuiltSceneBenchmarks() {
    auto timed = [](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    timed("BM_RenderFrameCpu", BM_RenderFrameCpu)->UseManualTime();
    timed("BM_RenderFrameWhole", BM_RenderFrameWhole);
    timed("BM_RenderFrameClippedLiquid", BM_RenderFrameClippedLiquid)->UseManualTime();
    benchmark::RegisterBenchmark("BM_ParticleSimulation", BM_ParticleSimulation)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace wb::bench
