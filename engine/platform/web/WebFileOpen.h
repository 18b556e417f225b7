// Files a person opens on the page: the page's "Open model…" control (a file picker) and a
// file dropped on the page, both offered only while the program shows the control. The
// page writes the file's bytes into the program's memory file system under kOpened and
// calls the exported wb_file_opened(path); the program takes the paths at its next frame
// and answers with one short message on the page where a file cannot serve.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wb {

// Where the page puts opened files (page memory, not browser storage).
constexpr const char* kOpened = "/Opened";

// Shows or hides the page's control; the page refuses files above `maxBytes` itself, with
// a message, before copying them into memory.
void ShowOpenFileControl(bool shown, size_t maxBytes);
// One short line beside the control; empty hides it.
void ShowPageMessage(const std::string& text);
// The files opened since the last call, oldest first (the page's copies: remove them when
// read).
std::vector<std::string> TakeOpenedFiles();

}  // namespace wb
