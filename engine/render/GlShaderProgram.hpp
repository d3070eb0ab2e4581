// A linked OpenGL program built from vertex and fragment bodies written in the subset shared by GLSL
// 3.30 and GLSL ES 3.00; the version line (and ES precision defaults) is chosen for the current
// context. Needs a current context; compile and link failures throw EngineError with the driver log.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/GlApi.hpp"

namespace engine::render {

class GlShaderProgram {
public:
    /// `name` appears in error messages.
    GlShaderProgram(std::string name, std::string_view vertexBody, std::string_view fragmentBody);
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    void Use() const { glUseProgram(_program); }

    // Setters for the program in use; a uniform the driver optimised away is silently skipped.
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, glm::vec2 value);
    void Set(const char* uniform, glm::vec3 value);
    void Set(const char* uniform, const glm::mat4& value);
    void SetArray(const char* uniform, const glm::vec4* values, int count);
    void SetArray(const char* uniform, const glm::vec3* values, int count);

private:
    GLint Location(const char* uniform);

    std::string _name;
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine::render
