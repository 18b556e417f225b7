// Prefab instances with overrides: an override changes the copy it is written on and
// nothing else, reaches objects by path (into prefabs within the prefab too), removes and
// adds children and components; a prefab of several roots is placed root by root, its
// references kept inside the copy; a prefab made of another loads as one asset; and an
// override of anything that is not there fails the whole file with one line naming the file,
// the path and the field.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/AssetsTest.h"

namespace wb {
namespace {

using test::Probe;

// Builds small scenes from inline JSON on top of the prefab files of the test assets, then finds
// the results by path in the default world. Build hands the parsed objects to an ObjectBuilder,
// and ProbeAt and Height read back what came out. Faulty scenes are judged by Build returning
// false together with the lines left in the Debug log, so those tests clear the log before each
// case.
class PrefabOverrideTest : public test::AssetsTest {
protected:
    // Builds the scene `json` as the file "Scenes/Inline.json" would be.
    bool Build(const std::string& json) {
        std::string error;
        auto value = Value::Parse(json, error);
        // Text that does not parse fails the test here, so a case expecting Build to return false
        // cannot pass because of a slip in its own JSON.
        EXPECT_TRUE(value) << error;
        if (!value) return false;
        ObjectBuilder builder(World::Default(), "Scenes/Inline.json", false);
        return builder.BuildScene((*value)["objects"]);
    }
    // Gives the first Probe of the object at `path`. A missing object is recorded as a failure,
    // and the shared `none` is returned so that the remaining checks run without a null
    // dereference. Callers only read through the reference, as `none` outlives the test.
    static Probe& ProbeAt(const std::string& path) {
        GameObject* o = World::Default().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        static Probe none;
        Probe* p = o ? o->GetComponent<Probe>() : nullptr;
        return p ? *p : none;
    }
    // World height of the object at `path`. A missing object gives -1000, which no test expects,
    // so the comparison fails instead of the lookup crashing.
    static float Height(const std::string& path) {
        GameObject* o = World::Default().FindPath(path);
        return o ? o->transform().position().y : -1000;
    }
};

TEST_F(PrefabOverrideTest, AnOverrideChangesOnlyTheInstanceItNames) {
    // "." addresses the instance's root and "Bulb" an object below it. Left's peer names Right,
    // which comes later in the list, so the reference can only be settled once Right has been
    // built.
    ASSERT_TRUE(Build(R"({"objects": [
        {"name": "Left", "prefab": "Prefab/Lamp", "overrides": {
            "Bulb": {"position": [0, 3, 0], "Probe": {"label": "bright", "count": 7}},
            ".": {"Probe": {"speed": 2, "peer": "Right"}}}},
        {"name": "Right", "prefab": "Prefab/Lamp", "position": [5, 0, 0],
         "components": [{"type": "Probe", "target": "Left/Shade"}]}]})"));

    // The lamp's own bulb is at height 1. The override writes 3, and Left itself stays at height
    // 0.
    EXPECT_FLOAT_EQ(Height("Left/Bulb"), 3);
    EXPECT_EQ(ProbeAt("Left/Bulb").label, "bright");
    EXPECT_EQ(ProbeAt("Left/Bulb").count, 7);
    EXPECT_FLOAT_EQ(ProbeAt("Left").speed, 2);
    EXPECT_EQ(ProbeAt("Left").label, "lamp") << "fields not overridden keep the prefab's";
    EXPECT_EQ(ProbeAt("Left").target.Get(), World::Default().FindPath("Left/Bulb"))
        << "the copy's references point into the copy";
    EXPECT_EQ(ProbeAt("Left").peer.Get(), &ProbeAt("Right"))
        << "a path an override writes is read from the roots of the file that wrote it";

    // Right is placed from the same prefab after Left's overrides were applied, so any change that
    // leaked into the shared lamp would show up here.
    EXPECT_FLOAT_EQ(Height("Right/Bulb"), 1);
    EXPECT_EQ(ProbeAt("Right/Bulb").label, "bulb");
    EXPECT_EQ(ProbeAt("Right/Bulb").count, 0);
    EXPECT_FLOAT_EQ(ProbeAt("Right").speed, 0);
    EXPECT_EQ(ProbeAt("Right").target.Get(), World::Default().FindPath("Right/Bulb"));
    // The lamp's peer leads to its own root. Left's override redirected that field in Left alone.
    EXPECT_EQ(ProbeAt("Right").peer.Get(), &ProbeAt("Right"));
    auto probes = World::Default().FindPath("Right")->GetComponents<Probe>();
    // The first Probe is the prefab's and the second is the one the instance adds. The size is
    // asserted before probes[1] is read.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[1]->target.Get(), World::Default().FindPath("Left/Shade"))
        << "so is a path of a component an instance adds";

