// Every SDL event the window receives is handed to these listeners, in the order they were
// added, as a pointer to the SDL_Event (so listeners such as the input module need not
// include SDL headers here). The window pumps events at the start of each frame.
#pragma once

#include <functional>

namespace wb {

class SdlEvents {
public:
    using Listener = std::function<void(const void* sdlEvent)>;
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void Dispatch(const void* sdlEvent);
};

}  // namespace wb
