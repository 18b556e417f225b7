#include "engine/core/Object.h"

#include <atomic>

namespace wb {
namespace {
// The process's, not an engine context's: ids stay unique across contexts, so an id kept
// from a dropped context never names an object of a later one.
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Object::Object() : life_(std::make_shared<bool>(true)), id_(NextId()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() = default;

}  // namespace wb
