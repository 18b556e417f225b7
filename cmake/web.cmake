# The browser build (WB_PLATFORM=web, Emscripten's toolchain): wasm-specific flags and the
# page's static folder. Configured by `./wb web`, which builds the libraries that must be
# compiled for wasm (Bullet, SQLite, stb, tinygltf, GoogleTest) into a cached prefix and
# points CMAKE_FIND_ROOT_PATH and pkg-config there.
