// Scenes and prefabs from data files: fields, references, placement, loading by number,
// the scene-loaded event, objects kept across loads, Instantiate.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/AssetsTest.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

using test::Probe;

// Counts the scene loads the systems hear of.
struct LoadCounter : EngineSystem {
    // Points at a count held by the test, because the app takes ownership of the system and the
    // test keeps no handle to it.
    int* loads;
    explicit LoadCounter(int* n) : loads(n) {}
    const char* Name() const override { return "LoadCounter"; }
    void SceneLoaded() override { ++*loads; }
};

using SceneLoadTest = test::AssetsTest;

TEST_F(SceneLoadTest, FieldsAndReferencesComeFromTheFile) {
    // Scenes are loaded by their number in the build list. The checks follow with no frame run in
    // between, so awake calls have already happened by then.
    h.LoadScene(0);
    GameObject* c = GameObject::Find("Controller");
    ASSERT_NE(c, nullptr);
    auto* p = c->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    EXPECT_EQ(p->label, "first");
    EXPECT_EQ(p->offset, Vector3(1, 2, 3));
    EXPECT_EQ(p->tint, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(p->steps, (std::vector<float>{0.1f, 0.2f}));
    // Asserted before the fields are read through it, since a reference that was not resolved
    // would be empty.
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->name, "Button");
    EXPECT_EQ(p->target->tag, "Bowknot");
    EXPECT_EQ(p->target->layer, 5);
    ASSERT_TRUE(p->peer) << "references reach hidden objects too";
    EXPECT_EQ(p->peer->label, "other");
    EXPECT_EQ(p->peer->awakeCalls, 0) << "a hidden object is not awake";
    ASSERT_TRUE(p->prefab);
    // A prefab field holds the loaded asset itself, not a copy placed in the scene.
    EXPECT_TRUE(p->prefab->IsAsset());
    EXPECT_EQ(p->awakeCalls, 1);
    // Placement: Button is 1 forward of a panel turned to +x and scaled 2.
    Vector3 pos = p->target->transform().position();
    // One unit forward is doubled by the panel's scale and turned from z to x, giving 2 along x
    // and 0 along z. Without the turn the 2 would be in z. The tolerance allows for rounding in
    // the rotation.
    EXPECT_NEAR(pos.x, 2, 1e-5);
    EXPECT_NEAR(pos.y, 1, 1e-5);
    EXPECT_NEAR(pos.z, 0, 1e-5);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 0);
    EXPECT_EQ(SceneManager::ActiveScene().name, "First");
}

TEST_F(SceneLoadTest, PrefabCopiesPointIntoTheCopy) {
    h.LoadScene(0);
    GameObject* toy = GameObject::Find("Toy");
    ASSERT_NE(toy, nullptr);
    EXPECT_FALSE(toy->IsAsset());
    EXPECT_NEAR(toy->transform().position().y, 12, 1e-6);
    auto* p = toy->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target.Get(), toy->transform().GetChild(1)->gameObject());
    // The prefab's "." has become this copy's root, so the Probe is its own peer.
    EXPECT_EQ(p->peer.Get(), p) << "\".\" is the prefab's root";
    // A second copy is needed to tell the cases apart: if references stayed in the asset, both
    // copies would share one target.
    GameObject* second = Instantiate(Resources::LoadPrefab("Prefab/Toy"));
    auto* q = second->GetComponent<Probe>();
    EXPECT_EQ(q->target.Get(), second->transform().GetChild(1)->gameObject());
    EXPECT_NE(q->target.Get(), p->target.Get());
    // Awake has run by the time Instantiate returns, without waiting for a frame.
    EXPECT_EQ(q->awakeCalls, 1);
}

