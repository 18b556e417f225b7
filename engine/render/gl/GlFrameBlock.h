// The buffer behind the uniform block wb_Frame (assets/Shaders/Common/Frame.glsl): the
// frame's values (camera, time, lights, background) and the global shader properties the
// block holds, sent in one upload per frame and bound to kFrameBlockBinding, where every
// program's block reads it. A global member takes the global property of its name (vectors,
// floats and ints as Shader::globals() has them; arrays from the global arrays), zero while
// unset; the material's own value of that name plays no part.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/GlUniformBlocks.h"

namespace wb {

class GlFrameBlock {
public:
    // Sends `values` and the global properties at the places `globals` gives, and binds the
    // buffer. Needs a current GL context.
    void Upload(const FrameValues& values, const FrameGlobals& globals);
    // True when programs linked since the last Upload hold globals it has not filled.
    bool Stale(const FrameGlobals& globals) const { return globals.revision != layoutRevision_; }

private:
    void FillGlobals(const FrameGlobals& globals);
    GlUniformBuffer buffer_;
    std::vector<uint8_t> bytes_;
    uint64_t layoutRevision_ = 0, globalsRevision_ = 0;
};

}  // namespace wb
