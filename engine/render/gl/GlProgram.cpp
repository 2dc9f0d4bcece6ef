/*
 * Builds a program from two GLSL sources and owns the result. The constructor compiles the vertex
 * shader, then the fragment shader, then links; a failure at any step frees what was made so far
 * and throws. Use must come before setting values at the locations Uniform returns, because
 * glUniform calls act on the current program.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Error.h"

namespace Engine {

namespace {

GLuint Compile(const std::string& program, GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    // Longer logs are cut to fit, with the closing zero kept.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glDeleteShader(shader);
    throw Error("Shader program '" + program + "': the " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, const char* vertexSource, const char* fragmentSource) : _name(std::move(name)) {
  const GLuint vs = Compile(_name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the handle is released by hand.
    glDeleteShader(vs);
    throw;
  }
  _id = glCreateProgram();
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  glLinkProgram(_id);
  // Attached shaders are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetProgramInfoLog(_id, sizeof(log), nullptr, log);
    glDeleteProgram(_id);
    throw Error("Shader program '" + _name + "' does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(_id);
}

void GlProgram::Use() const {
  glUseProgram(_id);
}

int GlProgram::Uniform(const char* name) const {
  return glGetUniformLocation(_id, name);
}

}  // namespace Engine
