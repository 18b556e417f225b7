/*
 * Maps the device's touch ids to small numbers, reading a lifting finger's number before its entry
 * is erased.
 */
#include "engine/platform/FingerNumbers.h"

#include <set>

namespace wb {

int FingerNumbers::Number(int64_t deviceId, bool lifting) {
    auto it = numbers_.find(deviceId);
    int number = 0;
    if (it != numbers_.end()) {
        number = it->second;
    } else {
        std::set<int> used;
        for (auto& [id, n] : numbers_)
            used.insert(n);
        // With 0 and 2 in use, this stops at 1.
        while (used.count(number))
            ++number;
        numbers_[deviceId] = number;
    }
    if (lifting) numbers_.erase(deviceId);
    return number;
}

}  // namespace wb
