// Compiled shader variants, one per shader and set of enabled keywords, compiled once on
// first request and kept. Sources come from the ShaderCatalog's files with a version line
// for desktop GL 3.3 core or GLSL ES 3.0 and a #define per enabled keyword; an `#include`
// pastes a file found under the shader's folder or else the engine's (assets/Shaders), once
// per stage. Linked programs get their uniform blocks bound (GlUniformBlocks.h). A variant
// that fails to compile or link, or whose blocks differ from the renderer's, logs its shader
// name, keywords and the reason once and is replaced by the error program, which draws
// everything in ErrorColor() and needs no file (if even it cannot be built, what would use
// it is not drawn).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlUniformBlocks.h"

namespace wb {

class Material;

class GlShaderCache {
public:
    explicit GlShaderCache(bool gles);
    ~GlShaderCache();
    GlShaderCache(const GlShaderCache&) = delete;
    GlShaderCache& operator=(const GlShaderCache&) = delete;

    static Color ErrorColor() { return Color(1, 0, 1, 1); }

    // The shader's keywords that are enabled on the material or globally, sorted.
    static std::vector<std::string> EnabledKeywords(const ShaderDescriptor& d, const Material& m);
    // The variant for `shaderName` with `keywords`; the error program for an unknown shader
    // or a failed compile.
    GlProgram* Get(const std::string& shaderName, const std::vector<std::string>& keywords);
    GlProgram* Error() { return error_.get(); }
    // Programs of the renderer itself: "Hidden/Gradient" (the background) and
    // "Hidden/DebugLines" (DebugLines in their colours). nullptr, logged once, when one
    // cannot be built (a damaged include): the renderer then leaves out what it draws.
    GlProgram* Internal(const std::string& name);

    int compiledVariants() const { return compiled_; }
    // Where the programs compiled so far keep global properties in their frame block.
    const FrameGlobals& frameGlobals() const { return frameGlobals_; }

private:
    std::unique_ptr<GlProgram> Build(const std::string& label, const ShaderDescriptor* d,
                                     const std::string& vertex, const std::string& fragment,
                                     const std::vector<std::string>& keywords, std::string* error);
    std::string Header(const std::vector<std::string>& keywords) const;

    bool gles_;
    std::map<std::string, std::unique_ptr<GlProgram>> variants_;  // "name|KW1 KW2"
    std::map<std::string, std::unique_ptr<GlProgram>> internal_;
    std::unique_ptr<GlProgram> error_;
    std::set<std::string> reported_;
    FrameGlobals frameGlobals_;
    int compiled_ = 0;
};

}  // namespace wb
