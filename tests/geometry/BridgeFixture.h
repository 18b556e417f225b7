// Points the bridge at a native library in the build's bin folder for each test and back at
// the real library afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "geometry/NativeLibrary.h"

namespace MathGeoLib::testing {

// A file in $WB_BIN_DIR, or beside the test binary when that is not set.
inline std::string BinFile(const std::string& name) {
    if (const char* bin = std::getenv("WB_BIN_DIR")) return std::string(bin) + "/" + name;
    char self[4096] = {};
    const ssize_t size = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = size > 0 ? std::string(self, size) : "./x";
    return folder.substr(0, folder.rfind('/')) + "/" + name;
}

inline std::string RealLibrary() {
    return BinFile(NativeLibrary::FileName());
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override { NativeLibrary::SetPath(RealLibrary()); }
    void TearDown() override { NativeLibrary::SetPath(RealLibrary()); }
};

}  // namespace MathGeoLib::testing
