/*
 * Registers the demo model's placement fields under their names.
 */
#include "demos/DemoModel.h"

namespace wb {

void DemoModel::Reflect(ComponentTypeBuilder<DemoModel>& t) {
    // `demoMaterial` is not registered here.
    t.Field("fitSize", &DemoModel::fitSize).Field("floor", &DemoModel::floor);
}

}  // namespace wb
