// Component lifecycle: Awake/OnEnable/Start, hidden objects, destruction at frame end, Refs.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

using test::Journal;
using test::Recorder;

// Drives objects and components through creation, hiding, reparenting and destruction, and reads
// the outcome from a journal that Recorder components write to. Some hooks run inside the call
// that causes them, such as OnEnable in SetActive, while Start, ticks and queued destruction wait
// for RunFrame. The tests therefore check the journal both before and after running frames, and
// the order of those checks matters. Refs are used to observe objects that may be gone.
class LifecycleTest : public ::testing::Test {
protected:
    Journal j;  // outlives the harness, which destroys the recorders
    test::SceneHarness h;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstTick) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>(&j, "a");
    // No frame has run yet: AddComponent itself calls both hooks.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    h.RunFrame();
    ASSERT_GE(j.lines.size(), 3u);
    EXPECT_EQ(j.lines[2], "a.Start");
    EXPECT_EQ(j.Count("a.Start"), 1);
    h.RunFrames(3);
    EXPECT_EQ(j.Count("a.Start"), 1);
}

TEST_F(LifecycleTest, HiddenObjectsGetNoCallsAndWakeWhenShown) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* o = GameObject::Create("o");
    o->transform().SetParent(&parent->transform());
    // The parent is hidden before the component is added, so the recorder starts its life hidden
    // and even Awake is held back.
    parent->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&j, "a");
    EXPECT_TRUE(j.lines.empty()) << "no Awake while the parent is hidden";
    h.RunFrames(5);
    EXPECT_TRUE(j.lines.empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    parent->SetActive(true);
    // The held back Awake and OnEnable run inside SetActive(true), before any frame; Start still
    // waits for the frame below.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    h.RunFrame();
    EXPECT_EQ(j.Count("a.Start"), 1);
    EXPECT_GE(j.Count("a.Update"), 1);
    parent->SetActive(false);
    EXPECT_EQ(j.lines.back(), "a.OnDisable");
    // The count is taken after hiding, so any Update from the next three frames would make it
    // differ.
    int updates = j.Count("a.Update");
    h.RunFrames(3);
    EXPECT_EQ(j.Count("a.Update"), updates);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoTicks) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&j, "a");
    h.RunFrame();
    r->SetEnabled(false);
    EXPECT_EQ(j.lines.back(), "a.OnDisable");
    int updates = j.Count("a.Update");
    h.RunFrames(3);
    EXPECT_EQ(j.Count("a.Update"), updates);
    r->SetEnabled(true);
    // Enabling again calls OnEnable inside SetEnabled, without waiting for a frame.
    EXPECT_EQ(j.lines.back(), "a.OnEnable");
}

TEST_F(LifecycleTest, DestroyHappensAtFrameEndAndNullsRefs) {
    GameObject* o = GameObject::Create("o");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&o->transform());
    child->AddComponent<Recorder>(&j, "c");
    // After destruction the raw pointers o and child dangle. A Ref turns false instead, so only
    // the Refs are tested from then on.
    Ref<GameObject> ref = o;
    Ref<GameObject> childRef = child;
    h.RunFrame();
    GameObject::Destroy(o);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_EQ(j.Count("c.OnDestroy"), 0);
    // Only the parent was passed to Destroy; the child and its recorder go with it at the end of
    // this frame.
    h.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(j.Count("c.OnDisable"), 1);
    EXPECT_EQ(j.Count("c.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

// On destroy, takes another object with it at once (as a controller freeing its helpers).
struct TakesAlong : Component {
    // A Ref and not a raw pointer, so that an object already destroyed reads as false and is not
    // destroyed a second time.
    Ref<GameObject> other;
    void OnDestroy() override {
        if (other) World::Default().DestroyImmediate(other);
    }
};

// Unloading many roots at once: every hook runs once, a root freed by another's hook is
// not reached again, objects kept across loads stay, and what was queued in the same frame
// goes too.
TEST_F(LifecycleTest, UnloadingManyRootsRunsEveryHookOnce) {
    const int n = 20000;
    std::vector<GameObject*> roots;
    for (int i = 0; i < n; ++i) {
        roots.push_back(GameObject::Create("r"));
        // Tick recording is off, so the frame below does not add tick lines for each of the 20000
        // recorders.
        roots.back()->AddComponent<Recorder>(&j, "r")->recordTicks = false;
    }
    // The first root's OnDestroy destroys the last root while the unload is under way. The counts
    // of exactly n below fail if the last root's hooks are then skipped or run twice.
    roots[0]->AddComponent<TakesAlong>()->other = roots[n - 1];
    GameObject* kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);
    GameObject* queued = GameObject::Create("queued");
    // As a child of a kept object, this one would outlive the unload. It goes because Destroy
    // queued it, and RunFrame carries that out at its end.
    queued->transform().SetParent(&kept->transform());
    GameObject::Destroy(queued);
    h.RunFrame();
    EXPECT_EQ(j.Count("r.OnDestroy"), 0);
    // From here the pointers in roots dangle; the checks below use only the journal, the world and
    // kept.
    World::Default().UnloadScene();
    EXPECT_EQ(j.Count("r.OnDestroy"), n);
    EXPECT_EQ(j.Count("r.OnDisable"), n);
    EXPECT_EQ(World::Default().Roots(), (std::vector<GameObject*>{kept}));
    EXPECT_EQ(World::Default().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&j, "a");
    Ref<Recorder> ref = r;
    GameObject::Destroy(r);
    h.RunFrame();
    EXPECT_FALSE(ref);
    // The object is still usable after the frame: destroying a component leaves its owner in
    // place, merely without that component.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.Count("a.OnDestroy"), 1);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndTags) {
    GameObject* a = GameObject::Create("Lamp");
    a->tag = "DestroySphere";
    EXPECT_EQ(GameObject::Find("Lamp"), a);
    EXPECT_EQ(GameObject::FindWithTag("DestroySphere"), a);
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Lamp"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("DestroySphere").empty());
}

// A path names a root, then children by name; hidden objects are found, and of two roots
// with the same name the one that has the rest of the path.
TEST_F(LifecycleTest, FindPathWalksFromARootHiddenOnesIncluded) {
    // Created first and without children, so it answers the bare "Canvas", while for longer paths
    // the search has to move on to the second root of that name.
    GameObject* empty = GameObject::Create("Canvas");
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel");
    GameObject* button = GameObject::Create("Button");
    panel->transform().SetParent(&canvas->transform(), false);
    button->transform().SetParent(&panel->transform(), false);
    panel->SetActive(false);
    World& w = World::Default();
    EXPECT_EQ(w.FindPath("Canvas"), empty);
    EXPECT_EQ(w.FindPath("Canvas/Panel/Button"), button);
    EXPECT_EQ(w.FindPath("Canvas/Panel"), panel);
    // No level may be left out: Button is a grandchild of Canvas, not a child. Panel alone fails
    // below because it is not a root.
    EXPECT_EQ(w.FindPath("Canvas/Button"), nullptr);
    EXPECT_EQ(w.FindPath("Panel"), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderHiddenParentDisables) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>(&j, "a");
    o->transform().SetParent(&hidden->transform());
    EXPECT_EQ(j.lines.back(), "a.OnDisable");
    EXPECT_FALSE(o->activeInHierarchy());
    // As a root again the object no longer depends on the hidden parent, and OnEnable runs inside
    // SetParent.
    o->transform().SetParent(nullptr);
    EXPECT_EQ(j.lines.back(), "a.OnEnable");
}

}  // namespace
}  // namespace wb
