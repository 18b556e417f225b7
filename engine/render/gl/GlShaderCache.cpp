/*
 * Turns a shader name and a keyword list into a linked GL program and remembers the outcome, so a
 * variant that failed is not tried again. Sources are read with their includes pasted, get a
 * version and keyword header, go to the GL in Start, and are checked and made usable in Finish.
 * Get runs both steps in one call, while Begin can leave a variant in pending_ until FinishReady,
 * or a Get that comes sooner, finishes it into variants_. Failed variants are logged once and
 * answered with the error program, which the constructor builds first. The GL context must be
 * current throughout, destructor included.
 */
#include "engine/render/gl/GlShaderCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/render/gl/GlUniformBlocks.h"
#include "engine/resources/Material.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {

// KHR_parallel_shader_compile's query: whether a compile or link has finished.
constexpr GLenum kCompletionStatus = 0x91B1;

// A name's index here is the attribute location Start binds it to, so the order must agree with
// the layout(location) numbers in the shaders: a_Position is 0 and a_Color is 4, as in the debug
// line shader below.
constexpr const char* kAttributes[] = {"a_Position", "a_Normal", "a_UV", "a_Tangent", "a_Color"};

// Needs no file: its frame block declares the first member of Common/Frame.glsl's alone,
// which std140 places where the whole block has it.
const char* kErrorVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(std140) uniform wb_Frame { mat4 wb_MatrixVP; };
uniform mat4 wb_ObjectToWorld;
void main() { gl_Position = wb_MatrixVP * (wb_ObjectToWorld * vec4(a_Position, 1.0)); }
)";
const char* kErrorFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";
// A full-screen triangle shaded from the bottom colour to the top colour.
const char* kGradientVertex = R"(
#include "Common/Frame.glsl"
out float v_Height;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_Height = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), with heights 0, 0 and 2. The part on
// screen therefore runs from 0 at the bottom edge to 1 at the top. Depth equals w, which puts the
// triangle on the far plane.
const char* kGradientFragment = R"(
#include "Common/Frame.glsl"
in float v_Height;
out vec4 o_Color;
void main() { o_Color = mix(wb_GradientBottom, wb_GradientTop, clamp(v_Height, 0.0, 1.0)); }
)";
// World-space lines in their vertex colours (DebugLines).
const char* kDebugLinesVertex = R"(
#include "Common/Frame.glsl"
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec4 a_Color;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    gl_Position = wb_MatrixVP * vec4(a_Position, 1.0);
}
)";
const char* kDebugLinesFragment = R"(
#include "Common/Frame.glsl"
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color; }
)";

// The limit for one file, 1048576 bytes. A stage pasted together from several files may be longer.
constexpr size_t kMaxSourceBytes = size_t(1) << 20;

// Leaves `text` as it was on failure and drops the reason, since callers word their own message.
bool ReadFile(const std::string& path, std::string& text) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileLimited(path, kMaxSourceBytes, bytes, why)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

std::string EngineShaderFolder() {
    return Resources::FilePath("Shaders");
}

// Pastes source text with each `#include "File"` line replaced by that file, found under the
// shader's own folder or else under the engine's (Common/Frame.glsl for every shader), and
// pasted once per stage however often it is named.
struct SourceReader {
    // The folder of the shader itself, also for includes found inside included files: a nested
    // name is not looked up relative to the file that names it.
    std::string folder;
    // Names as written in the #include lines, so two spellings of one path count as two files.
    std::set<std::string> pasted;
    // Appended to, never cleared here: the caller passes an empty string for a fresh stage.
    std::string& out;
    std::string& error;

    bool Include(const std::string& file, int depth) {
        // The name is entered before the file is read, so two files that include each other end
        // here instead of recursing.
        if (!pasted.insert(file).second) return true;
        std::string text;
        // The shader's own folder is tried first, so a file there takes the place of an engine
        // file of the same name.
        if (!ReadFile(folder + "/" + file, text) &&
            !ReadFile(EngineShaderFolder() + "/" + file, text))
            return error = "cannot read the included " + file, false;
        return Paste(text, file, depth + 1);
    }