TEST_F(SceneLoadTest, LoadingReplacesTheSceneAtFrameEndAndFiresTheEvent) {
    std::vector<std::string> loaded;
    // Added before the first load, as otherwise "First" would be missing from the list compared at
    // the end.
    SceneManager::AddSceneLoadedListener([&](const SceneInfo& s) { loaded.push_back(s.name); });
    h.LoadScene(0);
    GameObject* kept = GameObject::Create("Kept");
    // Marked before the next load is carried out, since that load removes the unmarked objects of
    // the old scene.
    GameObject::DontDestroyOnLoad(kept);
    SceneManager::LoadScene(1);
    EXPECT_NE(GameObject::Find("Controller"), nullptr) << "replaced only at the end of the frame";
    h.RunFrame();
    EXPECT_EQ(GameObject::Find("Controller"), nullptr);
    EXPECT_NE(GameObject::Find("Only"), nullptr);
    // Compares pointers: the very same object survives, not a new one with the same name.
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

// A program's first scene is opened before its first frame, so that frame draws it.
TEST_F(SceneLoadTest, APendingLoadCanBeOpenedBeforeTheNextFrame) {
    int loads = 0;
    h.app().AddSystem(std::make_unique<LoadCounter>(&loads));
    SceneManager::LoadScene(1);
    // Carries out the request right away, and the systems hear of it once.
    h.app().LoadPendingScene();
    EXPECT_NE(GameObject::Find("Only"), nullptr);
    EXPECT_EQ(loads, 1);
    h.app().LoadPendingScene();  // nothing pending: nothing happens
    // The frame's end is also a point where pending loads are carried out. The count staying at 1
    // shows that the request was used up and the scene is not loaded twice.
    h.RunFrame();
    EXPECT_EQ(loads, 1);
}

// A gate holds a load (its files not there yet): the old scene plays on, no system hears of
// a load, and the load happens at the first frame's end after the gate opens.
TEST_F(SceneLoadTest, ALoadTheGateHoldsWaitsFrameAfterFrameUntilItOpens) {
    int loads = 0;
    h.app().AddSystem(std::make_unique<LoadCounter>(&loads));
    h.LoadScene(0);
    // The ordinary load above may be counted too, so the count restarts here and covers only the
    // held load.
    loads = 0;
    bool open = false;
    std::vector<std::string> asked;
    // The gate is asked with the scene it would let through. It answers from `open`, which the
    // test flips later, and notes each path it was asked about.
    SceneManager::SetLoadGate([&](const SceneInfo& s) {
        asked.push_back(s.path);
        return open;
    });
    SceneManager::LoadScene(1);
    // Both ways of carrying out a load are tried against the closed gate: the direct call, then
    // the ends of three frames.
    h.app().LoadPendingScene();
    h.RunFrames(3);
    EXPECT_NE(GameObject::Find("Controller"), nullptr) << "the old scene plays on";
    // The request stays pending but not ready, so it is held back rather than dropped.
    EXPECT_TRUE(SceneManager::LoadPending());
    EXPECT_FALSE(SceneManager::PendingLoadReady());
    EXPECT_EQ(loads, 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), SceneManager::BuildList()[1]);
    open = true;
    h.RunFrame();
    EXPECT_NE(GameObject::Find("Only"), nullptr);
    EXPECT_FALSE(SceneManager::LoadPending());
    EXPECT_EQ(loads, 1);
    // The gate refers to `open` and `asked`, which end with this test, so it is taken away before
    // they do.
    SceneManager::SetLoadGate(nullptr);
}

TEST_F(SceneLoadTest, SceneOutsideTheListChangesNothing) {
    h.LoadScene(1);
    // The number is refused with a logged line, and the current scene is still there after a frame
    // end.
    SceneManager::LoadScene(9);
    h.RunFrame();
    EXPECT_NE(GameObject::Find("Only"), nullptr);
    EXPECT_TRUE(Debug::Contains("no scene 9"));
}

TEST_F(SceneLoadTest, AnAsynchronousLoadIsDoneAtTheFrameBoundaryThatCarriesItOut) {
    h.LoadScene(0);
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_NE(GameObject::Find("Controller"), nullptr) << "the old scene stays for the frame";
    h.RunFrame();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->loaded);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("Only"), nullptr);

    // Only one load can be pending, so the second request displaces the first. `isDone` then turns
    // true while `loaded` stays false, which means waiting code must check `loaded` to know
    // whether its scene was opened.
    auto replaced = SceneManager::LoadSceneAsync(0);
    auto later = SceneManager::LoadSceneAsync(1);
    EXPECT_TRUE(replaced->isDone) << "over once a later request takes its place";
    EXPECT_FALSE(replaced->loaded);
    h.RunFrame();
    EXPECT_TRUE(later->loaded);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 1);
    // A number outside the list gives no operation at all, so callers must check for null before
    // using the result.
    EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
    EXPECT_TRUE(Debug::Contains("no scene 9"));
}

TEST(SceneNames, AreTheLastPartOfThePathInAnyCase) {
    test::SceneHarness h;
    // Only names are looked up here and no scene is opened, so these paths need no files.
    SceneManager::SetBuildList({"Scenes/FirstScene", "Scenes/Demos/Cube", "Plain"});
    EXPECT_EQ(SceneManager::BuildName(1), "Cube");
    EXPECT_EQ(SceneManager::BuildName(2), "Plain");
    // Numbers past the end and below zero both give an empty name. An empty name in turn finds no
    // scene, so the two lookups never lead from a bad number to a real one.
    EXPECT_EQ(SceneManager::BuildName(3), "");
    EXPECT_EQ(SceneManager::BuildName(-1), "");
    EXPECT_EQ(SceneManager::FindBuildIndex("cube"), 1);
    EXPECT_EQ(SceneManager::FindBuildIndex("FIRSTSCENE"), 0);
    // Only the last part of a path is compared, so a name that includes a folder does not match.
    EXPECT_EQ(SceneManager::FindBuildIndex("Demos/Cube"), -1);
    EXPECT_EQ(SceneManager::FindBuildIndex(""), -1);
}

