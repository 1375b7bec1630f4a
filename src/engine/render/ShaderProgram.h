#pragma once
// A linked GL program from vertex and fragment sources written in the common subset of GLSL
// 3.30 and GLSL ES 3.00: the version line is prepended here, ES on an OpenGL ES context (and in
// the browser build).

#include "engine/render/GlApi.h"

#include <string>
#include <string_view>

namespace engine::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram() { Destroy(); }

    // False with the compiler's or linker's log in error.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error);
    void Destroy();
    void Use() const { glUseProgram(program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }
    bool IsBuilt() const { return program != 0; }

private:
    GLuint program = 0;
};

}  // namespace engine::render
