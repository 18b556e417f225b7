/*
 * Binds the component classes to the type names that scene files use.
 */
#include "gizmo/GizmoComponents.h"

#include "gizmo/Gizmo.h"
#include "gizmo/Hover.h"

namespace wb {

void RegisterGizmoComponents() {
    RegisterComponent<Gizmo>("Gizmo");
    RegisterComponent<Hover>("Hover");
}

}  // namespace wb
