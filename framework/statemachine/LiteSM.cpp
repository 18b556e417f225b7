/*
 * Runs a machine of named states, with at most one change or one update per Update call.
 * SetNextState records a request that the next Update carries out through Enter, except that going
 * to None leaves the current state at once. Enter runs the old state's exit before the new state's
 * enter. Beside the states, the machine holds named parameters in one map per type, so the same
 * name can have an int and a float value.
 */
#include "framework/statemachine/LiteSM.h"

#include <utility>

namespace wb {
namespace {

template <class Map, class V>
V Lookup(const Map& map, const std::string& name, const V& defaultValue) {
    auto it = map.find(name);
    return it == map.end() ? defaultValue : V(it->second);
}

}  // namespace

std::shared_ptr<LiteState> LiteSM::Add(const std::string& name, std::shared_ptr<LiteState> state) {
    // The checks come before any change, so a refused Add leaves both the state and the machine as
    // they were.
    if (!state) throw std::invalid_argument("LiteSM: no state given for \"" + name + "\"");
    if (name == None) throw std::invalid_argument("LiteSM: \"None\" is reserved for no state");
    if (mStates.count(name))
        throw std::invalid_argument("LiteSM: a state is already registered as \"" + name + "\"");
    state->Name = name;
    state->Performer = this;
    mStates.emplace(name, state);
    return state;
}

std::shared_ptr<LiteState> LiteSM::Add(const std::string& name, LiteState::Callback onEnter,
                                       LiteState::Callback onUpdate, LiteState::Callback onExit) {
    // Empty callbacks are left out of the lists. The name is checked only in the other Add, which
    // throws for a bad one.
    auto state = std::make_shared<LiteState>();
    if (onUpdate) state->OnUpdate.push_back(std::move(onUpdate));
    if (onEnter) state->OnEnter.push_back(std::move(onEnter));
    if (onExit) state->OnExit.push_back(std::move(onExit));
    return Add(name, std::move(state));
}

void LiteSM::SetNextState(const std::string& name) {
    // A locked machine drops the request instead of keeping it for later; one recorded before the
    // lock still goes ahead.
    if (StateLocked) return;
    // Asking for the current state cancels a waiting change: in A, asking for B and then A stays
    // in A with no exit or enter.
    if (mCurState && mCurState->Name == name) {
        mNextState = None;
        return;
    }
    // The last request before an Update wins. The name is not looked up here, so an unknown one
    // throws only from Update.
    mNextState = name;
    if (name != None || !mCurState) return;
    // Emptied before the callback, so exit code already finds no current state, and a state it
    // requests is kept for the next Update.
    auto leaving = std::exchange(mCurState, nullptr);
    leaving->OnNotifyExit();
}

void LiteSM::Enter(std::string name) {  // a copy: mNextState changes below
    auto it = mStates.find(name);
    if (it == mStates.end()) {
        // Withdrawn before throwing, so the following Update does not fail again on the same name;
        // the current state carries on.
        mNextState = None;
        throw UnknownState(name);
    }
    std::shared_ptr<LiteState> next = it->second;
    // Has to be read before the current state is emptied below.
    next->LastState = mCurState ? mCurState->Name : None;
    next->TickTime = 0;
    if (auto leaving = std::exchange(mCurState, nullptr)) leaving->OnNotifyExit();
    // Cleared after the exit and before the enter: a request made by exit code is dropped in
    // favour of this change, while one made by enter code waits for the next Update.
    mNextState = None;
    mCurState = next;
    next->OnNotifyEnter();
}

void LiteSM::Update(float deltaTime) {
    if (mNextState != None) {
        Enter(mNextState);
        // The frame that enters a state does not count towards its time: with steps of 0.02, its
        // first update callback sees a TickTime of 0.02.
        return;
    }
    if (!mCurState) return;
    auto current = mCurState;  // a callback may Clear() the machine
    current->TickTime += deltaTime;
    current->OnNotifyUpdate();
}

// Drops the current state without running its exit callbacks. The parameters are kept.
void LiteSM::Clear() {
    mCurState = nullptr;
    mStates.clear();
}

// Like the other setters, creates or overwrites the entry and returns the stored value.
int LiteSM::SetIntParam(const std::string& name, int value) {
    return mIntParams[name] = value;
}
float LiteSM::SetFloatParam(const std::string& name, float value) {
    return mFloatParams[name] = value;
}
int64_t LiteSM::SetLongParam(const std::string& name, int64_t value) {
    return mLongParams[name] = value;
}
bool LiteSM::SetBoolParam(const std::string& name, bool value) {
    return mBoolParams[name] = value;
}
std::string LiteSM::SetStringParam(const std::string& name, const std::string& value) {
    return mStringParams[name] = value;
}
Vector3 LiteSM::SetVec3Param(const std::string& name, const Vector3& value) {
    return mVec3Params[name] = value;
}
GameObject* LiteSM::SetObjectParam(const std::string& name, GameObject* value) {
    mSceneObjectParams[name] = value;
    return value;
}

int LiteSM::GetIntParam(const std::string& name, int defaultValue) const {
    return Lookup(mIntParams, name, defaultValue);
}
float LiteSM::GetFloatParam(const std::string& name, float defaultValue) const {
    return Lookup(mFloatParams, name, defaultValue);
}
int64_t LiteSM::GetLongParam(const std::string& name, int64_t defaultValue) const {
    return Lookup(mLongParams, name, defaultValue);
}
bool LiteSM::GetBoolParam(const std::string& name, bool defaultValue) const {
    return Lookup(mBoolParams, name, defaultValue);
}
std::string LiteSM::GetStringParam(const std::string& name, const std::string& defaultValue) const {
    return Lookup(mStringParams, name, defaultValue);
}
Vector3 LiteSM::GetVec3Param(const std::string& name, const Vector3& defaultValue) const {
    return Lookup(mVec3Params, name, defaultValue);
}
// The default covers only a name that was never set; a name stored with a null object gives null.
GameObject* LiteSM::GetObjectParam(const std::string& name, GameObject* defaultValue) const {
    auto it = mSceneObjectParams.find(name);
    return it == mSceneObjectParams.end() ? defaultValue : it->second.Get();
}

}  // namespace wb
