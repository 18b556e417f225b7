// The benchmark groups of bench_render_frame, registered by its main in this order: the
// built scene of 300 renderers first, then the four level scenes (each level replaces the
// engine's state, so it must come after the built scene).
#pragma once

namespace wb::bench {

void RegisterBuiltSceneBenchmarks();
void RegisterLevelBenchmarks();
// Ends the level played last (before the engine's statics go away).
void ReleaseLevelBenchmarks();

}  // namespace wb::bench
