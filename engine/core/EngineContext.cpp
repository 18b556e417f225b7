#include "engine/core/EngineContext.h"

namespace wb {

EngineContext::EngineContext() : previous_(current_) {
    current_ = this;
}

EngineContext::~EngineContext() {
    // The states' code reaches its context through Current(): it must be this one while
    // the states go, even when a context made later is still alive.
    EngineContext* const outer = current_;
    current_ = this;
    Drop();
    if (outer == this) {
        current_ = previous_;
        return;
    }
    current_ = outer;
    for (EngineContext* c = outer; c; c = c->previous_)  // take this one out of the chain
        if (c->previous_ == this) {
            c->previous_ = previous_;
            break;
        }
}

void EngineContext::Drop() {
    // Releasing may make a state (the world destroying a collider reaches the physics
    // scene): release those too, until no new one comes.
    for (size_t released = 0; released < made_.size();) {
        const size_t end = made_.size();
        for (size_t i = end; i-- > released;)
            made_[i].second->ReleaseObjects();
        released = end;
    }
    dropping_ = true;
    while (!made_.empty()) {
        auto [slot, state] = std::move(made_.back());
        made_.pop_back();
        states_[slot] = nullptr;
        state.reset();
    }
}

int EngineContext::NextSlot() {
    static int last = 0;  // counts state types, not state: every context shares the ids
    WB_ASSERT(last < kMaxStates, "more kinds of context state than EngineContext has room for");
    return ++last;
}

ContextState* EngineContext::Add(int slot, std::unique_ptr<ContextState> state) {
    WB_ASSERT(!dropping_, "a module's state was asked for while its context is being freed");
    ContextState* raw = state.get();
    states_[slot] = raw;
    made_.emplace_back(slot, std::move(state));
    return raw;
}

}  // namespace wb