    bool Paste(const std::string& text, const std::string& name, int depth) {
        // The stage's main file is depth 0 and each include adds one, so a chain of eight nested
        // includes passes and a ninth fails.
        if (depth > 8) return error = "#include nested too deeply at " + name, false;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            size_t at = line.find("#include");
            // Only a line whose first text is #include counts. One behind other text, such as a //
            // comment, is copied unchanged.
            if (at == std::string::npos || line.find_first_not_of(" \t") != at) {
                // getline removed the line end. Putting it back also ends a file's last line, so
                // the text after an include never joins it.
                out += line + "\n";
                continue;
            }
            // For `#include "A.glsl"` the quotes are at 9 and 16, which gives the 6 characters
            // from 10. With a single quote both searches find the same place, and the line is
            // refused.
            size_t open = line.find('"', at), close = line.rfind('"');
            if (open == std::string::npos || close <= open)
                return error = name + ": malformed #include", false;
            if (!Include(line.substr(open + 1, close - open - 1), depth)) return false;
        }
        return true;
    }
};

// `text` (named `name` in messages) with its includes pasted, into `out`.
bool PasteSource(const std::string& folder, const std::string& name, const std::string& text,
                 std::string& out, std::string& error) {
    SourceReader reader{folder, {}, out, error};
    return reader.Paste(text, name, 0);
}

bool ReadSource(const std::string& folder, const std::string& file, std::string& out,
                std::string& error) {
    std::string text;
    if (!ReadFile(folder + "/" + file, text))
        return error = "cannot read " + folder + "/" + file, false;
    return PasteSource(folder, file, text, out, error);
}

// Hands a stage's source to the GL without waiting for the compile.
GLuint StartCompile(GLenum stage, const std::string& source) {
    // The compile status is not asked for here, because asking would make the GL finish the
    // compile first.
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

// Whether the stage compiled (waiting for it); its log into `log` if not.
bool Compiled(GLuint s, GLenum stage, std::string& log) {
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The reported length can be 0, so the buffer keeps at least one character. Going through
    // c_str() below cuts the text at its terminator.
    std::string text(std::max(length, 1), '\0');
    glGetShaderInfoLog(s, length, nullptr, text.data());
    log = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + text.c_str();
    return false;
}

// Whether the GL offers compiling without waiting (KHR_parallel_shader_compile; a browser's
// is asked for by the web platform).
bool HasParallelCompile() {
    // Core profiles list extensions one by one; the single string of all names is not available
    // there.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name && std::strcmp(name, "GL_KHR_parallel_shader_compile") == 0) return true;
    }
    return false;
}

// Fills the program's uniform list and gives its 2D samplers their texture units. Leaves the
// program in use.
void ReadUniforms(GlProgram& p) {
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    // glUniform1i writes to the program in use, so this must come before the loop.
    glUseProgram(p.id);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GlUniform u;
        glGetActiveUniform(p.id, GLuint(i), sizeof(name), &length, &u.size, &u.type, name);
        u.name.assign(name, length);
        // The GL reports an array by its first element: `name[0]` is kept as `name`, which finds
        // the same location.
        if (u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "[0]") == 0)
            u.name.resize(u.name.size() - 3);
        u.location = glGetUniformLocation(p.id, u.name.c_str());
        if (u.location < 0) continue;  // a uniform block member
        if (u.name == "wb_ObjectToWorld") p.objectToWorld = u.location;
        if (u.name == "wb_NormalToWorld") p.normalToWorld = u.location;
        if (u.type == GL_SAMPLER_2D) {
            // Units are handed out 0, 1, 2 in the order the GL lists the samplers. The value stays
            // with the program, so setting it once is enough; drawing has to bind each texture to
            // the unit stored here.
            u.textureUnit = nextUnit++;
            glUniform1i(u.location, u.textureUnit);
        }
        p.uniforms.push_back(u);
    }
}

}  // namespace

