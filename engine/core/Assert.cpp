/*
 * Writes the failed check to stderr and flushes it before abort, which need not flush streams.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace wb {

void AssertionFailed(const char* file, int line, const char* condition, const char* message) {
    std::fprintf(stderr, "assertion failed: %s:%d: %s: %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace wb
