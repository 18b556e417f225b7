/*
 * Registers three component types under string names; SpringSkeleton also binds eight members
 * through chained Field calls, while the other two are registered by name alone.
 */
#include "framework/RegisterFrameworkComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/async/Dispatcher.h"
#include "framework/sound/OrvSound2D.h"
#include "framework/springbone/SpringSkeleton.h"

namespace wb {

void RegisterFrameworkComponents() {
    // The strings are independent of the member pointers: after renaming a member, keep its
    // string, because files set the field by that name.
    RegisterComponent<SpringSkeleton>("SpringSkeleton")
        .Field("Gravity", &SpringSkeleton::Gravity)
        .Field("RandomGravity", &SpringSkeleton::RandomGravity)
        .Field("RandomGravitySpeed", &SpringSkeleton::RandomGravitySpeed)
        .Field("StiffnessScale", &SpringSkeleton::StiffnessScale)
        .Field("DynamicRatio", &SpringSkeleton::DynamicRatio)
        .Field("DragScale", &SpringSkeleton::DragScale)
        .Field("mSpringColliders", &SpringSkeleton::mSpringColliders)
        .Field("mSpringBones", &SpringSkeleton::mSpringBones);
    RegisterComponent<OrvSound2D>("OrvSound2D");
    RegisterComponent<Dispatcher>("Dispatcher");
}

}  // namespace wb
