// The factory of a headless-only build: every run draws offscreen.
#include "engine/platform/headless/HeadlessPlatform.h"

namespace wb {

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string* error) {
    std::string why;
    auto p = HeadlessPlatform::Create(options, &why);
    if (!p && error) *error = why;
    return p;
}

}  // namespace wb
