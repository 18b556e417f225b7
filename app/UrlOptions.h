// The page's URL query as the program's command line, so the web build takes the same
// options as the desktop one: "?autoplay&scene=3" is --autoplay --scene 3. A key without a
// value is a flag; values are percent-decoded ('+' is a space); empty keys are skipped.
#pragma once

#include <string>
#include <vector>

namespace wb {

std::vector<std::string> UrlQueryToArgs(const std::string& query);

}  // namespace wb
