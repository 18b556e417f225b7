// The demo scenes' menu and switches: one persistent scene switcher, the scene drop-down
// that opens the other demos, the rendering-path drop-down whose choice outlives scene
// loads, canvas scalers set to scale with the screen, the back key, and the keyword and
// depth-and-normals switches.
#include "demos/EnableShadersKeyword.h"
#include "demos/PlaneSectionEditor.h"
#include "demos/SceneSwitch.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/demos/DemoSceneTest.h"

namespace wb::test {
namespace {

// Drives the menu as a person would, by pixel, and reads the outcome from shared state: the active
// scene, the main camera, the graphics settings and the shader keywords. The menu is reached
// through the switcher's static instance, so the same helpers serve whichever scene is open. A
// scene picked in the menu or through the switcher becomes active only once a frame has run, which
// is why a Frames call stands between the choice and the check.
class SwitchesTest : public DemoSceneTest {
protected:
    static int Menus() {
        int n = 0;
        // Looks at root objects only; each comparison adds 0 or 1.
        for (GameObject* r : World::Default().Roots())
            n += r->name == "DemoMenu";
        return n;
    }
    Dropdown& Menu(const char* name) {
        // `name` must be a child of the switcher's Canvas that carries a Dropdown: the result is
        // dereferenced unchecked.
        return *SceneSwitch::switchInstance.Stored()
                    ->transform()
                    .Find(std::string("Canvas/") + name)
                    ->gameObject()
                    ->GetComponent<Dropdown>();
    }
    // Opens the drop-down and picks the item labelled `label`, as a person taps them.
    void Choose(Dropdown& d, const std::string& label) {
        const Vector2 at = d.gameObject()->GetComponent<RectTransform>()->ScreenRect().center();
        Press(at);
        Release(at);
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in that test may stem from here.
        ASSERT_TRUE(d.isOpen);
        int item = -1;
        // Runs to the end, so of two equal labels the last is picked; -1 means none matched.
        for (int i = 0; i < int(d.options.size()); ++i)
            if (d.options[i] == label) item = i;
        ASSERT_GE(item, 0) << label;
        Press(d.ItemRect(item).center());
        Release(d.ItemRect(item).center());
    }
    static std::string Active() {
        return SceneManager::BuildName(SceneManager::ActiveScene().buildIndex);
    }
};

TEST_F(SwitchesTest, LoadingAMenuSceneAgainLeavesTheOneSwitcherItHad) {
    Open("Cube");
    // Kept to compare identity: a count of one would also hold if each load replaced the switcher
    // with a new one.
    SceneSwitch* first = SceneSwitch::switchInstance.Stored().Get();
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"Cube", "Pie", "Paint"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        Frames(1);
        // Two counts, since a leftover menu object could have lost its SceneSwitch, or a second
        // switcher could sit under another name.
        EXPECT_EQ(Menus(), 1);
        EXPECT_EQ(Count<SceneSwitch>(), 1);
        EXPECT_EQ(SceneSwitch::switchInstance.Stored().Get(), first);
    }
}

TEST_F(SwitchesTest, TheSceneMenuOpensTheChosenDemoAndShowsTheOneOpen) {
    Open("Pie");
    Dropdown& scenes = Menu("SceneDropdown");
    EXPECT_EQ(scenes.CurrentLabel(), "Pie") << "opened straight into the pie demo";
    // An option's value is a build index and need not equal its place in the list, so label and
    // value are checked against each other.
    for (int i = 0; i < int(scenes.options.size()); ++i)
        EXPECT_EQ(SceneManager::BuildName(scenes.OptionValue(i)), scenes.options[i]);
    Choose(scenes, "Tubes");
    Frames(1);
    EXPECT_EQ(Active(), "Tubes");
    EXPECT_EQ(Menu("SceneDropdown").CurrentLabel(), "Tubes");

    SceneSwitch::switchInstance.Stored()->SwitchScene(SceneManager::ActiveScene().buildIndex);
    // Checked before another frame runs, which would carry out a pending load and hide it.
    EXPECT_FALSE(SceneManager::LoadPending()) << "the open scene is not loaded again";
    SceneSwitch::switchInstance.Stored()->SwitchScene(SceneManager::FindBuildIndex("Bowknot"));
    Frames(1);
    EXPECT_EQ(Active(), "Bowknot");
}

TEST_F(SwitchesTest, TheChosenRenderingPathIsTakenByEverySceneLoadedAfter) {
    Open("Cube");
    Dropdown& paths = Menu("RenderingDropdown");
    // Compares the order of the entries as well as their names.
    EXPECT_EQ(paths.options, (std::vector<std::string>{"Forward", "DeferredShading",
                                                       "DeferredLighting", "VertexLit"}));
    EXPECT_EQ(paths.CurrentLabel(), "Forward");
    Choose(paths, "DeferredShading");
    // No further frame is run: the open scene's camera must have the path by the time Choose
    // returns.
    EXPECT_EQ(Camera::main()->renderingPath, int(RenderingPath::DeferredShading));
    // The menu is not touched again, so both scenes must pick up the choice made in Cube.
    for (const char* scene : {"Pie", "Bowknot"}) {
        Open(scene);
        EXPECT_EQ(Camera::main()->renderingPath, int(RenderingPath::DeferredShading)) << scene;
    }
}

TEST_F(SwitchesTest, EveryCanvasScalerScalesWithTheScreenAfterALoad) {
    for (const char* scene : {"Cube", "Spheres", "Paint"}) {
        Open(scene);
        int scalers = 0;
        World::Default().ForEachActiveComponent([&](Component& c) {
            if (auto* s = dynamic_cast<CanvasScaler*>(&c)) {
                ++scalers;
                EXPECT_EQ(s->uiScaleMode, CanvasScaler::ScaleWithScreenSize)
                    << s->gameObject()->name;
            }
        });
        // Without this count the check inside the lambda would pass in a scene where no scaler was
        // found.
        EXPECT_EQ(scalers, 2) << scene << ": the menu's and the scene's own";
    }
}

TEST_F(SwitchesTest, HoldingTheBackKeyQuits) {
    Open("Tubes");
    // Frames without the key come first, to show that the quit comes from the key and not from
    // running the scene.
    Frames(3);
    EXPECT_FALSE(h.app().QuitRequested());
    InputInjector::Key("escape", true);
    Frames(1);
    EXPECT_TRUE(h.app().QuitRequested());
}

TEST_F(SwitchesTest, TheDepthNormalsPassKeepsTheMenusCustomShader) {
    Open("Cube");
    EXPECT_EQ(GraphicsSettings::GetShaderMode(BuiltinShaderType::DepthNormals),
              BuiltinShaderMode::UseCustom);
    // "builtin" is the name passed in for the built-in shader; getting another one back shows the
    // custom shader in force.
    EXPECT_EQ(GraphicsSettings::ShaderFor(BuiltinShaderType::DepthNormals, "builtin"),
              "CrossSection/Unlit");
    // The setting is global, so it must outlast the menu being switched off.
    Find("DemoMenu")->SetActive(false);
    EXPECT_EQ(GraphicsSettings::ShaderFor(BuiltinShaderType::DepthNormals, "builtin"),
              "CrossSection/Unlit");
}

TEST_F(SwitchesTest, TheMaterialKeywordSwitchTouchesOnlyItsOwnRenderer) {
    Open("Paint");
    auto shared = std::make_shared<Material>("CrossSection/Standard");
    GameObject* a = CreatePrimitive(PrimitiveType::Cube);
    GameObject* b = CreatePrimitive(PrimitiveType::Cube);
    a->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    auto* kw = a->AddComponent<EnableShadersKeyword>();
    EXPECT_EQ(kw->kwd, "CLIP_PLANE");
    Frames(1);
    EXPECT_TRUE(a->GetComponent<MeshRenderer>()->sharedMaterial()->IsKeywordEnabled("CLIP_PLANE"));
    // The renderer of `a` shows the keyword while the material given to both does not, so `a` must
    // by now hold a material of its own.
    EXPECT_FALSE(shared->IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_FALSE(b->GetComponent<MeshRenderer>()->sharedMaterial()->IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_PLANE")) << "a material keyword, not a global one";
}

TEST_F(SwitchesTest, ThePlaneEditorKeepsThePlaneKeywordOnWhileActive) {
    Open("Paint");
    GameObject* o = GameObject::Create("Editor");
    auto* editor = o->AddComponent<PlaneSectionEditor>();
    // No frame has run yet: adding the component is enough to set the keyword.
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_PLANE"));
    editor->SetEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_PLANE"));
    editor->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_PLANE"));
    // The editor is still enabled here, so it is the shutdown that clears the keyword. It comes
    // last because it ends the application the fixture runs on.
    h.app().Shutdown();
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_PLANE")) << "off when the application quits";
}

}  // namespace
}  // namespace wb::test