GlShaderCache::GlShaderCache(bool gles) : gles_(gles) {
    std::string error;
    error_ = Build("Hidden/Error", nullptr, kErrorVertex, kErrorFragment, {}, &error);
    if (error_) {
        error_->isError = true;
    } else {
        Debug::LogError("Shaders: the error shader does not compile: " + error);
        // An empty program takes its place, so error_ is never null and Get can return it without
        // a check.
        error_ = std::make_unique<GlProgram>();
        error_->isError = true;
    }
}

GlShaderCache::~GlShaderCache() {
    auto drop = [](std::unique_ptr<GlProgram>& p) {
        // Failed variants are stored as null, hence the test of the pointer before its id.
        if (p && p->id) glDeleteProgram(p->id);
    };
    for (auto& [k, p] : variants_)
        drop(p);
    for (auto& [k, p] : internal_)
        drop(p);
    drop(error_);
    for (auto& [k, p] : pending_)
        Abandon(p);
}

void GlShaderCache::UseParallelCompile(bool on, bool askTheGl) {
    parallel_ = on;
    // Without the query, FinishReady falls back to counting its own calls.
    completionQuery_ = on && askTheGl && HasParallelCompile();
}

// Keyword order is part of the key: A B and B A would be two variants. EnabledKeywords always
// answers in the descriptor's order, which keeps one set of keywords to one key.
std::string GlShaderCache::Key(const std::string& shaderName,
                               const std::vector<std::string>& keywords) {
    std::string key = shaderName + "|";
    for (const std::string& k : keywords)
        key += k + " ";
    return key;
}

std::string GlShaderCache::Header(const std::vector<std::string>& keywords) const {
    // #version has to come before everything else in a stage, so Start puts this header in front
    // of the source.
    std::string h = gles_ ? "#version 300 es\n" : "#version 330 core\n";
    h += "precision highp float;\nprecision highp int;\n";
    for (const std::string& k : keywords)
        h += "#define " + k + " 1\n";
    // Restarts the numbering, so line numbers in GL messages count from the top of the pasted
    // source and not from the header, whose length varies with the keywords.
    h += "#line 1\n";
    return h;
}

std::unique_ptr<GlProgram> GlShaderCache::Build(const std::string& label, const ShaderDescriptor* d,
                                                const std::string& vertex,
                                                const std::string& fragment,
                                                const std::vector<std::string>& keywords,
                                                std::string* error) {
    // Start and Finish back to back, so this waits for the GL. `error` must not be null, as Finish
    // writes through it on failure.
    Pending p = Start(label, d, vertex, fragment, keywords);
    return Finish(p, error);
}

// Issues the compiles and the link without asking how they went. The three GL objects belong to
// the returned Pending until Finish or Abandon takes them.
GlShaderCache::Pending GlShaderCache::Start(const std::string& label, const ShaderDescriptor* d,
                                            const std::string& vertex, const std::string& fragment,
                                            const std::vector<std::string>& keywords) const {
    const std::string head = Header(keywords);
    Pending p{label, d, keywords};
    p.vertex = StartCompile(GL_VERTEX_SHADER, head + vertex);
    p.fragment = StartCompile(GL_FRAGMENT_SHADER, head + fragment);
    p.program = glCreateProgram();
    glAttachShader(p.program, p.vertex);
    glAttachShader(p.program, p.fragment);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram.
    for (GLuint i = 0; i < std::size(kAttributes); ++i)
        glBindAttribLocation(p.program, i, kAttributes[i]);
    glLinkProgram(p.program);
    return p;
}

void GlShaderCache::Abandon(Pending& p) {
    if (p.vertex) glDeleteShader(p.vertex);
    if (p.fragment) glDeleteShader(p.fragment);
    if (p.program) glDeleteProgram(p.program);
    // Zeroed names make a second call do nothing.
    p.vertex = p.fragment = p.program = 0;
}

