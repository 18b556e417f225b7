// One state of a LiteSM: its name, the state it was entered from, time and ticks spent in it
// since entry, and the callbacks run on entry, on every tick and on exit. Subclasses may
// override the three notifications; the machine calls them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wb {

class LiteSM;

class LiteState {
public:
    using Callback = std::function<void(LiteState&)>;

    virtual ~LiteState() = default;

    std::string Name = "None";       // name it was registered under
    std::string LastState = "None";  // current state's name when this one was entered
    float TickTime = 0;              // seconds since entry (sum of the ticks' deltas)
    int LoopTimes = 0;               // ticks since entry
    LiteSM* Performer = nullptr;     // the machine it was added to
    std::vector<Callback> OnUpdate;  // each list runs in the order added
    std::vector<Callback> OnEnter;
    std::vector<Callback> OnExit;

    // LoopTimes += 1, then the OnUpdate callbacks.
    virtual void OnNotifyUpdate();
    // LoopTimes = 0, then the OnEnter callbacks.
    virtual void OnNotifyEnter();
    // The OnExit callbacks.
    virtual void OnNotifyExit();

private:
    void Run(const std::vector<Callback>& callbacks);
};

}  // namespace wb
