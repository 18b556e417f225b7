// Scene and prefab files: parsed and built into objects with the engine's components, as a
// scene (an "objects" list) or as a prefab, then everything built is freed again.
#include <cstdint>
#include <string>

#include "engine/core/Value.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "engine/setup/EngineSetup.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wb::RegisterEngineComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;  // dropping it frees what was built
    wb::InstallEngineLinks();
    std::string error;
    auto value = wb::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (value) {
        wb::ObjectBuilder builder(wb::World::Default(), "fuzz.json", !value->Has("objects"));
        if (value->Has("objects"))
            builder.BuildScene((*value)["objects"]);
        else
            builder.BuildPrefab(*value);
    }
    return 0;
}
