// Image files are untrusted: the format is checked rather than guessed, the declared size is
// checked before decoding, and a picture is written whole or not at all, even on a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/Texture2D.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SmallDisk.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A real 2 x 2 PNG whose header then claims `w` x `h` pixels.
std::string PngClaiming(uint32_t w, uint32_t h, const std::string& dir) {
    Texture2D t(2, 2, Color(1, 0, 0, 1));
    EXPECT_TRUE(t.SavePng(dir + "/small.png"));
    std::string bytes = ReadAll(dir + "/small.png");
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char(w >> (24 - 8 * i));
        bytes[20 + i] = char(h >> (24 - 8 * i));
    }
    return bytes;
}

TEST(ImageFiles, DamagedOrOversizedImagesAreRefusedBeforeDecoding) {
    std::string dir = test::MakeTempDir();
    std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 30000 +X 3000\n";
    hdr.resize(1300, '\x7f');
    std::string png = PngClaiming(2, 2, dir);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"an HDR image named .png declaring 3000 x 30000", hdr, "not a PNG file"},
        {"a PNG declaring 12000 x 12000", PngClaiming(12000, 12000, dir), "larger than allowed"},
        {"a PNG declaring 9000 x 1", PngClaiming(9000, 1, dir), "larger than allowed"},
        {"a PNG cut off after its header", png.substr(0, 40), ""},
        {"an empty file", "", "not a PNG file"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::ofstream(dir + "/image.png", std::ios::binary) << k.bytes;
        std::string error;
        EXPECT_EQ(Texture2D::LoadPng(dir + "/image.png", error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(k.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(Texture2D::LoadPng("/dev/zero", error), nullptr);
    EXPECT_EQ(error, "not a regular file");
}

TEST(ImageFiles, APictureRoundTripsItsPixels) {
    std::string dir = test::MakeTempDir();
    Texture2D t(3, 2, Color(0, 0, 1, 1));
    t.SetPixel(0, 0, Color(1, 0, 0, 1));  // bottom left
    ASSERT_TRUE(t.SavePng(dir + "/p.png"));
    std::string error;
    auto back = Texture2D::LoadPng(dir + "/p.png", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(back->GetPixel(2, 1), Color(0, 0, 1, 1));
}

// On a full disk the writer says why, leaves no partial file, and keeps an older picture of
// the same name as it was.
TEST(ImageFiles, AFullDiskIsReportedAndLeavesNoPartialFile) {
    test::SmallDisk disk;
    std::string why;
    if (!disk.Mount(256, &why)) GTEST_SKIP() << why;
    Texture2D small(4, 4, Color(0, 1, 0, 1));
    ASSERT_TRUE(small.SavePng(disk.path() + "/kept.png"));
    std::string before = ReadAll(disk.path() + "/kept.png");
    disk.Fill();
    Texture2D big(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            big.SetPixel(x, y, Color((x * 7919 % 256) / 255.0f, (y * 31 % 256) / 255.0f, 0.5f, 1));
    std::string error;
    EXPECT_FALSE(big.SavePng(disk.path() + "/kept.png", &error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_FALSE(big.SavePng(disk.path() + "/new.png", &error));
    EXPECT_EQ(ReadAll(disk.path() + "/kept.png"), before);
    EXPECT_FALSE(fs::exists(disk.path() + "/new.png"));
    EXPECT_FALSE(fs::exists(disk.path() + "/new.png.part"));
    EXPECT_FALSE(fs::exists(disk.path() + "/kept.png.part"));
}

}  // namespace
}  // namespace wb
