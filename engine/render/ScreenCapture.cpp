/*
 * Queues picture requests in the current engine context until the renderer takes them or FailAll
 * turns them down.
 */
#include "engine/render/ScreenCapture.h"

#include <utility>

#include "engine/core/EngineContext.h"

namespace wb {
namespace {

struct CaptureRequests : ContextState {
    std::vector<ScreenCapture::Pending> requests;
};
std::vector<ScreenCapture::Pending>& Requests() {
    return EngineContext::Current().Get<CaptureRequests>().requests;
}

}  // namespace

void ScreenCapture::Request(std::string pngFile, Done done) {
    Requests().push_back({std::move(pngFile), std::move(done)});
}

bool ScreenCapture::HasRequests() {
    return !Requests().empty();
}

std::vector<ScreenCapture::Pending> ScreenCapture::TakeRequests() {
    return std::exchange(Requests(), {});
}

void ScreenCapture::FailAll() {
    // The list is emptied before any callback runs, so a callback may call Request without
    // disturbing this loop; its request stays queued.
    for (Pending& p : TakeRequests())
        if (p.done) p.done(false, p.file);
}

}  // namespace wb
