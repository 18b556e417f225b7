/*
 * Ties the demo component types to the text names the component registry knows them by. The names
 * are plain string literals, so renaming a class does not change its registered name, and a new
 * demo component needs both its header above and a line in the function.
 */
#include "demos/DemoComponents.h"

#include "demos/CubeSectionExample.h"
#include "demos/DemoModel.h"
#include "demos/EnableShadersKeyword.h"
#include "demos/GetBuildScenes.h"
#include "demos/GridClone.h"
#include "demos/MaxCamera.h"
#include "demos/MultipleSpheresExample.h"
#include "demos/MultipleTubesExample.h"
#include "demos/MyCanvasSetting.h"
#include "demos/PieSectionExample.h"
#include "demos/PlaneSectionEditor.h"
#include "demos/RenderingModeSwitch.h"
#include "demos/SceneSwitch.h"
#include "demos/SetCustomDepthNormalsShader.h"
#include "demos/Spin.h"
#include "demos/ToolTipManager.h"
#include "demos/UVScaler.h"

namespace wb {

// Each call pairs a type with its name by hand; nothing checks that the two agree, so a slip in a
// string still compiles.
void RegisterDemoComponents() {
    RegisterComponent<MaxCamera>("MaxCamera");
    RegisterComponent<CubeSectionExample>("CubeSectionExample");
    RegisterComponent<PieSectionExample>("PieSectionExample");
    RegisterComponent<MultipleTubesExample>("MultipleTubesExample");
    RegisterComponent<MultipleSpheresExample>("MultipleSpheresExample");
    RegisterComponent<SceneSwitch>("SceneSwitch");
    RegisterComponent<RenderingModeSwitch>("RenderingModeSwitch");
    RegisterComponent<GetBuildScenes>("GetBuildScenes");
    RegisterComponent<MyCanvasSetting>("MyCanvasSetting");
    RegisterComponent<SetCustomDepthNormalsShader>("SetCustomDepthNormalsShader");
    RegisterComponent<EnableShadersKeyword>("EnableShadersKeyword");
    RegisterComponent<PlaneSectionEditor>("PlaneSectionEditor");
    RegisterComponent<ToolTipManager>("ToolTipManager");
    // Spelt with a small t in the middle, unlike ToolTipManager; the registered names keep that
    // difference.
    RegisterComponent<TooltipObject>("TooltipObject");
    RegisterComponent<GridClone>("GridClone");
    RegisterComponent<UVScaler>("UVScaler");
    RegisterComponent<Spin>("Spin");
    RegisterComponent<DemoModel>("DemoModel");
}

}  // namespace wb
