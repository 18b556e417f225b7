// One place that readies every engine module for a program or a test: registers the
// engine's components with the component registry and joins modules that must meet
// (primitive spheres get their collider, mesh colliders take their MeshFilter's mesh).
#pragma once

namespace wb {

// Registers the components of render, physics, audio, ui, liquid and analytics.
void RegisterEngineComponents();
// Installs the links between modules; safe to call more than once.
void InstallEngineLinks();

}  // namespace wb
