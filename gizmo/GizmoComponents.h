// Registration of the manipulator gizmo's components (Gizmo, Hover) with the component
// registry, so that scene files can declare them.
#pragma once

namespace wb {

void RegisterGizmoComponents();

}  // namespace wb
