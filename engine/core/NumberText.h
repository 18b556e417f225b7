// Numbers and text. Writing: the shortest decimal text that reads back as the same number
// ("1234567.89", "0.99", "3", "1e-07"), so an amount logged or stored is kept exactly as
// given rather than rounded to six digits as streams do by default; a float is written as a
// float (0.99f as "0.99", not the double it widens to). Reading: a whole word as a number
// within a range, for text from files a user may hand the program.
#pragma once

#include <string>

namespace wb {

std::string ShortestText(double value);
std::string ShortestText(float value);

// The whole of `word` as a decimal integer within lo..hi (no sign-less junk, no trailing
// text, nothing out of range), or false.
bool ReadInt(const std::string& word, long lo, long hi, int& out);
// The whole of `word` as a finite number within lo..hi, or false.
bool ReadNumber(const std::string& word, double lo, double hi, double& out);

}  // namespace wb
