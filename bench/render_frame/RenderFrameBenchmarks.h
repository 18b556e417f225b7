// The benchmark groups of bench_render_frame, registered by its main in this order: the
// built scene of 300 renderers first, then the four level scenes, then the cube and tubes
// demos (each level or demo replaces the engine's state, so they come after the built
// scene, and a demo ends the level played before it).
#pragma once

namespace wb::bench {

void RegisterBuiltSceneBenchmarks();
void RegisterLevelBenchmarks();
void RegisterDemoBenchmarks();
// End the level or demo played last (before the engine's statics go away).
void ReleaseLevelBenchmarks();
void ReleaseDemoBenchmarks();

}  // namespace wb::bench
