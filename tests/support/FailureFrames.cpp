/*
 * Holds labelled RGBA frames in memory during a test and writes them out as PNG files if the test
 * has failed or WB_SAVE_ALL is set. KeepLastFrame reads pixels back and passes them to Keep, Find
 * looks them up by label, and SaveIfWanted writes whatever is held. SaveIfWanted names its files
 * after the running test, so call it while that test is still current.
 */
#include "tests/support/FailureFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Texture2D.h"

namespace wb::test {
namespace {

std::string FolderFor(const std::string& folder) {
    const char* bin = std::getenv("WB_BIN_DIR");
    return std::string(bin ? bin : "/tmp") + "/" + folder;
}

// A file name from a test's names: a parameterised test's ("Sizes/Suite", "Name/720x1280")
// hold slashes, which would name folders that are not there.
std::string FileNamePart(std::string name) {
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

}  // namespace

// Only the presence of WB_SAVE_ALL counts: even an empty value turns saving on.
bool FailureFrames::Wanted() {
    return ::testing::Test::HasFailure() || std::getenv("WB_SAVE_ALL") != nullptr;
}

void FailureFrames::Keep(const std::string& label, int width, int height,
                         std::vector<uint8_t> rgba) {
    // A label names one frame: keeping it again replaces the pixels in place, so the order of
    // first use stays.
    for (Frame& f : frames_)
        if (f.label == label) {
            f = {label, width, height, std::move(rgba)};
            return;
        }
    frames_.push_back({label, width, height, std::move(rgba)});
}

void FailureFrames::KeepLastFrame(RenderSystem& system, const std::string& label) {
    // Asked at the moment of the call, so a test that has not failed by then skips the read-back
    // and keeps nothing here.
    if (!Wanted()) return;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (system.ReadPixels(rgba, width, height)) Keep(label, width, height, std::move(rgba));
}

const std::vector<uint8_t>* FailureFrames::Find(const std::string& label) const {
    for (const Frame& f : frames_)
        if (f.label == label) return &f.rgba;
    return nullptr;
}

void FailureFrames::SaveIfWanted() const {
    if (!Wanted() || frames_.empty()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = FolderFor(folder_);
    // With an error code this does not throw; a folder that could not be made shows up below as
    // files not written.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string report;
    for (const Frame& f : frames_) {
        // Suite "Sizes/Suite", test "Name/720x1280" and label "after" give
        // "Sizes.Suite.Name.720x1280.after.png"; slashes in a label become dots too.
        std::string file = dir + "/" +
                           FileNamePart(std::string(info->test_suite_name()) + "." + info->name() +
                                        (f.label.empty() ? "" : "." + f.label)) +
                           ".png";
        Texture2D picture(f.width, f.height);
        picture.mutableData() = f.rgba;
        std::string why;
        report +=
            picture.SavePng(file, &why) ? "\n  " + file : "\n  " + file + " not written: " + why;
    }
    // A failure is added only to a test that already failed, so WB_SAVE_ALL never turns a passing
    // test red.
    if (::testing::Test::HasFailure())
        ADD_FAILURE() << "the frames this test drew:" << report;
    else
        std::cerr << "frames saved:" << report << "\n";
}

}  // namespace wb::test
