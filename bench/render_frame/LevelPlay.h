// A level of the game played headless the way the program plays it, for the frame
// benchmarks: the program's systems in its order (drawing, the interface's drawing, input,
// interface input, analytics, physics, audio), a picture saver kept across loads, a virtual
// clock of 1/60 s frames with 0.02 s fixed steps, and the level's scene opened through the
// scene list. Start() brings the play to a moment worth measuring and returns:
//   FirstPour         the working bottle placed (level 1: its staging run until the colour
//                     panel shows) and the first colour pressed (level 4's ball starts its
//                     sand stream by itself), then, once the pour has begun, `lead` seconds
//                     more so that it is well under way
//   WaterBabiesSwell  level 1's staging as its 30 water babies, dropped into the bowl, start
//                     to swell (every body's collider grows each step), then `lead` seconds
#pragma once

#include <memory>
#include <string>

namespace wb {

class Application;
class GameObject;
class RenderSystem;
namespace test {
class SceneHarness;
}

class LevelPlay {
public:
    enum class Moment { FirstPour, WaterBabiesSwell };
    struct Options {
        int level = 1;
        Moment moment = Moment::FirstPour;
        int width = 720;
        int height = 1280;
        double lead = 0.5;  // game seconds into the moment before Start() returns
    };

    // nullptr with *error when there is no GL context or the play does not reach the moment.
    static std::unique_ptr<LevelPlay> Start(const Options& options, std::string* error);
    ~LevelPlay();

    int level() const { return options_.level; }
    Moment moment() const { return options_.moment; }
    Application& app();
    RenderSystem& render() { return *render_; }
    // True while the moment lasts: the pour goes on, or the water babies are still in the
    // bowl (until the level's bottle comes).
    bool InMoment() const;

private:
    explicit LevelPlay(const Options& options);
    bool AddSystems(std::string* error);
    bool OpenLevel(std::string* error);
    bool ReachFirstPour(std::string* error);
    bool ReachSwelling(std::string* error);
    bool Pouring() const;
    bool PlaceBottle(std::string* error);
    // An object by its path from a root ("Canvas/SelectColor/Color1"), hidden ones included.
    static GameObject* Find(const std::string& path);
    static bool Click(const std::string& path, std::string* error);
    bool WaitUntilShown(const std::string& path, double maxSeconds, std::string* error);

    Options options_;
    std::unique_ptr<test::SceneHarness> harness_;
    RenderSystem* render_ = nullptr;
};

}  // namespace wb
