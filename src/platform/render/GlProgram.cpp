/*
 * Turns two GLSL sources into a linked program and sets its uniforms by name. Build compiles the
 * vertex stage, then the fragment stage, then links, releasing what it made when a step fails; the
 * finished object owns the GL handle until it is destroyed. Setters find locations through Uniform
 * but write to whichever program is current, so Use must come first.
 */
#include "platform/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace hunt {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the terminator and is 0 when there is no log; the minimum of one zero
  // byte then yields an empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  // The explicit length is needed because a string_view need not end in a null character.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource,
                                            std::string& error) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return nullptr;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader deleted while attached is only marked; GL frees it once the program is deleted, so
  // this serves both link outcomes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(std::string_view name) {
  auto found = uniforms_.find(std::string(name));
  if (found != uniforms_.end()) return found->second;
  const std::string key(name);
  const int location = glGetUniformLocation(id_, key.c_str());
  // A location of -1 is stored too, so a missing name is not looked up again. Linking fixes the
  // locations and Build links just once, so entries stay valid.
  uniforms_.emplace(key, location);
  return location;
}

void GlProgram::Set(std::string_view name, float value) { glUniform1f(Uniform(name), value); }
void GlProgram::Set(std::string_view name, int value) { glUniform1i(Uniform(name), value); }
void GlProgram::Set(std::string_view name, Vector2 value) { glUniform2f(Uniform(name), value.x, value.y); }
void GlProgram::Set(std::string_view name, Vector3 value) { glUniform3f(Uniform(name), value.x, value.y, value.z); }
void GlProgram::Set(std::string_view name, Color value) {
  glUniform4f(Uniform(name), value.r, value.g, value.b, value.a);
}
void GlProgram::SetVec4Array(std::string_view name, const float* values, int count) {
  // Counts vec4s, not floats: a count of 3 reads 12 floats.
  if (count > 0) glUniform4fv(Uniform(name), count, values);
}
void GlProgram::SetMatrix(std::string_view name, const float* columnMajor16) {
  // GL_FALSE means no transposing: the first four floats are the first column, and a translation
  // sits at indices 12 to 14.
  glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, columnMajor16);
}

}  // namespace hunt
