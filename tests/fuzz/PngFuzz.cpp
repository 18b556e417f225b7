// PNG files through the texture loader.
#include "engine/resources/Texture2D.h"
#include "tests/fuzz/FuzzInput.h"

// Passes the input as a .png to the texture loader and, if a texture results, reads its far corner
// pixel.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    std::string error;
    if (auto t = wb::Texture2D::LoadPng(wb::fuzz::WriteInput(data, size, ".png"), error))
        t->GetPixel(t->width() - 1, t->height() - 1);
    return 0;
}
