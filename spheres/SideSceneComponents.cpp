/*
 * Binds the names "Test" and "Test2" to their component classes.
 */
#include "spheres/SideSceneComponents.h"

#include "spheres/Test.h"
#include "spheres/Test2.h"

namespace wb {

void RegisterSideSceneComponents() {
    RegisterComponent<Test>("Test");
    RegisterComponent<Test2>("Test2");
}

}  // namespace wb
