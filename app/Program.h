// Builds the application from the options (settings, systems, first scene) and runs it.
#pragma once

#include "app/Options.h"

namespace wb {

// Runs until the program quits or the time limit passes; returns the exit code.
int RunProgram(const AppOptions& options);

}  // namespace wb
