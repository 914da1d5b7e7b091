/*
 * Turns two GLSL source strings into one linked GL program. Build sends each stage through
 * Compile, which puts the version prefix in front of the source, then links both shaders and
 * stores the result in _program, which Use, Uniform and the destructor read. The first failure
 * writes its message to the caller's string, if one is given, and leaves _program as it was. A GL
 * context must be current for these calls.
 */
#include "engine/rendering/gl/GlShaderProgram.h"

#include "engine/rendering/gl/GlApi.h"

#include <array>

namespace Engine::Rendering {
namespace {

bool IsEmbeddedContext() { return GlIsEmbeddedContext(); }

std::string ShaderLog(GLuint shader) {
    // GL counts the terminating null in this length, so zero means there is no log to fetch.
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, std::string_view body, std::string_view name, std::string* problem) {
    const std::string_view prefix = GlShaderProgram::VersionPrefix(IsEmbeddedContext());
    // GLSL wants the version line before any other code, so the prefix is the first of the two
    // strings.
    const std::array<const GLchar*, 2> parts{prefix.data(), body.data()};
    // Explicit lengths are passed because a string_view need not end in a null.
    const std::array<GLint, 2> lengths{static_cast<GLint>(prefix.size()), static_cast<GLint>(body.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (problem)
        *problem = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlShaderProgram::~GlShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

std::string_view GlShaderProgram::VersionPrefix(bool embedded) {
    // Phones get high float precision in both stages: positions in world units and fog distances
    // lose too much at mediump.
    if (embedded) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

bool GlShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                            std::string* problem) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, problem);
    if (!vertex) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, problem);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (problem) *problem = std::string(name) + " program: " + ProgramLog(program);
        glDeleteProgram(program);
        return false;
    }
    // The old program is deleted only after the new one has linked, so a failed rebuild keeps the
    // earlier one usable.
    if (_program) glDeleteProgram(_program);
    _program = program;
    return true;
}

void GlShaderProgram::Use() const { glUseProgram(_program); }

int GlShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

} // namespace Engine::Rendering
