/*
 * Draws uniform numbers from a generator held by the current engine context, so Value and both
 * Ranges advance one shared sequence.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/EngineContext.h"

namespace wb {
namespace {
struct RandomState : ContextState {
    // Without InitState the sequence starts from this fixed seed.
    std::mt19937_64 engine{0x5eed1234abcdULL};
};
std::mt19937_64& Engine() {
    return EngineContext::Current().Get<RandomState>().engine;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / double((1u << 24) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes its upper end, hence max - 1; Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

}  // namespace wb