// `path` is what LoadPrefab is given and must also appear in the log. `reason` is a piece of the
// message expected there.
struct BrokenCase {
    const char* path;
    const char* reason;
};

TEST_F(SceneLoadTest, BrokenPrefabsAreNoneWithOneLine) {
    const BrokenCase cases[] = {
        {"Broken/Truncated", "parse error"},
        {"Broken/UnknownClass", "unknown component class \"NoSuchComponent\""},
        {"Broken/UnknownField", "unknown field \"noSuchField\""},
        {"Broken/WrongType", "offset: expected an array of 3 numbers"},
        {"Broken/DanglingRef", "no object at \"Nowhere/Child\""},
        {"Broken/MissingPrefab", "missing prefab \"Prefab/DoesNotExist\""},
        {"Broken/BadLayer", "layer must be 0..31"},
        {"Broken/NotAnObject", "an object must be a JSON object"},
        {"Broken/Absent", "file not found"},
        {"Broken/ContainsItself", "\"Broken/ContainsItself\": it contains itself"},
        {"Broken/CycleA", "\"Broken/CycleA\": it contains itself"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        Debug::Clear();
        // Some prefabs fail only after objects have been made, for example at a reference that
        // leads nowhere, so the count must come back to this value.
        size_t before = World::Default().ObjectCount();
        EXPECT_EQ(Resources::LoadPrefab(k.path), nullptr);
        EXPECT_TRUE(Debug::Contains(k.reason)) << (Debug::Lines().empty() ? "" : Debug::Lines()[0]);
        EXPECT_TRUE(Debug::Contains(k.path));
        EXPECT_EQ(World::Default().ObjectCount(), before) << "nothing half built is left";
    }
}

// Nesting that would exhaust the stack of a recursive reader is refused with a reason.
TEST_F(SceneLoadTest, TooDeepNestingIsRefused) {
    std::string error;
    // The brackets are balanced, so depth is the only reason to refuse this text.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(Value::Parse(deep, error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos);
    // Brackets inside strings do not count.
    auto text = Value::Parse("{\"a\": \"" + std::string(1000, '[') + "\"}", error);
    ASSERT_TRUE(text);
    EXPECT_EQ((*text)["a"].AsString().size(), 1000u);

    // 120 generations of children fit the JSON limit but not the object builder's.
    std::string tree;
    // Each generation opens an object and an array, so 120 of them nest 240 levels deep for the
    // JSON reader, plus the innermost object. The builder counts objects, and meets its limit of
    // 100 well before the innermost one.
    for (int i = 0; i < 120; ++i)
        tree += "{\"name\": \"n\", \"children\": [";
    tree += "{}" + std::string(120 * 2, ' ');
    for (int i = 0; i < 120; ++i)
        tree += "]}";
    auto value = Value::Parse(tree, error);
    ASSERT_TRUE(value) << error;
    Debug::Clear();
    size_t before = World::Default().ObjectCount();
    // Given a parsed value directly, the builder uses the file name to label its messages, and no
    // such file has to exist.
    ObjectBuilder builder(World::Default(), "deep.prefab.json", true);
    EXPECT_EQ(builder.BuildPrefab(*value), nullptr);
    EXPECT_TRUE(Debug::Contains("deep.prefab.json: "));
    EXPECT_TRUE(Debug::Contains("objects nested deeper than 100"));
    // The generations built before the limit was reached are gone again.
    EXPECT_EQ(World::Default().ObjectCount(), before);
}

TEST_F(SceneLoadTest, BrokenSceneLeavesAnEmptySceneAndALine) {
    h.LoadScene(2);
    EXPECT_EQ(GameObject::Find("X"), nullptr);
    EXPECT_TRUE(Debug::Contains("Broken.json"));
    EXPECT_TRUE(Debug::Contains("count: expected a whole number"));
    // Cleared so that the next check sees only what loading scene 3 logs.
    Debug::Clear();
    // Scene 3 is in the build list but its file is absent. That gives a different line from a
    // number outside the list, which is reported as "no scene 9".
    h.LoadScene(3);
    EXPECT_TRUE(Debug::Contains("Missing.json: file not found"));
}

}  // namespace
}  // namespace wb
