/*
 * Reads and writes whole files in one call, giving the reason for a failure as text. Reading
 * applies its limit to the bytes that actually arrive, in chunks of up to 64 KB; writing fills a
 * ".part" file first, so the final name does not show a half-written one.
 */
#include "engine/core/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace wb {

// After a read error or an oversized file, out holds the bytes read so far, so use it only when
// the result is true.
bool ReadFileLimited(const std::string& file, size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& why) {
    std::error_code ec;
    // Checked before opening, as opening or reading a pipe can wait without end.
    if (!fs::is_regular_file(file, ec)) {
        why = fs::exists(file, ec) ? "not a regular file" : "file not found";
        return false;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    out.clear();
    unsigned char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) {
        if (out.size() + n > maxBytes) {
            std::fclose(f);
            why = "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) why = "read error";
    return !failed;
}

bool WriteFileChecked(const std::string& file, const void* data, size_t size, std::string& why) {
    std::string temporary = file + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
    // Saved at once, because fclose may change errno.
    int error = ok ? 0 : errno;
    // Some file systems report a failed write only at close.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno;
    }
    std::error_code ec;
    if (ok) fs::rename(temporary, file, ec);
    if (ok && ec) {
        ok = false;
        error = ec.value();
    }
    if (!ok) {
        why = error ? std::strerror(error) : "write failed";
        fs::remove(temporary, ec);
    }
    return ok;
}

}  // namespace wb
