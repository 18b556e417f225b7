// Shared by the fuzz targets: each input is read in an engine context of its own, so nothing
// one input leaves behind reaches the next; the loaders read files, so each input is written
// to a file of this process's own (in /dev/shm where there is one) and read back through the
// real entry point.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace wb::fuzz {

// A fresh engine context for one input, with its log kept off stderr.
struct InputContext {
    InputContext() { Debug::SetEcho(false); }
    EngineContext context;
};

inline std::string InputFile(const char* ending) {
    std::error_code ec;
    std::string folder = std::filesystem::is_directory("/dev/shm", ec)
                             ? "/dev/shm"
                             : std::filesystem::temp_directory_path().string();
    return folder + "/wb-fuzz-" + std::to_string(getpid()) + ending;
}

// Writes the input and returns the file's name.
inline std::string WriteInput(const uint8_t* data, size_t size, const char* ending) {
    std::string file = InputFile(ending);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return file;
}

}  // namespace wb::fuzz
