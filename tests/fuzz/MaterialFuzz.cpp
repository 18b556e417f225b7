// Material files and shader declarations, read from the same JSON.
#include <cstdint>
#include <string>

#include "engine/core/Value.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/resources/Material.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    std::string error;
    // The length is passed explicitly, so zero bytes inside the input reach the parser instead of
    // cutting the text short.
    auto value = wb::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (value) {
        if (auto m = wb::Material::FromValue(*value, error)) m->HasProperty("_Color");
        wb::ShaderDescriptor shader;
        // Runs whether or not the value made a material, so both readers see every input that
        // parses.
        wb::ShaderCatalog::Parse(*value, "/nonexistent", shader, error);
    }
    return 0;
}
