/*
 * Compiles two shader stages, links them into one program and passes uniforms to it. A GL context
 * must be current for this and for deleting the program. Build comes first, then Use before any
 * uniform is set, because glUniform calls act on the program in use.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/render/Mat4.h"

#include <string>

namespace engine {

namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view body)
{
    // GLSL wants the #version line first, and the joined string supplies the terminating null that
    // glShaderSource relies on when it gets no lengths.
    const std::string source = std::string(YOLK_GLSL_VERSION_LINE) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    LogError(std::string("Shader ") + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram()
{
    if (program)
        glDeleteProgram(program);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody)
{
    // Both stages compile before the check, so one run logs the errors of both.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    if (!vertex || !fragment) {
        // glDeleteShader ignores 0, so the stage that failed needs no test.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program goes, so they can be released here
    // whatever the link gives.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return true;
    char message[1024] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    LogError(std::string("Shader ") + std::string(name) + " does not link: " + message);
    glDeleteProgram(program);
    program = 0;
    return false;
}

void GlProgram::Use() const { glUseProgram(program); }

// GL ignores uniform writes to location -1, so a name the linker dropped does no harm.
GLint GlProgram::Uniform(const char* name) const { return program ? glGetUniformLocation(program, name) : -1; }

void GlProgram::SetMatrix(GLint location, const Mat4& matrix) const
{
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.m);
}

}  // namespace engine
