/*
 * Adds a turn scaled by frame time, multiplied on the right so that it follows the object's own
 * axes: 30 degrees per second over 0.02 s is 0.6 degrees.
 */
#include "demos/Spin.h"

#include "engine/core/Time.h"

namespace wb {

void Spin::Update() {
    transform().SetLocalRotation(transform().localRotation() *
                                 Euler(degreesPerSecond * float(Time::deltaTime)));
}

void Spin::Reflect(ComponentTypeBuilder<Spin>& t) {
    t.Field("degreesPerSecond", &Spin::degreesPerSecond);
}

}  // namespace wb
