// Small finger numbers for the device's own touch ids (SDL's 64-bit ones, a browser's
// Touch.identifier): a finger keeps its number while it is down, and a new finger takes
// the lowest number free, so the first finger on the glass is always 0 as the engine's
// touches expect.
#pragma once

#include <cstdint>
#include <map>

namespace wb {

class FingerNumbers {
public:
    // The number of `deviceId`; `lifting` frees it after this call.
    int Number(int64_t deviceId, bool lifting);
    void Clear() { numbers_.clear(); }

private:
    std::map<int64_t, int> numbers_;
};

}  // namespace wb
