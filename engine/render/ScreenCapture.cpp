#include "engine/render/ScreenCapture.h"

#include <utility>

namespace wb {
namespace {

std::vector<ScreenCapture::Pending>& Requests() {
    static std::vector<ScreenCapture::Pending> requests;
    return requests;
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
    for (Pending& p : TakeRequests())
        if (p.done) p.done(false, p.file);
}

}  // namespace wb
