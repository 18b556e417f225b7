// The lite state machine: requests carried out at the next tick, "None", locks, counters,
// errors and the typed parameters.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/statemachine/LiteSM.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// A machine with states A, B and C that log "enter A", "update A", "exit A" and so on.
class LiteSMTest : public ::testing::Test {
protected:
    // Each callback copies the name, because n ends with its loop pass while the callbacks live as
    // long as the machine.
    LiteSMTest() {
        for (const char* name : {"A", "B", "C"}) {
            std::string n = name;
            sm.Add(
                n, [this, n](LiteState&) { log.push_back("enter " + n); },
                [this, n](LiteState&) { log.push_back("update " + n); },
                [this, n](LiteState&) { log.push_back("exit " + n); });
        }
    }
    // The lower-case "none" means that there is no current state; it is not the reserved name
    // "None" used in requests.
    std::string Current() const { return sm.CurState() ? sm.CurState()->Name : "none"; }

    LiteSM sm;
    std::vector<std::string> log;
};

TEST_F(LiteSMTest, ChangeHappensAtTheNextTickWithoutAnUpdateThatTick) {
    sm.SetNextState("A");
    EXPECT_EQ(sm.NextState(), "A");
    // A request is only noted; nothing is entered until Update.
    EXPECT_EQ(sm.CurState(), nullptr);
    sm.Update(0.1f);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(sm.CurState()->LastState, "None");
    EXPECT_EQ(sm.CurState()->Performer, &sm);
    EXPECT_EQ(sm.NextState(), "None");
    sm.Update(0.1f);
    sm.SetNextState("B");
    sm.Update(0.1f);
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(sm.CurState()->LastState, "A");
    // Three ticks give one "update A": the first only enters A, the second updates it, and the
    // third spends itself on the change to B without updating either state.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "update A", "exit A", "enter B"}));
}

TEST_F(LiteSMTest, CountersSumTheTicksAndRestartOnEntry) {
    sm.SetNextState("A");
    // If this tick counted, TickTime below would be 5.6 instead of 0.6 and LoopTimes 4 instead of
    // 3.
    sm.Update(5.0f);  // the entering tick is not counted
    for (float dt : {0.1f, 0.2f, 0.3f})
        sm.Update(dt);
    EXPECT_EQ(sm.CurState()->LoopTimes, 3);
    EXPECT_NEAR(sm.CurState()->TickTime, 0.6f, 1e-6f);

    // A has to be left and entered again to show the restart, since asking for the state already
    // current does not re-enter it.
    sm.SetNextState("B");
    sm.Update(0.1f);
    sm.SetNextState("A");
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurState()->LoopTimes, 0);
    EXPECT_EQ(sm.CurState()->TickTime, 0.0f);
}

TEST_F(LiteSMTest, AskingForTheCurrentStateCancelsAPendingChange) {
    sm.SetNextState("A");
    sm.Update(0.1f);
    log.clear();
    sm.SetNextState("B");
    // Naming the current state withdraws the request for B, so the next tick is an ordinary update
    // of A with no exit or entry.
    sm.SetNextState("A");
    EXPECT_EQ(sm.NextState(), "None");
    sm.Update(0.1f);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(log, (std::vector<std::string>{"update A"})) << "A is not re-entered";
}

TEST_F(LiteSMTest, NoneExitsAtOnceAndNothingIsEnteredAtTheTick) {
    sm.SetNextState("A");
    sm.Update(0.1f);
    log.clear();
    sm.SetNextState("B");
    // Unlike other requests this one acts inside the call: A's exit callback runs before Update,
    // and the pending B is dropped with it.
    sm.SetNextState("None");
    EXPECT_EQ(log, (std::vector<std::string>{"exit A"}));
    EXPECT_EQ(sm.CurState(), nullptr);
    sm.Update(0.1f);
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurState(), nullptr);
    EXPECT_EQ(log.size(), 1u);

    sm.SetNextState("C");
    sm.SetNextState("None");  // with no current state: only the request is dropped
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurState(), nullptr);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(LiteSMTest, LockIgnoresRequestsWhileTheStateKeepsTicking) {
    sm.SetNextState("A");
    sm.Update(0.1f);
    sm.StateLocked = true;
    sm.SetNextState("B");
    // Unlocked, this request would have exited A on the spot, so the lock must stop it as well as
    // the ordinary one. NextState() reading "None" shows that B was not recorded either.
    sm.SetNextState("None");
    EXPECT_EQ(sm.NextState(), "None");
    sm.Update(0.25f);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(sm.CurState()->LoopTimes, 1);
    // Unlocking does not bring back the refused requests; B has to be asked for again.
    sm.StateLocked = false;
    sm.SetNextState("B");
    sm.Update(0.1f);
    EXPECT_EQ(Current(), "B");
}

TEST_F(LiteSMTest, UnknownStateIsReportedAndTheMachineGoesOn) {
    sm.SetNextState("A");
    sm.Update(0.1f);
    sm.SetNextState("Missing");
    // The exception is caught by hand because its name field is inspected, which EXPECT_THROW does
    // not allow.
    try {
        sm.Update(0.1f);
        FAIL() << "expected LiteSM::UnknownState";
    } catch (const LiteSM::UnknownState& e) {
        EXPECT_EQ(e.name, "Missing");
        EXPECT_NE(std::string(e.what()).find("Missing"), std::string::npos);
    }
    // The failed tick leaves A current and drops the request, so the machine does not throw again
    // on the next tick. LoopTimes is 1 afterwards because the failed tick did not count as an
    // update.
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(sm.NextState(), "None");
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurState()->LoopTimes, 1);
}