// Waits for the compile and link if they are still running. Takes over the pending GL objects
// whatever the outcome: they end up in the returned program or are deleted, and null comes back
// with `error` set.
std::unique_ptr<GlProgram> GlShaderCache::Finish(Pending& pending, std::string* error) {
    std::string log;
    // A failed vertex stage ends the test, so the log then speaks of that stage alone.
    const bool compiled = Compiled(pending.vertex, GL_VERTEX_SHADER, log) &&
                          Compiled(pending.fragment, GL_FRAGMENT_SHADER, log);
    const GLuint id = pending.program;
    glDeleteShader(pending.vertex);  // attached: they go with the program
    glDeleteShader(pending.fragment);
    pending.vertex = pending.fragment = pending.program = 0;
    if (!compiled) {
        glDeleteProgram(id);
        *error = log;
        return nullptr;
    }
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::string text(std::max(length, 1), '\0');
        glGetProgramInfoLog(id, length, nullptr, text.data());
        *error = std::string("link: ") + text.c_str();
        glDeleteProgram(id);
        return nullptr;
    }
    // A program whose uniform blocks cannot be attached counts as failed, just like one that does
    // not link.
    if (!AttachUniformBlocks(id, frameGlobals_, error)) {
        glDeleteProgram(id);
        return nullptr;
    }
    auto p = std::make_unique<GlProgram>();
    p->id = id;
    p->descriptor = pending.descriptor;
    for (const std::string& k : pending.keywords)
        p->variant += (p->variant.empty() ? "" : " ") + k;
    ReadUniforms(*p);
    ++compiled_;
    if (std::getenv("WB_SHADER_TRACE"))
        Debug::Log("Shaders: compiled " + pending.label + " [" + p->variant + "]");
    return p;
}

std::vector<std::string> GlShaderCache::EnabledKeywords(const ShaderDescriptor& d,
                                                        const Material& m) {
    std::vector<std::string> out;
    const auto& global = Shader::GlobalKeywords();
    // Goes through the shader's declared keywords, so one it does not declare makes no extra
    // variant, even when enabled on the material or globally.
    for (const std::string& k : d.keywords)
        if (m.IsKeywordEnabled(k) || global.count(k)) out.push_back(k);
    return out;
}

GlProgram* GlShaderCache::Get(const std::string& shaderName,
                              const std::vector<std::string>& keywords) {
    const std::string key = Key(shaderName, keywords);
    // A null entry is a remembered failure and gets the error program at once, without reading
    // files or logging again.
    if (auto it = variants_.find(key); it != variants_.end())
        return it->second ? it->second.get() : error_.get();
    std::string error;
    if (auto it = pending_.find(key); it != pending_.end()) {  // drawn before it is done: waits
        // Moved out first, because erasing the entry destroys what it holds.
        Pending pending = std::move(it->second);
        pending_.erase(it);
        auto p = Finish(pending, &error);
        return Store(key, shaderName, keywords, std::move(p), error);
    }
    const ShaderDescriptor* d = ShaderCatalog::Find(shaderName);
    std::string vertex, fragment;
    std::unique_ptr<GlProgram> p;
    if (!d) {
        error = "no such shader; drawing in the error colour";
    } else if (ReadSource(d->folder, d->vertexFile, vertex, error) &&
               ReadSource(d->folder, d->fragmentFile, fragment, error)) {
        p = Build(shaderName, d, vertex, fragment, keywords, &error);
    }
    // Reached with `p` null when the shader is unknown, a file cannot be read or the build fails;
    // `error` then says which.
    return Store(key, shaderName, keywords, std::move(p), error);
}

