/*
 * Lets the player save a picture of the bottle during the final show, by key or by an on-screen
 * button. Update does nothing until the show is on, then builds the controls and watches the key.
 * Save asks for the capture and returns; Finished gets the result later, raises the cue on success
 * and shows a toast either way. The saving_ flag spans that gap, so one request runs at a time.
 */
#include "game/PictureSaver.h"

#include <ctime>
#include <filesystem>

#include "bottle/WishingBottle.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/settings/UserFolders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/GameController.h"
#include "game/GameCues.h"

namespace wb {
namespace fs = std::filesystem;

bool PictureSaver::ShowIsOn() {
    GameController* game = GameController::Instance();
    WishingBottle* bottle = game ? game->GameBottle() : nullptr;
    return bottle && bottle->IsShowTime();
}

std::string PictureSaver::PictureFolder() {
    std::string folder = UserFolders::Pictures();
    if (folder.empty()) folder = Settings::DataDir();  // empty while settings are closed
    return folder.empty() ? Settings::DefaultDataDir() : folder;
}

// "wishbottle-20261223-153012.png", with "-2", "-3"... when that name is taken.
std::string PictureSaver::NewPictureName(const std::string& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 26 characters and the terminator, 27 of the 32.
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "wishbottle-%Y%m%d-%H%M%S", &local);
    std::string base = folder + "/" + stamp;
    std::string name = base + ".png";
    // With an error code, exists reports false on failure instead of throwing, so an unreadable
    // folder ends the search.
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n)
        name = base + "-" + std::to_string(n) + ".png";
    return name;
}

void PictureSaver::Save() {
    if (saving_) return;
    std::string folder = PictureFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows when the file cannot be written
    // Set before the request, so that a callback arriving at once clears it last and saving does
    // not stay blocked.
    saving_ = true;
    Ref<PictureSaver> self(this);
    ScreenCapture::Request(NewPictureName(folder), [self](bool saved, const std::string& file) {
        if (self) self->Finished(saved, file);
    });
}

void PictureSaver::Finished(bool saved, const std::string& file) {
    saving_ = false;
    if (saved) {
        lastPicture_ = file;
        GameCues::Raise(GameCue::PictureSaved);
    }
    ShowToast(saved ? "Picture saved to\n" + file : "Could not save the picture");
}

// If the canvas or prefab is missing, controls_ stays empty and Update tries again next frame.
void PictureSaver::MakeControls() {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* prefab = Resources::LoadPrefab(kPrefab);
    if (!canvas || !prefab) return;
    controls_ = Instantiate(prefab, &canvas->transform());
    if (Transform* button = controls_->transform().Find("Button"))
        if (auto* b = button->gameObject()->GetComponent<Button>()) {
            Ref<PictureSaver> self(this);
            b->AddListener([self] {
                if (self) self->Save();
            });
        }
    if (Transform* text = controls_->transform().Find("Toast/Text"))
        toastText_ = text->gameObject()->GetComponent<Text>();
}

void PictureSaver::ShowToast(const std::string& line) {
    if (!toastText_) return;
    toastText_->text = line;
    // The text's parent is the toast itself, so text and panel show and hide together.
    toastText_->transform().parent()->gameObject()->SetActive(true);
    toastLeft_ = kToastSeconds;
}

void PictureSaver::Update() {
    if (!ShowIsOn()) return;
    if (!controls_) MakeControls();
    if (Input::GetKeyDown(kKey)) Save();
    // Counts in unscaled time, so the toast also runs out while the game's time is slowed or
    // stopped. The first test keeps the hiding to the single frame in which the count crosses
    // zero.
    if (toastLeft_ > 0 && (toastLeft_ -= Time::unscaledDeltaTime) <= 0 && toastText_)
        toastText_->transform().parent()->gameObject()->SetActive(false);
}

}  // namespace wb
