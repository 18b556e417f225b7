// The engine's state for one run: every module keeps what it must remember between calls
// (the objects, the loaded resources, the clock, input, the physics scene, the settings
// file, ...) in the current EngineContext rather than in statics of its own. The program
// makes one at its start and drops it at its end; a test makes one and drops it, and the
// next one starts from nothing. The static interface (Time, Input, World::Default(), ...)
// forwards to the current context.
//
//   EngineContext context;  // current from here; the one before comes back when it is dropped
//
// Contexts nest: the newest alive is current. One dropped while a later one lives (two
// benchmarks' harnesses) leaves the later one current.
//
// A module's state is a ContextState made on its first use (EngineContext::Get<State>()).
// Dropping a context first lets every state release the objects it holds, newest first
// (the world destroys its objects while the other modules' states are still there to hear
// of it), then frees the states, newest first. Single-threaded, like the engine.
#pragma once

#include <array>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/TimeState.h"

namespace wb {

// What one module keeps in the context.
class ContextState {
public:
    virtual ~ContextState() = default;
    // First stage of dropping the context: let go of objects and of whatever refers into
    // another module's state. Every state is still there while this runs.
    virtual void ReleaseObjects() {}
};

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The current context; there must be one (the program's, a test's).
    static EngineContext& Current() {
        WB_ASSERT(current_ != nullptr, "no engine context: make one before using the engine");
        return *current_;
    }
    static bool Exists() { return current_ != nullptr; }

    // The state `S` of this context, made on first use: three loads and a test. The clock,
    // read by every component's tick, is a member of its own: two loads.
    template <class S>
    S& Get() {
        if constexpr (std::is_same_v<S, TimeState>) {
            return time_;
        } else {
            const int slot = slotOf_<S>;
            WB_ASSERT(slot > 0, "a context state was asked for before static initialisation");
            ContextState* state = states_[slot];
            if (!state) state = Add(slot, std::make_unique<S>());
            return static_cast<S&>(*state);
        }
    }

private:
    static constexpr int kMaxStates = 64;
    static int NextSlot();
    // An id per state type, the same in every context, given out before main (from 1: a
    // zero is one read before its initialisation).
    template <class S>
    static inline const int slotOf_ = NextSlot();
    ContextState* Add(int slot, std::unique_ptr<ContextState> state);
    void Drop();

    static inline EngineContext* current_ = nullptr;
    EngineContext* previous_;
    TimeState time_;
    std::array<ContextState*, kMaxStates + 1> states_{};
    std::vector<std::pair<int, std::unique_ptr<ContextState>>> made_;  // in order of making
    bool dropping_ = false;
};

// A member of a context state that reads and writes like a plain variable of type T, for
// static interfaces that offer a variable (Time::deltaTime = ..., Settings::busyTimeoutMs):
//   static inline ContextValue<RenderSettingsState, Color, &RenderSettingsState::ambientLight>
//       ambientLight;
template <class S, class T, T S::*Member>
struct ContextValue {
    static T& Stored() { return EngineContext::Current().Get<S>().*Member; }
    operator T() const { return Stored(); }
    ContextValue& operator=(const T& v) {
        Stored() = v;
        return *this;
    }
    ContextValue& operator+=(const T& v) {
        Stored() += v;
        return *this;
    }
    ContextValue& operator-=(const T& v) {
        Stored() -= v;
        return *this;
    }
    T operator++() { return ++Stored(); }
};

}  // namespace wb
