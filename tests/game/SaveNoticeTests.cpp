// Progress that cannot be saved is told to the player once: a notice on screen in the
// level's canvas with the reason, gone after a few seconds, not shown again in the next
// scene; while saving works nothing shows.
#include <filesystem>
#include <fstream>

#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/SaveNotice.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

class SaveNoticeTest : public GameSceneTest {
protected:
    SaveNoticeTest() {
        GameObject* o = GameObject::Create("SaveNotice");
        notice = o->AddComponent<SaveNotice>();
        GameObject::DontDestroyOnLoad(o);
    }
    // A data folder that cannot be made: its parent is a plain file.
    void OpenUnsavableSettings() {
        std::string file = h.dataDir() + "/not-a-folder";
        std::ofstream(file) << "x";
        EXPECT_FALSE(Settings::Open(file + "/data"));
        EXPECT_FALSE(Settings::CanSave());
    }
    GameObject* Shown() {
        GameObject* o = Find("Canvas/SaveNotice");
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, TellsOnceOnScreenThenGoes) {
    OpenUnsavableSettings();
    OpenLevel(3);
    Steps(1);
    GameObject* shown = Shown();
    ASSERT_NE(shown, nullptr);
    std::string text = Find("Canvas/SaveNotice/Text")->GetComponent<Text>()->text;
    EXPECT_EQ(text.rfind("Progress cannot be saved:\n", 0), 0u) << text;
    EXPECT_NE(text.find("cannot be written"), std::string::npos) << text;
    Rect r = shown->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, Screen::width());
    EXPECT_LE(r.y + r.height, Screen::height());
    EXPECT_EQ(Settings::GetInt("levelPart"), 3) << "play goes on from memory";

    RunFor(SaveNotice::kSeconds + 0.1);
    EXPECT_EQ(Shown(), nullptr);
    Open(4);
    Steps(2);
    EXPECT_EQ(Find("Canvas/SaveNotice"), nullptr) << "told once";
}

TEST_F(SaveNoticeTest, NothingShowsWhileSavingWorks) {
    OpenLevel(2);
    Steps(2);
    EXPECT_TRUE(Settings::CanSave());
    EXPECT_EQ(Find("Canvas/SaveNotice"), nullptr);
    EXPECT_TRUE(notice->Line().empty());
}

}  // namespace
}  // namespace wb::test