TEST_F(LiteSMTest, DuplicateAndReservedNamesAreRefused) {
    EXPECT_THROW(sm.Add("A", nullptr, nullptr, nullptr), std::invalid_argument);
    EXPECT_THROW(sm.Add("None", std::make_shared<LiteState>()), std::invalid_argument);
    // The name D is free, so the null state alone is the reason for this refusal.
    EXPECT_THROW(sm.Add("D", std::shared_ptr<LiteState>()), std::invalid_argument);
}

TEST_F(LiteSMTest, ClearForgetsStatesWithoutExitButKeepsParametersAndRequest) {
    sm.SetNextState("A");
    sm.Update(0.1f);
    sm.SetIntParam("lives", 3);
    sm.SetNextState("B");
    // Emptied just before Clear(), so any exit callback run by Clear() would show up.
    log.clear();
    sm.Clear();
    EXPECT_EQ(sm.CurState(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sm.GetIntParam("lives", 0), 3);
    EXPECT_EQ(sm.NextState(), "B");
    // The request for B outlived the state it names, and the next tick reports it as unknown.
    EXPECT_THROW(sm.Update(0.1f), LiteSM::UnknownState) << "B went with the other states";
}

TEST_F(LiteSMTest, ClearFromInsideAnUpdateCallbackIsSafe) {
    sm.SetNextState("A");
    sm.Update(0.1f);
    // Clear() drops the machine's states while one of them is running its callbacks. Update has to
    // keep that state alive until they return, or the write to s.Name would touch freed memory.
    sm.CurState()->OnUpdate.push_back([this](LiteState& s) {
        sm.Clear();
        s.Name += "!";  // the state is still alive here
    });
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurState(), nullptr);
}

struct CountingState : LiteState {
    int enters = 0;
    void OnNotifyEnter() override {
        ++enters;
        // The base method runs the OnEnter callbacks, so an override that leaves this call out
        // would silence them.
        LiteState::OnNotifyEnter();
    }
};

TEST_F(LiteSMTest, SubclassedStatesAndSeveralCallbacksRunInOrder) {
    auto state = std::make_shared<CountingState>();
    // The name is read when the callback runs, by which time Add has given the state the name "D".
    state->OnEnter.push_back([this](LiteState& s) { log.push_back("first " + s.Name); });
    state->OnEnter.push_back([this](LiteState& s) { log.push_back("second " + s.Name); });
    EXPECT_EQ(sm.Add("D", state), state);
    EXPECT_EQ(state->Name, "D");
    sm.SetNextState("D");
    sm.Update(0.1f);
    EXPECT_EQ(state->enters, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first D", "second D"}));
}

TEST(LiteSMParams, EachKindHasItsOwnMapAndDefaults) {
    LiteSM sm;
    EXPECT_EQ(sm.GetIntParam("x", 7), 7);
    EXPECT_EQ(sm.SetIntParam("x", 3), 3);
    EXPECT_EQ(sm.GetIntParam("x", 7), 3);
    EXPECT_EQ(sm.GetFloatParam("x", 1.5f), 1.5f) << "the int does not leak into floats";
    EXPECT_EQ(sm.SetIntParam("x", 4), 4);
    EXPECT_EQ(sm.GetIntParam("x", 7), 4);

    sm.SetFloatParam("x", 2.5f);
    // This value needs more than 32 bits, so it would be lost if long parameters were stored as
    // int.
    sm.SetLongParam("x", 1LL << 40);
    sm.SetBoolParam("x", true);
    sm.SetStringParam("x", "text");
    sm.SetVec3Param("x", Vector3(1, 2, 3));
    // All the kinds share the key "x", so each read shows that the later setters did not overwrite
    // its value.
    EXPECT_EQ(sm.GetIntParam("x", 0), 4);
    EXPECT_EQ(sm.GetFloatParam("x", 0), 2.5f);
    EXPECT_EQ(sm.GetLongParam("x", 0), 1LL << 40);
    EXPECT_TRUE(sm.GetBoolParam("x", false));
    EXPECT_EQ(sm.GetStringParam("x", ""), "text");
    EXPECT_EQ(sm.GetVec3Param("x"), Vector3(1, 2, 3));
    EXPECT_EQ(sm.GetVec3Param("y"), Vec3::zero);
    EXPECT_EQ(sm.GetObjectParam("x"), nullptr);
}

TEST(LiteSMParams, ObjectParameterReadsNullOnceDestroyed) {
    test::SceneHarness h;
    LiteSM sm;
    GameObject* o = GameObject::Create("Target");
    EXPECT_EQ(sm.SetObjectParam("target", o), o);
    EXPECT_EQ(sm.GetObjectParam("target"), o);
    // The object goes at once, without a frame being run. The machine must therefore not hand back
    // the bare pointer it was given, which would now dangle.
    World::Default().DestroyImmediate(o);
    EXPECT_EQ(sm.GetObjectParam("target"), nullptr);
}

}  // namespace
}  // namespace wb
