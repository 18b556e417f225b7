// Pictures of the 3D view on request: game code asks for one, the renderer answers after it
// has drawn the next frame's scene (before the user interface is drawn over it), writing a
// PNG file. Without a renderer that draws, requests are answered with failure.
//
//   ScreenCapture::Request(folder + "/bottle.png", [](bool saved, const std::string& file) {
//       ShowToast(saved ? "Saved to " + file : "Could not save the picture");
//   });
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wb {

class ScreenCapture {
public:
    using Done = std::function<void(bool saved, const std::string& file)>;
    struct Pending {
        std::string file;
        Done done;
    };

    static void Request(std::string pngFile, Done done);
    static bool HasRequests();
    // For the renderer: the requests made so far, oldest first; the list is emptied.
    static std::vector<Pending> TakeRequests();
    // Answers every open request with failure (no renderer draws).
    static void FailAll();
};

}  // namespace wb
