// The page's URL as the command line: flags, values, percent-decoding, and what the
// options parser then makes of it.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/UrlOptions.h"

namespace wb {
namespace {

using Args = std::vector<std::string>;

TEST(UrlOptions, QueryBecomesTheCommandLine) {
    const struct {
        const char* query;
        Args args;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?autoplay", {"--autoplay"}},
        {"?autoplay&scene=3", {"--autoplay", "--scene", "3"}},
        {"scene=2", {"--scene", "2"}},                             // no leading '?'
        {"?&&autoplay&", {"--autoplay"}},                          // empty parts skipped
        {"?data-dir=%2Fdata%2Fa+b", {"--data-dir", "/data/a b"}},  // decoded
        {"?scene=%zz", {"--scene", "%zz"}},                        // a broken escape stays
        {"?scene=", {"--scene", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlQueryToArgs(c.query), c.args) << c.query;
}

TEST(UrlOptions, TheParserTakesThemOrSaysWhyNot) {
    std::string error;
    auto o = ParseOptions(UrlQueryToArgs("?autoplay&scene=3"), &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->scene, "3");
    EXPECT_FALSE(ParseOptions(UrlQueryToArgs("?width=tiny"), &error));
    EXPECT_NE(error.find("--width"), std::string::npos) << error;
}

}  // namespace
}  // namespace wb
