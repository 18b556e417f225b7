#include "engine/core/Object.h"

#include <atomic>

namespace wb {
namespace {
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Object::Object() : life_(std::make_shared<bool>(true)), id_(NextId()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() = default;

}  // namespace wb
