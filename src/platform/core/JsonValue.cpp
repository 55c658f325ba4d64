#include "platform/core/JsonValue.h"

#include <cmath>
#include <limits>

namespace hunt::json {

Fault Read(const Json& j, bool& out) {
  if (!j.is_boolean()) return Fault::WrongType;
  out = j.get<bool>();
  return Fault::None;
}

Fault Read(const Json& j, double& out) {
  if (!j.is_number()) return Fault::WrongType;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return Fault::OutOfRange;
  out = d;
  return Fault::None;
}

Fault Read(const Json& j, float& out) {
  double d = 0;
  if (Fault f = Read(j, d); f != Fault::None) return f;
  // Checked before the conversion: a double beyond a float's range has no float value.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return Fault::OutOfRange;
  out = static_cast<float>(d);
  return Fault::None;
}

Fault Read(const Json& j, std::string& out) {
  if (!j.is_string()) return Fault::WrongType;
  out = j.get<std::string>();
  return Fault::None;
}

Fault ReadNumbers(const Json& j, std::size_t n, float* out) {
  if (!j.is_array() || j.size() != n) return Fault::WrongType;
  for (std::size_t i = 0; i < n; ++i)
    if (Fault f = Read(j[i], out[i]); f != Fault::None) return f;
  return Fault::None;
}

Fault Read(const Json& j, Vector2& out) {
  float f[2];
  Fault fault = ReadNumbers(j, 2, f);
  if (fault == Fault::None) out = {f[0], f[1]};
  return fault;
}

Fault Read(const Json& j, Vector3& out) {
  float f[3];
  Fault fault = ReadNumbers(j, 3, f);
  if (fault == Fault::None) out = {f[0], f[1], f[2]};
  return fault;
}

Fault Read(const Json& j, Color& out) {
  float f[4];
  Fault fault = ReadNumbers(j, 4, f);
  if (fault == Fault::None) out = {f[0], f[1], f[2], f[3]};
  return fault;
}

const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string Join(std::string_view path, std::string_view key) {
  std::string out(path);
  if (!out.empty()) out += '.';
  out += key;
  return out;
}

std::string Index(std::string_view path, std::size_t i) {
  return std::string(path) + "[" + std::to_string(i) + "]";
}

}  // namespace hunt::json
