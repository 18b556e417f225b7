// Registration of the side scenes' components (Test, the row painter; Test2, the bow knot
// to drag) with the component registry.
#pragma once

namespace wb {

void RegisterSideSceneComponents();

}  // namespace wb
