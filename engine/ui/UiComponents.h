// Registration of the user-interface components with the component registry.
#pragma once

namespace wb {

void RegisterUiComponents();

}  // namespace wb
