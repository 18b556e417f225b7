// The demo scenes' scene switcher: one instance kept across scene loads (a later one, made
// when a scene holding it loads again, removes its own object at once), an operation that
// the scene drop-down is bound to, and the back key: while "escape" (the phone's back
// button) is held, the application quits.
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class SceneSwitch;

// The live switcher of the current engine context.
struct SceneSwitchState : ContextState {
    Ref<SceneSwitch> switchInstance;
};

class SceneSwitch : public Component {
public:
    // The one live switcher (switchInstance.Stored() is its Ref).
    static inline ContextValue<SceneSwitchState, Ref<SceneSwitch>,
                               &SceneSwitchState::switchInstance>
        switchInstance;

    Ref<GameObject> sceneDropdown;  // the scene list control; the code does not read it

    void Awake() override;
    void Update() override;
    // Starts loading scene `val` of the build list (it replaces the current scene at the end
    // of the frame), unless it is the active scene.
    void SwitchScene(int val);

    static void Reflect(ComponentTypeBuilder<SceneSwitch>& type);
};

}  // namespace wb
