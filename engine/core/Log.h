// The engine's debug log. Lines go to stderr (unless muted) and are kept so that tests
// and the harness can read back what the game wrote.
#pragma once

#include <string>
#include <vector>

namespace wb {

class Debug {
public:
    static void Log(const std::string& line);
    static void LogWarning(const std::string& line);
    static void LogError(const std::string& line);

    // Every line logged since the last Clear(), in order.
    static const std::vector<std::string>& Lines();
    static bool Contains(const std::string& fragment);
    static int Count(const std::string& fragment);
    static void Clear();
    // Stop echoing to stderr (lines are still kept).
    static void SetEcho(bool echo);
};

}  // namespace wb
