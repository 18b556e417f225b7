// A small state machine: states registered by name with enter, update and exit callbacks; a
// change is requested by name and carried out at the next Update; named parameters of seven
// kinds, each kind in its own map, for the states to share. A plain object: its owner calls
// Update(deltaTime) once per frame. "None" is the reserved name meaning no state.
//
//   LiteSM sm;
//   sm.Add("Idle", onEnter, onUpdate, nullptr);
//   sm.SetNextState("Idle");   // entered at the next Update
//
// Errors a caller can see: Add throws std::invalid_argument for a name already registered or
// for "None"; Update throws LiteSM::UnknownState (a std::out_of_range naming the state) when
// the requested state is not registered, after dropping that request, so the machine keeps
// its current state and goes on working.
//
// While a state's exit callbacks run, CurState() is already none, so an exit callback that
// asks for "None" cannot exit the same state twice.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/statemachine/LiteState.h"

namespace wb {

class LiteSM {
public:
    static inline const std::string None = "None";

    struct UnknownState : std::out_of_range {
        explicit UnknownState(const std::string& name)
            : std::out_of_range("LiteSM: no state registered as \"" + name + "\""), name(name) {}
        std::string name;
    };

    // Registers `state` under `name` (setting its Name and Performer) and returns it.
    std::shared_ptr<LiteState> Add(const std::string& name, std::shared_ptr<LiteState> state);
    // A new state with the given callbacks (any may be empty).
    std::shared_ptr<LiteState> Add(const std::string& name, LiteState::Callback onEnter,
                                   LiteState::Callback onUpdate, LiteState::Callback onExit);

    // The requested next state, "None" when nothing is pending.
    const std::string& NextState() const { return mNextState; }
    // Requests a change (ignored while StateLocked). The current state's own name cancels a
    // pending request; "None" exits the current state at once.
    void SetNextState(const std::string& name);
    LiteState* CurState() const { return mCurState.get(); }

    // Carries out a pending change, or ticks the current state.
    void Update(float deltaTime);
    // Forgets the current state and every registered state, without exit calls; parameters
    // and a pending request stay.
    void Clear();

    int SetIntParam(const std::string& name, int value);
    float SetFloatParam(const std::string& name, float value);
    int64_t SetLongParam(const std::string& name, int64_t value);
    bool SetBoolParam(const std::string& name, bool value);
    std::string SetStringParam(const std::string& name, const std::string& value);
    Vector3 SetVec3Param(const std::string& name, const Vector3& value);
    GameObject* SetObjectParam(const std::string& name, GameObject* value);

    int GetIntParam(const std::string& name, int defaultValue) const;
    float GetFloatParam(const std::string& name, float defaultValue) const;
    int64_t GetLongParam(const std::string& name, int64_t defaultValue) const;
    bool GetBoolParam(const std::string& name, bool defaultValue) const;
    std::string GetStringParam(const std::string& name, const std::string& defaultValue) const;
    Vector3 GetVec3Param(const std::string& name, const Vector3& defaultValue = Vec3::zero) const;
    // An object parameter reads as null once its object has been destroyed.
    GameObject* GetObjectParam(const std::string& name, GameObject* defaultValue = nullptr) const;

    // While true, requests to change state are ignored; the current state keeps ticking.
    bool StateLocked = false;

private:
    void Enter(std::string name);

    std::map<std::string, std::shared_ptr<LiteState>> mStates;
    std::map<std::string, int> mIntParams;
    std::map<std::string, float> mFloatParams;
    std::map<std::string, int64_t> mLongParams;
    std::map<std::string, bool> mBoolParams;
    std::map<std::string, std::string> mStringParams;
    std::map<std::string, Vector3> mVec3Params;
    std::map<std::string, Ref<GameObject>> mSceneObjectParams;
    std::shared_ptr<LiteState> mCurState;
    std::string mNextState = None;
};

}  // namespace wb
