// Compiled shader variants, one per shader and set of enabled keywords, compiled once on
// first request and kept. Sources come from the ShaderCatalog's files with a version line
// for desktop GL 3.3 core or GLSL ES 3.0 and a #define per enabled keyword; an `#include`
// pastes a file found under the shader's folder or else the engine's (assets/Shaders), once
// per stage. Linked programs get their uniform blocks bound (GlUniformBlocks.h). A variant
// that fails to compile or link, or whose blocks differ from the renderer's, logs its shader
// name, keywords and the reason once and is replaced by the error program, which draws
// everything in ErrorColor() and needs no file (if even it cannot be built, what would use
// it is not drawn).
//
// Asked for, a variant can be compiled ahead without waiting: Begin hands its sources to the
// GL and returns; FinishReady, called once a frame, finishes (checks, reads the uniforms of)
// those the GL has done, as KHR_parallel_shader_compile tells where the GL has it, else
// those handed over kFramesToCompile frames before (a browser's GL runs in another process,
// which compiles while the page goes on; only asking for the result waits). A variant drawn
// before it is done is finished by Get, which then waits. A browser's main thread is thus
// not held while a phone's driver compiles.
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

    static constexpr int kFramesToCompile = 3;
    // Compiling ahead (else Begin compiles at once, as Get); `askTheGl`: whether the GL's
    // own word on a compile being done is used where it has one.
    void UseParallelCompile(bool on, bool askTheGl = true);
    bool parallelCompile() const { return parallel_; }
    // Starts the variant's compile unless it is compiled or compiling; whether it started one.
    bool Begin(const std::string& shaderName, const std::vector<std::string>& keywords);
    bool Compiling(const std::string& shaderName, const std::vector<std::string>& keywords) const;
    // Finishes the variants the GL is done with; how many are still compiling.
    int FinishReady();
    int compilingVariants() const { return int(pending_.size()); }

    // Variants finished so far (compiled or failed ones not counted).
    int compiledVariants() const { return compiled_; }
    // Where the programs compiled so far keep global properties in their frame block.
    const FrameGlobals& frameGlobals() const { return frameGlobals_; }

private:
    // A variant handed to the GL, not yet checked.
    struct Pending {
        std::string label;
        const ShaderDescriptor* descriptor = nullptr;
        std::vector<std::string> keywords;
        GLuint vertex = 0, fragment = 0, program = 0;
        int frames = 0;  // FinishReady calls since it was handed over
    };
    static std::string Key(const std::string& shaderName, const std::vector<std::string>& keywords);
    Pending Start(const std::string& label, const ShaderDescriptor* d, const std::string& vertex,
                  const std::string& fragment, const std::vector<std::string>& keywords) const;
    // The program of `pending` (waiting for the GL), or nullptr and `error`.
    std::unique_ptr<GlProgram> Finish(Pending& pending, std::string* error);
    static void Abandon(Pending& pending);
    // Keeps a finished variant (a failed one as the error program, reported once).
    GlProgram* Store(const std::string& key, const std::string& shaderName,
                     const std::vector<std::string>& keywords, std::unique_ptr<GlProgram> p,
                     const std::string& error);
    std::unique_ptr<GlProgram> Build(const std::string& label, const ShaderDescriptor* d,
                                     const std::string& vertex, const std::string& fragment,
                                     const std::vector<std::string>& keywords, std::string* error);
    std::string Header(const std::vector<std::string>& keywords) const;

    bool gles_;
    std::map<std::string, std::unique_ptr<GlProgram>> variants_;  // "name|KW1 KW2"
    std::map<std::string, std::unique_ptr<GlProgram>> internal_;
    std::map<std::string, Pending> pending_;  // compiling ahead
    bool parallel_ = false;
    bool completionQuery_ = false;  // KHR_parallel_shader_compile's word is asked for
    std::unique_ptr<GlProgram> error_;
    std::set<std::string> reported_;
    FrameGlobals frameGlobals_;
    int compiled_ = 0;
};

}  // namespace wb
