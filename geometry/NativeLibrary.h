// Finds the native oriented-box library at run time and resolves its entry points by name,
// keeping each one after its first lookup.
//
// Where the library is looked for, first match wins:
//   1. the path given to NativeLibrary::SetPath (an empty path clears it);
//   2. the environment variable WB_MATHGEOLIB_PATH (a full path to the library file);
//   3. MathGeoLib.Exports.so (the platform's suffix) in the running executable's folder;
//   4. the same file name through the system's normal library search.
// A library that cannot be loaded, or an entry point it lacks, raises NativeLibraryError
// naming the library path or the entry point; the next call tries again. Entry points found
// earlier keep working.
#pragma once

#include <stdexcept>
#include <string>

namespace MathGeoLib {

class NativeLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NativeLibrary {
public:
    // The library's file name: its base name and this platform's suffix.
    static std::string FileName();

    // Uses the library at path from now on (entry points are looked up afresh).
    static void SetPath(const std::string& path);

    // Address of the named entry point; loads the library on first use.
    static void* Symbol(const char* name);

    template <typename Function>
    static Function Entry(const char* name) {
        return reinterpret_cast<Function>(Symbol(name));
    }
};

}  // namespace MathGeoLib