    GameObject* asset = Resources::LoadPrefab("Prefab/Lamp");
    ASSERT_NE(asset, nullptr);
    Transform* bulb = asset->transform().Find("Bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_FLOAT_EQ(bulb->localPosition().y, 1) << "the prefab itself is unchanged";
    EXPECT_EQ(bulb->gameObject()->GetComponent<Probe>()->label, "bulb");
}

TEST_F(PrefabOverrideTest, APrefabOfSeveralRootsIsPlacedRootByRootWithItsReferencesInside) {
    // With several roots, an override path starts with the name of a root. "Desk/Light/Bulb"
    // passes from the room into the lamp placed inside it. The instance has no name of its own, as
    // there is no single object to carry one.
    ASSERT_TRUE(Build(R"({"objects": [
        {"name": "Before"},
        {"prefab": "Prefab/Room", "overrides": {
            "Desk/Light/Bulb": {"Probe": {"label": "desk bulb"}},
            "Desk/Light/Shade": {"active": false},
            "Desk": {"children": [{"name": "Chair", "components": [
                {"type": "Probe", "target": "Desk/Light"}]}]}}},
        {"name": "After", "components": [{"type": "Probe", "target": "Switch"}]}]})"));

    std::vector<std::string> roots;
    for (GameObject* r : World::Default().Roots())
        roots.push_back(r->name);
    // The instance's two roots take its place in the list, between the objects written before and
    // after it, and no extra parent is made around them.
    EXPECT_EQ(roots, (std::vector<std::string>{"Before", "Desk", "Switch", "After"}));
    GameObject* bulb = World::Default().FindPath("Desk/Light/Bulb");
    EXPECT_EQ(ProbeAt("Switch").target.Get(), bulb) << "a reference from one root to another";
    EXPECT_EQ(ProbeAt("Desk/Light").target.Get(), bulb) << "the lamp's within its own copy";
    EXPECT_EQ(ProbeAt("Desk/Chair").target.Get(), World::Default().FindPath("Desk/Light"));
    EXPECT_EQ(ProbeAt("After").target.Get(), World::Default().FindPath("Switch"))
        << "the scene reaches the instance's roots";
    EXPECT_EQ(ProbeAt("Desk/Light/Bulb").label, "desk bulb");
    EXPECT_FALSE(World::Default().FindPath("Desk/Light/Shade")->activeSelf());
    // Light is child 0 of the desk, so the added Chair becomes child 1.
    EXPECT_EQ(World::Default().FindPath("Desk")->transform().GetChild(1)->gameObject()->name,
              "Chair")
        << "an added child comes after the prefab's";
}

TEST_F(PrefabOverrideTest, ChildrenComponentsAndRootsAreRemovedByName) {
    // In the lamp "." is the root object, so Shade is removed from below it. In the room "."
    // stands for the set of roots, so removeChildren takes away the root Switch.
    ASSERT_TRUE(Build(R"({"objects": [
        {"name": "Bare", "prefab": "Prefab/Lamp", "overrides": {
            ".": {"removeChildren": ["Shade"], "removeComponents": ["Probe"]},
            "Bulb": {"removeComponents": ["Probe"],
                     "components": [{"type": "Probe", "label": "new"}]}}},
        {"prefab": "Prefab/Room", "overrides": {".": {"removeChildren": ["Switch"]}}}]})"));

