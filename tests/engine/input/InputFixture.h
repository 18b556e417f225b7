// Fixture of the input tests: a headless application with the physics and input systems,
// pointer events picking through the physics.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        h.app().AddSystem(std::make_unique<PhysicsSystem>());
        input = static_cast<InputSystem*>(h.app().AddSystem(std::make_unique<InputSystem>()));
        LinkPointerPicking(input->pointerEvents());
    }
    SceneHarness h;
    InputSystem* input;
};

}  // namespace wb::test
