// Fixture of the game's scene tests: the real scenes of assets/ on a headless application
// whose frames each last one fixed step (0.02 s), so a test counts fixed steps in frames.
// Settings live in the harness's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bottle/CappedSectionBox.h"
#include "bottle/WishingBottle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/GameController.h"
#include "tests/support/SceneHarness.h"
#include "ui/UIManager.h"

namespace wb::test {

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    GameSceneTest();

    // Adds the physics to the application (falling and breaking water babies).
    void AddPhysics();
    // Adds the analytics clients' frame hook (completes the services' initialisation).
    void AddAnalytics();
    // Stores `level` in "levelPart" (0 stores nothing).
    void StoreLevel(int level);
    // Opens scene `index` and runs the frame in which its components start.
    void Open(int index);
    // Stores `level` and opens its scene.
    void OpenLevel(int level) {
        StoreLevel(level);
        Open(level);
    }
    void Steps(int n = 1) { h.RunFrames(n); }
    void RunFor(double seconds) { h.RunFor(seconds); }

    GameController& game();
    UIManager& ui();
    WishingBottle& bottle();
    CappedSectionBox& box();
    // An object by its path from a root ("Canvas/SelectColor/Color1"), hidden ones included.
    GameObject* Find(const std::string& path);
    Image& Widget(const std::string& path);
    // Presses the button at `path` as a player would (its bound operations run).
    void Click(const std::string& path);
    // Levels 2 to 4: shows the working bottle button's bottle and places it with next step.
    void ChooseAndPlace(const std::string& bottleButton);
    // Level 1: runs the staging until the level's own bottle has arrived and the colour
    // panel shows.
    void StageLevelOne();
    // Places the level's working bottle (level 1: runs its staging).
    void PlaceBottleOfLevel(int level);
    // Presses the three colours in turn, each once the one before has poured.
    void PourTheColours();
    // With the bottle placed: pours the colours (levels 1 to 3) and runs until part two has
    // ended: the decoration panel shows (levels 1, 2 and 4) or the final show has begun
    // (level 3).
    void RunToPartTwosEnd(int level);
    // Runs until the final show's camera has closed in on the bottle.
    void RunUntilTheShowCloses();
    // The first root object named `name`, and how many roots have that name.
    static GameObject* Root(const std::string& name);
    static int CountRoots(const std::string& name);
    // The number of direct children of `parent` named `name`.
    static int CountChildren(GameObject* parent, const std::string& name);

    SceneHarness h{kStep, kStep};
};

}  // namespace wb::test
