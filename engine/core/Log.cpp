/*
 * Stores each line in the current context's state and echoes it to stderr while echo is on. The
 * three logging calls differ only in the prefix passed to Write, which goes to stderr but not into
 * the stored line, so Contains and Count search the bare text.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/EngineContext.h"

namespace wb {
namespace {
struct LogState : ContextState {
    std::vector<std::string> lines;
    bool echo = true;
};
LogState& State() {
    return EngineContext::Current().Get<LogState>();
}
void Write(const char* prefix, const std::string& line) {
    if (!EngineContext::Exists()) {  // before the program's context or after it: stderr only
        std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
        return;
    }
    LogState& s = State();
    s.lines.push_back(line);
    // At 100001 lines the oldest 50000 go and 50001 stay; dropping them in bulk spares an erase on
    // each later line.
    if (s.lines.size() > 100000) s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}
}  // namespace

void Debug::Log(const std::string& line) {
    Write("", line);
}
void Debug::LogWarning(const std::string& line) {
    Write("warning: ", line);
}
void Debug::LogError(const std::string& line) {
    Write("error: ", line);
}
const std::vector<std::string>& Debug::Lines() {
    return State().lines;
}
void Debug::Clear() {
    State().lines.clear();
}
void Debug::SetEcho(bool echo) {
    State().echo = echo;
}

bool Debug::Contains(const std::string& fragment) {
    return Count(fragment) > 0;
}

int Debug::Count(const std::string& fragment) {
    int n = 0;
    for (const auto& l : State().lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace wb
