#pragma once

#include "engine/render/Gl.h"

#include <string_view>

namespace engine {

struct Mat4;

// A linked vertex + fragment shader program. The sources are bodies without a #version line; the line for the
// current GL flavour is put in front. A program that fails to compile logs the driver's message and stays
// invalid (drawing with it draws nothing).
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    bool IsValid() const { return program != 0; }
    void Use() const;
    GLint Uniform(const char* name) const;
    void SetMatrix(GLint location, const Mat4& matrix) const;

private:
    GLuint program = 0;
};

}  // namespace engine
