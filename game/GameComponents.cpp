/*
 * Registers the game's own component classes with the engine's component registry, each under a
 * text name, in one call.
 */
#include "game/GameComponents.h"

#include "analytics/FacebookEventHelper.h"
#include "bottle/CappedSectionBox.h"
#include "bottle/SectionSetUp.h"
#include "bottle/WishingBottle.h"
#include "game/FirstScene.h"
#include "game/GameController.h"
#include "game/GameSounds.h"
#include "game/PictureSaver.h"
#include "game/SaveNotice.h"
#include "game/SoundTriggers.h"
#include "spheres/DestroySphere.h"
#include "ui/ColourHint.h"
#include "ui/SoundButton.h"
#include "ui/UIManager.h"

namespace wb {

// The strings are separate from the C++ names, though they match now: renaming a class leaves its
// registered name as it was until the literal is edited too. A new component class needs its
// header included above and a line here, or this call will not register it.
void RegisterGameComponents() {
    RegisterComponent<FirstScene>("FirstScene");
    RegisterComponent<GameController>("GameController");
    RegisterComponent<UIManager>("UIManager");
    RegisterComponent<WishingBottle>("WishingBottle");
    RegisterComponent<CappedSectionBox>("CappedSectionBox");
    RegisterComponent<SectionSetUp>("SectionSetUp");
    RegisterComponent<DestroySphere>("DestroySphere");
    RegisterComponent<FacebookEventHelper>("FacebookEventHelper");
    RegisterComponent<PictureSaver>("PictureSaver");
    RegisterComponent<SaveNotice>("SaveNotice");
    RegisterComponent<GameSounds>("GameSounds");
    RegisterComponent<SoundOnShow>("SoundOnShow");
    RegisterComponent<SoundOnLanding>("SoundOnLanding");
    RegisterComponent<SoundButton>("SoundButton");
    RegisterComponent<ColourHint>("ColourHint");
}

}  // namespace wb
