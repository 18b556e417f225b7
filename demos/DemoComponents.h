// Registration of the section-view demo components with the component registry, with their
// scene-settable fields and the operations drop-downs bind to.
#pragma once

namespace wb {

void RegisterDemoComponents();

}  // namespace wb
