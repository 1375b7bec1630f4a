/*
 * Compiles a vertex and a fragment body behind the same version line, links them and keeps only
 * the resulting program. Build passes both bodies through Compile, which returns 0 and fills error
 * on failure; a failed Build releases the shaders and program it made and leaves program at 0.
 * Building needs a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace engine::render {

namespace {
constexpr std::string_view ES_VERSION = "#version 300 es\nprecision highp float;\n";
constexpr std::string_view DESKTOP_VERSION = "#version 330 core\n";

// The version line the current context takes: GLSL ES 3.00 on OpenGL ES 3 (and WebGL 2).
std::string_view VersionLine() {
#ifdef CURBSIDE_GLES
    return ES_VERSION;
#else
    return epoxy_is_desktop_gl() ? DESKTOP_VERSION : ES_VERSION;
#endif
}

GLuint Compile(GLenum kind, std::string_view body, std::string& error) {
    // GLSL accepts #version only ahead of all other code, so it goes in front of the body, which
    // must not carry one itself.
    std::string source = std::string(VersionLine()) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so that log.data() is a terminated string even when the driver reports no
    // log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}  // namespace

bool ShaderProgram::Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error) {
    Destroy();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    std::vector<char> log(1024, '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    Destroy();
    return false;
}

void ShaderProgram::Destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
}

}  // namespace engine::render
