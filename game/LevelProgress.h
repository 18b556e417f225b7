// The level to play, kept between scenes and runs in the persistent integer setting
// "levelPart" (1..4; never written reads as 0, which means level 1, and so does any value
// outside 1..4), and the rule by which
// the next level follows: L + 1, wrapping from 4 to 1. Scene L of the build list plays
// level L; scene 0 is the start screen.
#pragma once

namespace wb {

class LevelProgress {
public:
    static constexpr const char* kKey = "levelPart";
    static constexpr int kFirstLevel = 1;
    static constexpr int kLevelCount = 4;

    // The level after `level`: level + 1, or 1 once that passes the last level.
    static int Next(int level);
    // The stored level; 0 (also when nothing is stored) and any value outside 1..4 read as 1.
    static int Stored();
    static void Store(int level);
};

}  // namespace wb
