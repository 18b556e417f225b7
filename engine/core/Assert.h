// WB_ASSERT(condition, message): a check of a precondition or an invariant of the engine's own
// code (a stale Ref used through ->, an object list out of step). In Debug and sanitizer
// builds a failed check prints the place, the condition and the message and aborts, so the
// fault shows where it happened rather than as a crash later; elsewhere it costs nothing.
// Bad data (a damaged file, an unknown field) is never asserted on: it logs its one line.
#pragma once

#if !defined(NDEBUG) || defined(WB_ASSERTIONS)
#define WB_ASSERTIONS_ON 1
#else
#define WB_ASSERTIONS_ON 0
#endif

namespace wb {

// Whether WB_ASSERT checks in this build.
constexpr bool kAssertionsOn = WB_ASSERTIONS_ON != 0;

// Prints "assertion failed: <file>:<line>: <condition>: <message>" to stderr and aborts.
[[noreturn]] void AssertionFailed(const char* file, int line, const char* condition,
                                  const char* message);

}  // namespace wb

#if WB_ASSERTIONS_ON
#define WB_ASSERT(condition, message)   \
    ((condition) ? static_cast<void>(0) \
                 : ::wb::AssertionFailed(__FILE__, __LINE__, #condition, message))
#else
#define WB_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
