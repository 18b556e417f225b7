// A real, small file system for tests of full and read-only disks: a tmpfs of a few hundred
// kilobytes mounted in a mount namespace of the test process's own, so nothing outside the
// process sees it and it goes when the process ends. Needs the right to mount (root in a
// container); where that is missing, Mount() fails and the test skips with the reason.
#pragma once

#include <string>

namespace wb::test {

class SmallDisk {
public:
    // Mounts a tmpfs of `kilobytes` on a new temporary folder; false with *why if it cannot.
    bool Mount(int kilobytes, std::string* why);
    ~SmallDisk();
    const std::string& path() const { return path_; }
    // Writes a filler file until the disk is full.
    void Fill();
    // Deletes the filler, so there is room again.
    void MakeRoom();
    // Remounts the disk read-only (files kept); false with *why if it cannot.
    bool MakeReadOnly(std::string* why);

private:
    std::string path_;
    int kilobytes_ = 0;
    bool mounted_ = false;
};

}  // namespace wb::test
