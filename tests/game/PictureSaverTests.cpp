// Saving a picture in the final show: no controls and no picture before the show; in the
// show the key P and the button each write a PNG of the frame's size into the pictures
// folder and say where; a folder that cannot be written says so and a later try works.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Texture2D.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "framework/sound/OrvSound2D.h"
#include "game/GameSounds.h"
#include "game/PictureSaver.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 180, kHeight = 320;

class PictureSaverTest : public GameSceneTest {
protected:
    PictureSaverTest() {
        pictures = h.dataDir() + "/Pictures";
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        h.app().AddSystem(std::make_unique<InputSystem>());
        GameObject* o = GameObject::Create("PictureSaver");
        saver = o->AddComponent<PictureSaver>();
        GameObject::DontDestroyOnLoad(o);
    }
    ~PictureSaverTest() override { unsetenv("XDG_PICTURES_DIR"); }

    // Plays level 2 to its final show; the renderer joins then, so the run stays quick.
    void PlayToFinalShow() {
        OpenLevel(2);
        PlaceBottleOfLevel(2);
        bottle().BottleLv()->level = 0.99f;
        game().SetIsAddLiquid(true);
        GameObject* panel = ui().selectDecoration;
        ASSERT_TRUE(h.RunUntil([&] { return panel->activeSelf(); }, 15.0));
        Click("Canvas/SelectDecoration/Decoration1");
        ASSERT_TRUE(h.RunUntil([&] { return bottle().IsShowTime(); }, 15.0));
        RenderOptions o;
        o.headless = true;
        o.width = kWidth;
        o.height = kHeight;
        std::string error;
        auto render = RenderSystem::Create(o, &error);
        ASSERT_TRUE(render) << error;
        h.app().AddSystem(std::move(render));
    }
    void PressP() {
        InputInjector::Key("p", true);
        Steps(1);
        InputInjector::Key("p", false);
        Steps(1);
    }
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(pictures, ec))
            if (e.path().extension() == ".png") files.push_back(e.path());
        return files;
    }
    std::string Toast() {
        GameObject* toast = Find("Canvas/SavePicture/Toast");
        if (!toast || !toast->activeSelf()) return {};
        return Find("Canvas/SavePicture/Toast/Text")->GetComponent<Text>()->text;
    }

    std::string pictures;
    PictureSaver* saver = nullptr;
};

TEST_F(PictureSaverTest, NothingIsOfferedOrSavedBeforeTheFinalShow) {
    OpenLevel(2);
    PlaceBottleOfLevel(2);
    PressP();
    EXPECT_EQ(Find("Canvas/SavePicture"), nullptr);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_FALSE(saver->Saving());
}

TEST_F(PictureSaverTest, KeyAndButtonEachWriteAPictureAndSayWhere) {
    PlayToFinalShow();
    Steps(1);
    ASSERT_NE(Find("Canvas/SavePicture/Button"), nullptr);
    PressP();
    auto files = Pictures();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(saver->LastPicture(), files[0].string());
    std::string error;
    auto image = Texture2D::LoadPng(files[0].string(), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), kWidth);
    EXPECT_EQ(image->height(), kHeight);
    EXPECT_NE(Toast().find(files[0].string()), std::string::npos) << Toast();

    Click("Canvas/SavePicture/Button");
    Steps(1);
    EXPECT_EQ(Pictures().size(), 2u);  // a new name, the first picture kept
    RunFor(PictureSaver::kToastSeconds + 0.1);
    EXPECT_EQ(Toast(), "");
}

TEST_F(PictureSaverTest, AFolderThatCannotBeWrittenIsReportedAndALaterTryWorks) {
    fs::create_directories(h.dataDir());
    std::ofstream(h.dataDir() + "/NotAFolder") << "x";
    std::string blocked = h.dataDir() + "/NotAFolder/Pictures";
    setenv("XDG_PICTURES_DIR", blocked.c_str(), 1);
    PlayToFinalShow();
    PressP();
    EXPECT_EQ(Toast(), "Could not save the picture");
    EXPECT_FALSE(saver->Saving());
    EXPECT_EQ(saver->LastPicture(), "");

    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    PressP();
    EXPECT_EQ(Pictures().size(), 1u);
}

// A saved picture sparkles (as the final show did when it began); one that could not be
// written does not.
TEST_F(PictureSaverTest, ASavedPictureSparklesAndAFailedOneDoesNot) {
    GameSounds::Create();
    auto sparkles = [] {
        int n = 0;
        for (const auto& [id, info] : OrvSound2D::Instance()->Effects())
            n += info.Source && info.Source->clip && info.Source->clip->name() == "Sparkle";
        return n;
    };
    fs::create_directories(h.dataDir());
    std::ofstream(h.dataDir() + "/NotAFolder") << "x";
    std::string blocked = h.dataDir() + "/NotAFolder/Pictures";
    setenv("XDG_PICTURES_DIR", blocked.c_str(), 1);
    PlayToFinalShow();
    EXPECT_EQ(sparkles(), 1) << "the final show";
    PressP();
    EXPECT_EQ(sparkles(), 1) << "a picture that was not saved";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    PressP();
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(sparkles(), 2);
}

// Without a pictures folder the picture goes into the data folder, next to the settings.
TEST_F(PictureSaverTest, WithoutAPicturesFolderThePictureGoesIntoTheDataFolder) {
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string home = oldHome ? oldHome : "", config = oldConfig ? oldConfig : "";
    std::string emptyHome = h.dataDir() + "/home";
    fs::create_directories(emptyHome);
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", emptyHome.c_str(), 1);
    PlayToFinalShow();
    PressP();
    setenv("HOME", home.c_str(), 1);
    if (oldConfig) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ASSERT_NE(saver->LastPicture(), "") << Toast();
    EXPECT_EQ(fs::path(saver->LastPicture()).parent_path(), fs::path(Settings::DataDir()));
    EXPECT_TRUE(fs::exists(saver->LastPicture()));
}

}  // namespace
}  // namespace wb::test
