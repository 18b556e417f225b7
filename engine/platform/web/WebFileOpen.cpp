/*
 * Queues the paths that the page reports through an exported C function until the program takes
 * them all at once; the control's state and messages go the other way, to page elements.
 */
#include "engine/platform/web/WebFileOpen.h"

#include <emscripten.h>

namespace {

std::vector<std::string>& Pending() {
    static std::vector<std::string> paths;
    return paths;
}

}  // namespace

// clang-format off
EM_JS(void, wb_show_open_control, (int shown, double maxBytes), {
    Module.wbMaxOpenBytes = maxBytes;
    var bar = document.getElementById('model-bar');
    if (bar) bar.hidden = !shown;
});
EM_JS(void, wb_show_page_message, (const char* textPointer), {
    var text = UTF8ToString(textPointer);
    var line = document.getElementById('model-message');
    if (!line) return;
    line.textContent = text;
    line.hidden = !text;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void wb_file_opened(const char* path) {
    // The string made here copies the characters, so the caller's buffer need not outlive the
    // call.
    if (path) Pending().push_back(path);
}

namespace wb {

void ShowOpenFileControl(bool shown, size_t maxBytes) {
    wb_show_open_control(shown ? 1 : 0, double(maxBytes));
}

void ShowPageMessage(const std::string& text) {
    wb_show_page_message(text.c_str());
}

std::vector<std::string> TakeOpenedFiles() {
    std::vector<std::string> out;
    // Swapping with an empty vector also clears the queue, so no report is returned twice.
    out.swap(Pending());
    return out;
}

}  // namespace wb
