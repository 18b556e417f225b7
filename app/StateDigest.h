// A digest of the scene's state: every object of the loaded scenes (its name, whether it is
// on, its local position, rotation and scale, bit for bit) and the game controller's flags.
// Two runs given the same input at the same frame lengths end with equal digests; a drift
// anywhere in the scene changes it. The program prints it when a run ends.
#pragma once

#include <cstdint>
#include <string>

namespace wb {

uint64_t SceneStateDigest();
// "state digest 0123456789abcdef", the line the program prints.
std::string DigestLine(uint64_t digest);

}  // namespace wb
