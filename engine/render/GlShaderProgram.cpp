/*
 * Compiles and links a vertex and fragment pair, then sets its uniforms by name through a cache of
 * locations. The constructor either leaves a linked program or throws with the driver's log after
 * deleting the GL objects it made. The setters go through Location and write to the program
 * currently in use, so Use must come first.
 */
#include "engine/render/GlShaderProgram.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Errors.hpp"

namespace engine::render {

namespace {

// Must come first in the source, since GLSL accepts nothing but comments and white space before
// the version line. ES has no default precision for floats in fragment shaders or for shadow
// samplers, so those are declared here.
std::string VersionPreamble() {
    if (platform::IsDesktopGl()) {
        return "#version 330 core\n";
    }
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
}

GLuint Compile(const std::string& name, GLenum stage, std::string_view body) {
    const std::string source = VersionPreamble() + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an empty log still reads as a valid empty string.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw EngineError("The " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                          " shader does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

GlShaderProgram::GlShaderProgram(std::string name, std::string_view vertexBody, std::string_view fragmentBody)
    : _name(std::move(name)) {
    const GLuint vertex = Compile(_name, GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = Compile(_name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader must be
        // deleted by hand here.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(_program, length, nullptr, log.data());
        glDeleteProgram(_program);
        throw EngineError("The " + _name + " shader program does not link: " + log.data());
    }
}

GlShaderProgram::~GlShaderProgram() {
    glDeleteProgram(_program);
}

// Asks the driver once per name. A missing uniform is cached as -1 too, and glUniform calls ignore
// that location.
GLint GlShaderProgram::Location(const char* uniform) {
    const auto it = _locations.find(uniform);
    if (it != _locations.end()) {
        return it->second;
    }
    const GLint location = glGetUniformLocation(_program, uniform);
    _locations.emplace(uniform, location);
    return location;
}

void GlShaderProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}

void GlShaderProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}

void GlShaderProgram::Set(const char* uniform, glm::vec2 value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}

void GlShaderProgram::Set(const char* uniform, glm::vec3 value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}

// GL_FALSE means no transpose: glm already stores matrices by column, as GL expects.
void GlShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

// values must point to at least count elements. The bare array name gives the location of element
// 0, and the upload fills on from there.
void GlShaderProgram::SetArray(const char* uniform, const glm::vec4* values, int count) {
    glUniform4fv(Location(uniform), count, glm::value_ptr(*values));
}

void GlShaderProgram::SetArray(const char* uniform, const glm::vec3* values, int count) {
    glUniform3fv(Location(uniform), count, glm::value_ptr(*values));
}

}  // namespace engine::render