    GameObject* bare = World::Default().FindPath("Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetComponent<Probe>(), nullptr);
    // Bulb and Shade make two children, and one is left once Shade is removed.
    EXPECT_EQ(bare->transform().childCount(), 1);
    // The new Probe has the same type as the removed one. Adding before removing would leave two
    // Probes to choose from.
    EXPECT_EQ(ProbeAt("Bare/Bulb").label, "new") << "removed first, then added";
    EXPECT_EQ(World::Default().FindPath("Switch"), nullptr);
    EXPECT_NE(World::Default().FindPath("Desk/Light/Bulb"), nullptr);
}

TEST_F(PrefabOverrideTest, APrefabMadeOfAnotherLoadsAndCopiesAsItsOverridesSay) {
    GameObject* bright = Resources::LoadPrefab("Prefab/BrightLamp");
    ASSERT_NE(bright, nullptr);
    // The variant's root carries its own name, not that of the lamp it is made from.
    EXPECT_EQ(bright->name, "BrightLamp");
    // The references are checked on a copy, so one that still pointed into the loaded asset would
    // not match the copy's objects.
    GameObject* copy = Instantiate(bright);
    Transform* bulb = copy->transform().Find("Bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->gameObject()->GetComponent<Probe>()->label, "bright");
    EXPECT_EQ(bulb->gameObject()->GetComponent<Probe>()->peer.Get(),
              copy->transform().Find("Shade")->gameObject()->GetComponent<Probe>())
        << "the variant's own path, read below its root";
    EXPECT_EQ(copy->GetComponent<Probe>()->target.Get(), bulb->gameObject())
        << "the lamp's path, read inside the copy";
}

// One faulty override. `overrides` is spliced into the overrides of a Lamp instance, and the other
// members are pieces of text to find in the one logged line. `path` includes its quotes, so "Bulb"
// does not match a message about "Bulbs" or "Bulb/Filament".
struct FaultCase {
    const char* overrides;
    const char* path;    // as the message must name it
    const char* field;   // likewise
    const char* reason;  // likewise
};

TEST_F(PrefabOverrideTest, AnOverrideOfAMissingPathComponentOrFieldFailsNamingFilePathAndField) {
    // The field is named as far as the fault reaches: `position` for the object's own key,
    // `Probe.label` for a component's field, plain `Probe` when the component itself is absent. In
    // the last case Bulb has one Probe, so the first removal succeeds and the second finds none.
    const FaultCase cases[] = {
        {R"("Bulbs": {"position": [0, 1, 0]})", "\"Bulbs\"", "position", "has no object"},
        {R"("Bulb/Filament": {"Probe": {"label": "x"}})", "\"Bulb/Filament\"", "Probe.label",
         "has no object"},
        {R"("Bulb": {"Probe": {"colour": [1, 0, 0]}})", "\"Bulb\"", "Probe.colour",
         "Probe has no field \"colour\""},
        {R"("Shade": {"Probe": {"label": "x"}})", "\"Shade\"", "Probe", "Shade has no Probe"},
        {R"("Bulb": {"Glow": {"on": true}})", "\"Bulb\"", "Glow", "nor a component class"},
        {R"("Bulb": {"removeChildren": ["Glow"]})", "\"Bulb\"", "removeChildren \"Glow\"",
         "no child \"Glow\""},
        {R"("Bulb": {"removeComponents": ["Probe", "Probe"]})", "\"Bulb\"",
         "removeComponents Probe", "no Probe component"},
    };
    for (const FaultCase& k : cases) {
        SCOPED_TRACE(k.overrides);
        Debug::Clear();
        // Counted afresh for each case, just before the build, so the later comparison covers this
        // case alone.
        const size_t before = World::Default().ObjectCount();
        // "Before" is valid and comes ahead of the faulty instance. It has to disappear as well,
        // which shows that the failure undoes the whole file and not just the bad entry.
        EXPECT_FALSE(Build(std::string(R"({"objects": [{"name": "Before"},
            {"name": "Lamp", "prefab": "Prefab/Lamp", "overrides": {)") +
                           k.overrides + "}}]}"));
        // One fault gives one line, with no follow-up errors. The assertion also keeps Lines()[0]
        // from being read on an empty log.
        ASSERT_EQ(Debug::Lines().size(), 1u);
        const std::string& line = Debug::Lines()[0];
        EXPECT_NE(line.find("Scenes/Inline.json"), std::string::npos) << line;
        EXPECT_NE(line.find(k.path), std::string::npos) << line;
        EXPECT_NE(line.find(k.field), std::string::npos) << line;
        EXPECT_NE(line.find(k.reason), std::string::npos) << line;
        EXPECT_EQ(World::Default().ObjectCount(), before) << "nothing of the file is built";
    }
}

TEST_F(PrefabOverrideTest, MisusedInstancesFailWithTheirReason) {
    // The first entry is refused because a room of two roots has no single object to position. The
    // second shows that even empty overrides need a prefab. Keys starting with "$" are refused
    // both on an object and inside a component.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"prefab": "Prefab/Room", "position": [0, 1, 0]})", "takes only \"overrides\""},
        {R"({"name": "A", "overrides": {}})", "belong to an instance of a \"prefab\""},
        {R"({"name": "A", "$instance": 0})", "keys starting with \"$\" are the engine's own"},
        {R"({"name": "A", "components": [{"type": "Probe", "$scope": 1}]})", "the engine's own"},
        {R"({"prefab": "Prefab/Lamp", "overrides": {"Bulb": 3}})", "must be an object"},
        {R"({"prefab": "Prefab/Lamp", "colour": 3})", "unknown object key \"colour\""},
        {R"({"prefab": "Prefab/Nowhere"})", "missing prefab \"Prefab/Nowhere\""},
        {R"({"prefab": "Broken/UnknownField"})",
         "/Bad (prefab \"Broken/UnknownField\")/Probe: unknown field \"noSuchField\""},
    };
    for (const auto& [entry, reason] : cases) {
        SCOPED_TRACE(entry);
        Debug::Clear();
        EXPECT_FALSE(Build(std::string(R"({"objects": [)") + entry + "]}"));
        EXPECT_TRUE(Debug::Contains(reason)) << (Debug::Lines().empty() ? "" : Debug::Lines()[0]);
        // The scene's name is expected even when the fault lies inside a prefab file, as in the
        // last case.
        EXPECT_TRUE(Debug::Contains("Scenes/Inline.json"));
    }
    Debug::Clear();
    // LoadPrefab returns one GameObject, which cannot stand for both Desk and Switch. The same
    // prefab can still be placed in a scene, where each root becomes an object of its own.
    EXPECT_EQ(Resources::LoadPrefab("Prefab/Room"), nullptr) << "several roots are not one asset";
    EXPECT_TRUE(Debug::Contains("several roots"));
}

}  // namespace
}  // namespace wb
