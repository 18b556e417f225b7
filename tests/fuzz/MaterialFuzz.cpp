// Material files and shader declarations, read from the same JSON.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/resources/Material.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wb::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto value = wb::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (value) {
        if (auto m = wb::Material::FromValue(*value, &error)) m->HasProperty("_Color");
        wb::ShaderDescriptor shader;
        wb::ShaderCatalog::Parse(*value, "/nonexistent", shader, &error);
    }
    wb::Debug::Clear();
    return 0;
}