GlProgram* GlShaderCache::Store(const std::string& key, const std::string& shaderName,
                                const std::vector<std::string>& keywords,
                                std::unique_ptr<GlProgram> p, const std::string& error) {
    // Taken before the move empties `p`. It stays valid while the map owns the program, since the
    // map holds a pointer to it and not the object itself.
    GlProgram* result = p.get();
    if (p) {
        variants_[key] = std::move(p);
        return result;
    }
    if (reported_.insert(key).second) {
        std::string kw;
        for (const std::string& k : keywords)
            kw += (kw.empty() ? "" : " ") + k;
        Debug::LogError("Shader \"" + shaderName + "\" [" + kw + "]: " + error);
    }
    variants_[key] = nullptr;  // remembered: not compiled again
    return error_.get();
}

// Returns whether there was anything to do: false when the variant is already built, has failed or
// is compiling.
bool GlShaderCache::Begin(const std::string& shaderName, const std::vector<std::string>& keywords) {
    const std::string key = Key(shaderName, keywords);
    if (variants_.count(key) || pending_.count(key)) return false;
    const ShaderDescriptor* d = ShaderCatalog::Find(shaderName);
    std::string vertex, fragment, error;
    if (!parallel_ || !d || !ReadSource(d->folder, d->vertexFile, vertex, error) ||
        !ReadSource(d->folder, d->fragmentFile, fragment, error)) {
        // Without parallel compiling this builds the variant on the spot. After an unreadable
        // source, Get tries again and logs the reason, so that handling stays in one place.
        Get(shaderName, keywords);  // now, with its error where there is one
        return true;
    }
    pending_.emplace(key, Start(shaderName, d, vertex, fragment, keywords));
    return true;
}

bool GlShaderCache::Compiling(const std::string& shaderName,
                              const std::vector<std::string>& keywords) const {
    return pending_.count(Key(shaderName, keywords)) > 0;
}

// Meant to be called once a frame, since without the completion query each call counts as a frame
// for every pending variant. One is taken as done when its count passes kFramesToCompile; if the
// GL is still busy then, Finish waits. Returns how many are left.
int GlShaderCache::FinishReady() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        GLint done = 0;
        if (completionQuery_)
            glGetProgramiv(it->second.program, kCompletionStatus, &done);
        else
            done = ++it->second.frames > kFramesToCompile;
        if (!done) {
            ++it;
            continue;
        }
        // Key and entry are taken out before the erase, which destroys both and gives the next
        // position. Store touches variants_ and not pending_, so the loop can go on from there.
        const std::string key = it->first;
        Pending pending = std::move(it->second);
        it = pending_.erase(it);
        std::string error;
        auto p = Finish(pending, &error);
        Store(key, pending.label, pending.keywords, std::move(p), error);
    }
    return compilingVariants();
}

// Programs built from the texts above, without keywords or a descriptor. Unlike Get, this returns
// null on failure, so the caller must be ready to draw without one.
GlProgram* GlShaderCache::Internal(const std::string& name) {
    if (auto it = internal_.find(name); it != internal_.end()) return it->second.get();
    std::string error, vertex, fragment;
    std::unique_ptr<GlProgram> p;
    auto build = [&](const char* vertexText, const char* fragmentText) {
        // Built-in texts have no folder of their own, so their includes are looked up in the
        // engine's.
        const std::string folder = EngineShaderFolder();
        if (PasteSource(folder, name, vertexText, vertex, error) &&
            PasteSource(folder, name, fragmentText, fragment, error))
            p = Build(name, nullptr, vertex, fragment, {}, &error);
    };
    if (name == "Hidden/Gradient")
        build(kGradientVertex, kGradientFragment);
    else if (name == "Hidden/DebugLines")
        build(kDebugLinesVertex, kDebugLinesFragment);
    // A name matching neither branch arrives here with no error text and is logged as unknown.
    if (!p && reported_.insert(name).second)
        Debug::LogError("Shader \"" + name + "\" []: " + (error.empty() ? "unknown" : error) +
                        "; drawing without it");
    GlProgram* raw = p.get();
    internal_[name] = std::move(p);  // a failure too: not compiled again
    return raw;
}

}  // namespace wb
