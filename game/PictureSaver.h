// Saving a picture of the finished bottle: during a level's final show a small "Save
// picture" button shows in the top corner, and it or the key P writes a PNG of the 3D view
// (without the interface) into the user's pictures folder, or the data folder when there
// is none, then shows where for a moment. The program keeps one across scene loads; it
// makes its button in each level scene's canvas when the show begins.
#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Text;

class PictureSaver : public Component {
public:
    static constexpr const char* kPrefab = "Prefab/UI/SavePicture";
    static constexpr const char* kKey = "p";
    static constexpr float kToastSeconds = 3;

    // Asks for a picture of the next frame now (whether or not a show is on).
    void Save();
    bool Saving() const { return saving_; }
    // The file of the last picture written, empty before.
    const std::string& LastPicture() const { return lastPicture_; }

    void Update() override;

    static void Reflect(ComponentTypeBuilder<PictureSaver>&) {}

private:
    static bool ShowIsOn();
    static std::string PictureFolder();
    static std::string NewPictureName(const std::string& folder);
    void MakeControls();
    void ShowToast(const std::string& line);
    void Finished(bool saved, const std::string& file);

    Ref<GameObject> controls_;  // the prefab's copy in the scene's canvas
    Ref<Text> toastText_;
    float toastLeft_ = 0;
    bool saving_ = false;
    std::string lastPicture_;
};

}  // namespace wb
