#pragma once
// A linked GLSL ES 3.00 program and its uniforms by name. Needs a current GL ES 3.0 context; GL types
// stay out of this header (handles are plain unsigned ints).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"

namespace hunt {

class GlProgram {
 public:
  // Compiles and links [null, with the compiler's log in `error`, when either fails].
  static std::unique_ptr<GlProgram> Build(std::string_view vertexSource, std::string_view fragmentSource,
                                          std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  unsigned id() const { return id_; }
  // The uniform's location [-1 when the program has none of that name; asked of GL once per name].
  int Uniform(std::string_view name);
  // Setters on the program in use; a name the program lacks is ignored (GL's rule for location -1).
  void Set(std::string_view name, float value);
  void Set(std::string_view name, int value);
  void Set(std::string_view name, Vector2 value);
  void Set(std::string_view name, Vector3 value);
  void Set(std::string_view name, Color value);
  // `count` vec4s from `values` (4 floats each) into a vec4 array uniform.
  void SetVec4Array(std::string_view name, const float* values, int count);
  // A column-major 4x4 matrix.
  void SetMatrix(std::string_view name, const float* columnMajor16);

 private:
  explicit GlProgram(unsigned id) : id_(id) {}
  unsigned id_;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace hunt
