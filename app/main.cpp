// wishbottle: the program's entry point.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/EngineContext.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = wb::ParseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "wishbottle: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        wb::EngineContext context;  // the scene list is read for the help text
        std::fputs(wb::HelpText(wb::DescribeScenes()).c_str(), stdout);
        return 0;
    }
    return wb::RunProgram(*options);
}
