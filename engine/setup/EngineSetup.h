// One place that readies every engine module for a program or a test: registers the
// engine's components with the component registry and joins modules that must meet
// (primitive spheres get their collider, mesh colliders take their MeshFilter's mesh,
// pointer events pick through the physics).
#pragma once

namespace wb {

class PointerEvents;

// Registers the components of render, physics, audio, ui, liquid and analytics.
void RegisterEngineComponents();
// Installs the links between modules; safe to call more than once.
void InstallEngineLinks();
// Pointer events on 3D objects as a player sees them: rays from the main camera through
// the pointer, picking the nearest collider (LinkPointerPicking), blocked while the pointer
// is over a widget of the user interface.
void LinkPointerEvents(PointerEvents& events);
// Only the picking: pointer rays hit what a physics ray cast with the event mask hits.
void LinkPointerPicking(PointerEvents& events);

}  // namespace wb
