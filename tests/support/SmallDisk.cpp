/*
 * Gives a test a disk that really runs out of space or refuses writes. Mount first gives the
 * process its own mount namespace, then puts a tmpfs on a new temporary folder. Fill, MakeRoom and
 * MakeReadOnly work on that path, so call them only after Mount has returned true.
 */
#include "tests/support/SmallDisk.h"

#ifndef __EMSCRIPTEN__
#include <sched.h>
#include <sys/mount.h>
#endif
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tests/support/SceneHarness.h"

namespace wb::test {
namespace {

#ifdef __EMSCRIPTEN__
// The browser build's suites run under node, which mounts nothing: the disk tests skip there.
constexpr int MS_REMOUNT = 0, MS_RDONLY = 0, MNT_DETACH = 0;
int mount(const char*, const char*, const char*, unsigned long, const void*) {
    errno = ENOSYS;
    return -1;
}
int umount2(const char*, int) {
    return -1;
}
bool OwnMountNamespace(std::string* why) {
    if (why) *why = "no mounts in the browser build";
    return false;
}
#else
// Once per process: later mounts land in the process's own namespace.
bool OwnMountNamespace(std::string* why) {
    // -1 means not tried yet, 0 success; another value is the errno, reported again by later calls
    // without a new attempt.
    static int error = -1;
    if (error < 0) {
        error = 0;
        // A new namespace can still share mount events with its parent, so / is made private,
        // recursively, before the first mount.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            error = errno;
    }
    if (error && why) *why = std::string("no mount namespace of our own: ") + std::strerror(error);
    return error == 0;
}
#endif

std::string Options(int kilobytes) {
    return "size=" + std::to_string(kilobytes) + "k";
}

}  // namespace

bool SmallDisk::Mount(int kilobytes, std::string* why) {
    if (!OwnMountNamespace(why)) return false;
    path_ = MakeTempDir("wb-small-disk");
    kilobytes_ = kilobytes;
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, Options(kilobytes).c_str()) != 0) {
        if (why) *why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return false;
    }
    mounted_ = true;
    return true;
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH works even while files there are open. It must come before remove, which deletes
    // only the empty mount point.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove(path_, ec);
}

void SmallDisk::Fill() {
    std::FILE* f = std::fopen((path_ + "/.filler").c_str(), "ab");
    if (!f) return;
    static const char block[4096] = {};
    // Without the flush, fwrite would only fill the stream's buffer and a full disk would show up
    // late.
    while (std::fwrite(block, 1, sizeof(block), f) == sizeof(block) && std::fflush(f) == 0) {
    }
    // tmpfs hands out whole pages: top up the last partial one byte by byte.
    while (std::fwrite(block, 1, 1, f) == 1 && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

void SmallDisk::MakeRoom() {
    std::error_code ec;
    std::filesystem::remove(path_ + "/.filler", ec);
}

bool SmallDisk::MakeReadOnly(std::string* why) {
    // The remount passes the size given to Mount, so the limit stays the same.
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
              Options(kilobytes_).c_str()) == 0)
        return true;
    if (why) *why = std::string("cannot remount read-only: ") + std::strerror(errno);
    return false;
}

}  // namespace wb::test
