#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Rendering {

// A linked vertex + fragment program. Sources are written without a `#version` line in the subset
// shared by GLSL 3.30 core and GLSL ES 3.00 (explicit attribute and output locations, `in`/`out`,
// `texture()`); Build prefixes the version that matches the context, in this one place.
class GlShaderProgram {
public:
    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    // The line (and default precisions) put in front of every shader source.
    static std::string_view VersionPrefix(bool embedded);

    // Compiles and links; false with the compiler's log in `problem`. `name` only labels the log.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, std::string* problem);
    void Use() const;
    // -1 when the program has no such active uniform (the compiler may strip unused ones).
    int Uniform(const char* name) const;
    uint32_t Handle() const { return _program; }

private:
    uint32_t _program = 0;
};

} // namespace Engine::Rendering
