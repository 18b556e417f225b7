// Whole-file reading and writing that a damaged file, a device in place of a file or a full
// disk cannot turn into a hang, a huge allocation or a silently truncated result.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wb {

// Reads a regular file of at most `maxBytes`; false with the reason in `why` otherwise.
bool ReadFileLimited(const std::string& file, size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& why);

// Writes `data` to a temporary file beside `file`, checks every write and the close, and
// then renames it over `file`; on any failure the temporary file is removed, `file` is left
// as it was, and `why` names the reason ("No space left on device").
bool WriteFileChecked(const std::string& file, const void* data, size_t size, std::string& why);

}  // namespace wb
