/*
 * Prefixes each shader body with the version line of the running context, compiles and links them
 * in the constructor, and looks up the uniforms. A failed step leaves id_ at 0 and the driver's
 * log in error_, so a caller checks valid() before Use. Use comes before SetCoverageTexture,
 * because glUniform1f writes to whichever program is current.
 */
#include "engine/ui/gl/UiProgram.h"

#include <vector>

namespace wb {
namespace {

// Pixels to clip space: on a target 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5, and 0 and
// 800 land on the edges -1 and 1.
const char* kVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With coverage on, a texel of red 0.25 becomes white with alpha 0.25; the vertex colour then
// gives the tint and its alpha scales the coverage.
const char* kFragment = R"(
uniform sampler2D u_Texture;
uniform float u_Coverage;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 t = texture(u_Texture, v_UV);
    if (u_Coverage > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    o_Color = t * v_Color;
}
)";

std::string Header() {
    return GlIsDesktop() ? "#version 330 core\nprecision highp float;\n"
                         : "#version 300 es\nprecision highp float;\n";
}

// The caller owns the returned shader; 0 means failure, with the stage named in `error`.
GLuint Compile(GLenum kind, const char* body, std::string& error) {
    std::string source = Header() + body;
    const char* text = source.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0, length = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the log terminated even when the driver reports a length of 0.
    std::vector<char> log(size_t(length) + 1, 0);
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

UiProgram::UiProgram() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error_);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragment, error_) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // A shader still attached is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof(log) - 1, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(id_);
        id_ = 0;
        return;
    }
    screenSize_ = glGetUniformLocation(id_, "u_ScreenSize");
    coverage_ = glGetUniformLocation(id_, "u_Coverage");
    glUseProgram(id_);
    glUniform1i(glGetUniformLocation(id_, "u_Texture"), 0);
}

UiProgram::~UiProgram() {
    if (id_) glDeleteProgram(id_);
}

void UiProgram::Use(int width, int height) const {
    glUseProgram(id_);
    glUniform2f(screenSize_, float(width), float(height));
}

void UiProgram::SetCoverageTexture(bool coverage) const {
    glUniform1f(coverage_, coverage ? 1.0f : 0.0f);
}

}  // namespace wb
