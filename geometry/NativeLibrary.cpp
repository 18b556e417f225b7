/*
 * Resolves entry points of a dynamically loaded library through one process-wide State guarded by
 * a mutex. Symbol answers from the cache when it can; otherwise it loads the library if no handle
 * is held, then asks dlsym. SetPath drops the handle and the cache together, so the next Symbol
 * call loads afresh. Load takes no lock itself and relies on Symbol holding the mutex.
 */
#include "geometry/NativeLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace MathGeoLib {
namespace {

struct State {
    std::mutex mutex;
    std::string chosenPath;  // from SetPath
    void* handle = nullptr;
    std::string loadedFrom;
    std::unordered_map<std::string, void*> symbols;
};

State& Shared() {
    static State state;
    return state;
}

std::string ExecutableFolder() {
    std::vector<char> buffer(4096);
    // readlink adds no terminating zero, so the string is built from the returned length. A failed
    // read gives an empty folder.
    const ssize_t size = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (size <= 0) return {};
    const std::string path(buffer.data(), static_cast<size_t>(size));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::string LastError() {
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}

// Loads the library from the first place that applies, or throws naming where it looked.
void Load(State& state) {
    std::string path = state.chosenPath;
    if (path.empty()) {
        const char* fromEnvironment = std::getenv("WB_MATHGEOLIB_PATH");
        if (fromEnvironment != nullptr) path = fromEnvironment;
    }
    std::string where;
    if (path.empty()) {
        const std::string besideExecutable = ExecutableFolder() + "/" + NativeLibrary::FileName();
        // The bare file name has no slash, which is what makes dlopen use the system's library
        // search.
        path = Exists(besideExecutable) ? besideExecutable : NativeLibrary::FileName();
        where = path == besideExecutable
                    ? ""
                    : " (not in " + ExecutableFolder() + ", nor on the library search path)";
    }
    // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails at
    // load and not in the middle of a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw NativeLibraryError("MathGeoLib: cannot load native library '" + path + "'" + where +
                                 ": " + LastError());
    }
    state.handle = handle;
    state.loadedFrom = path;
}

}  // namespace

std::string NativeLibrary::FileName() {
#if defined(_WIN32)
    return "MathGeoLib.Exports.dll";
#elif defined(__APPLE__)
    return "MathGeoLib.Exports.dylib";
#else
    return "MathGeoLib.Exports.so";
#endif
}

void NativeLibrary::SetPath(const std::string& path) {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.chosenPath = path;
    // The old library stays loaded: calls already under way may still be using it.
    state.handle = nullptr;
    state.loadedFrom.clear();
    // The cached addresses belong to the old library; keeping them would mix entry points of two
    // libraries.
    state.symbols.clear();
}

void* NativeLibrary::Symbol(const char* name) {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (auto found = state.symbols.find(name); found != state.symbols.end()) return found->second;
    if (state.handle == nullptr) Load(state);
    dlerror();
    void* address = dlsym(state.handle, name);
    if (address == nullptr) {
        throw NativeLibraryError(std::string("MathGeoLib: entry point '") + name +
                                 "' not found in '" + state.loadedFrom + "'");
    }
    // Reached after a successful lookup, so a missing name is not remembered and is looked up
    // again next time.
    state.symbols.emplace(name, address);
    return address;
}

}  // namespace MathGeoLib
