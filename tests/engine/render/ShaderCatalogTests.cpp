// Shader descriptions as the catalog reads them: which declared properties globals override.
#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "engine/render/ShaderCatalog.h"

namespace wb {
namespace {

// Parses shader descriptions from text and checks that a global override is accepted only for a
// property the same description declares. ParseText returns false when either the JSON or the
// description is bad, with the reason in the error string, and reads the value only once parsing
// has succeeded.
bool ParseText(const std::string& text, ShaderDescriptor& d, std::string& error) {
    auto v = Value::Parse(text, error);
    return v && ShaderCatalog::Parse(*v, "folder", d, error);
}

TEST(ShaderCatalogTest, GlobalOverridesMustNameDeclaredProperties) {
    ShaderDescriptor d;
    std::string error;
    ASSERT_TRUE(ParseText(R"({"name": "A", "vertex": "a.vert", "fragment": "a.frag",
                              "colors": {"_SectionColor": [1, 1, 1, 1]},
                              "globalOverrides": ["_SectionColor"]})",
                          d, error))
        << error;
    EXPECT_EQ(d.globalOverrides, (std::set<std::string>{"_SectionColor"}));
    // This description declares no properties at all, so the override has nothing to refer to.
    EXPECT_FALSE(ParseText(R"({"name": "B", "vertex": "b.vert", "fragment": "b.frag",
                               "globalOverrides": ["_SectionCentre"]})",
                           d, error));
    EXPECT_NE(error.find("_SectionCentre"), std::string::npos) << error;
}

}  // namespace
}  // namespace wb
