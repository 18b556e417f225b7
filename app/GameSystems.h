// The program's parts in their order, shared by the program and by the benchmarks that
// play its scenes, so both run the same frame.
#pragma once

#include <memory>

namespace wb {

class Application;
class EngineSystem;
class Platform;

// Registers every component class the scene files may name and links the engine modules.
void RegisterEverything();

// Adds the platform's events (when there is a `platform`; its BeginFrame pumps the device's
// events into input), `render`, then the interface's drawing when `drawInterface` (after the
// renderer: systems shut down in reverse order, so the interface frees its GL objects while
// the context is still there), input with its bridges to pointer events on 3D objects and
// to the interface, analytics, physics and audio (to the platform's sound output); and,
// kept across scene loads, the game's sound (the 2D sound player with the game's listener,
// GameSounds) and the picture saver.
void AddGameSystems(Application& app, std::unique_ptr<EngineSystem> render, bool drawInterface,
                    Platform* platform = nullptr);

}  // namespace wb
