// Registers the framework's components (SpringSkeleton, OrvSound2D, Dispatcher) by class
// name, with the fields scene and prefab files may set.
#pragma once

namespace wb {

void RegisterFrameworkComponents();

}  // namespace wb
