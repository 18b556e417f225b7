// Texture pixels: repeat addressing, byte rounding, and which rows are due for upload.
#include <gtest/gtest.h>

#include "engine/resources/Texture2D.h"

namespace wb {
namespace {

// Writes and reads texture pixels in memory, with no scene or harness. A table of these cases
// drives the addressing test: a texture size w by h, the coordinates x,y handed to SetPixel, and
// the texel ex,ey they must land on. The other tests follow values into bytes and written rows
// through Apply to TakeUpload, where the order of calls decides what is due.
struct WrapCase {
    int w, h, x, y, ex, ey;
};

TEST(Texture2D, RepeatAddressingWrapsBothWaysIncludingNegatives) {
    // In the 7x5 case, -8 wraps to -8 + 14 = 6 and 99 to 99 - 95 = 4. A plain % would give -1 for
    // -8, since C++ keeps the sign of the dividend.
    const WrapCase cases[] = {
        {256, 256, 0, 0, 0, 0},         {256, 256, 256, 257, 0, 1},
        {256, 256, -1, -128, 255, 128}, {256, 256, -257, -513, 255, 255},
        {7, 5, 10, -3, 3, 2},           {7, 5, -7, -5, 0, 0},
        {7, 5, -8, 99, 6, 4},           {1, 3, 42, -1, 0, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " at " << k.x << "," << k.y);
        Texture2D t(k.w, k.h, Color(0, 0, 0, 0));
        t.SetPixel(k.x, k.y, Color(1, 0, 0, 1));
        EXPECT_EQ(t.GetPixel(k.ex, k.ey), Color(1, 0, 0, 1));
        EXPECT_EQ(t.GetPixel(k.x, k.y), Color(1, 0, 0, 1));
        int red = 0;
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x)
                red += t.PixelBytes(x, y)[0] == 255;
        EXPECT_EQ(red, 1) << "exactly one texel written";
    }
}

TEST(Texture2D, ChannelsRoundToBytes) {
    Texture2D t(2, 2);
    // 0.6 * 255 is 153; 0.5 * 255 is 127.5 and rounds up to 128; 1.5 and -1 are clamped to 255 and
    // 0.
    t.SetPixel(0, 0, Color(0.6f, 0.5f, 1.5f, -1));
    const uint8_t* p = t.PixelBytes(0, 0);
    EXPECT_EQ(p[0], 153);
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 0);
}

TEST(Texture2D, ApplyMarksOnlyTheRowsWritten) {
    Texture2D t(16, 16);
    // TakeUpload also clears what is due, so the checks below start from nothing pending.
    EXPECT_TRUE(t.TakeUpload().wholeImage) << "a new texture uploads whole once";
    t.SetPixel(3, 5, Color(1, 1, 1, 1));
    // x of -1 wraps to column 15 of the same row, so the range stays 5..5.
    t.SetPixel(-1, 5, Color(1, 1, 1, 1));
    EXPECT_TRUE(t.PendingUpload().Empty()) << "nothing is due before Apply";
    t.Apply();
    Texture2D::Upload u = t.TakeUpload();
    EXPECT_FALSE(u.wholeImage);
    EXPECT_EQ(u.firstRow, 5);
    EXPECT_EQ(u.lastRow, 5);
    EXPECT_TRUE(t.TakeUpload().Empty());
    t.SetPixel(0, 2, Color(1, 1, 1, 1));
    t.Apply();
    // Two Applies with no TakeUpload between them merge into one span, 2..9, which takes in the
    // untouched rows between.
    t.SetPixel(0, 9, Color(1, 1, 1, 1));
    t.Apply();
    u = t.TakeUpload();
    EXPECT_EQ(u.firstRow, 2);
    EXPECT_EQ(u.lastRow, 9);
    t.Fill(Color(0, 0, 0, 1));
    t.Apply();
    EXPECT_TRUE(t.TakeUpload().wholeImage);
}

}  // namespace
}  // namespace wb
