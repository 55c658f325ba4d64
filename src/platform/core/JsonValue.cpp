#include "platform/core/JsonValue.h"

#include <algorithm>
#include <cctype>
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

std::string Text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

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

namespace {

void CollectPaths(const Json& node, const std::string& prefix, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  for (auto it = node.begin(); it != node.end(); ++it) {
    std::string path = Join(prefix, it.key());
    out.push_back(path);
    CollectPaths(it.value(), path, out);
  }
}

// Edits that turn `a` into `b`, or `limit` once it is clear there are at least that many: the search
// stops at the first row of the table whose every entry has reached it [time: |a| x |b| at most;
// memory: |b|].
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
      least = std::min(least, row[j]);
    }
    if (least >= limit) return limit;
  }
  return std::min(row[b.size()], limit);
}

}  // namespace

std::vector<std::string> Paths(const Json& object, std::string_view prefix) {
  std::vector<std::string> out;
  CollectPaths(object, std::string(prefix), out);
  return out;
}

const std::string* Nearest(std::string_view name, const std::vector<std::string>& candidates) {
  const std::string* nearest = nullptr;
  std::size_t best = std::max<std::size_t>(2, name.size() / 4) + 1;
  for (const std::string& c : candidates) {
    // Names whose lengths differ by `best` or more are at least that many edits apart: a long stray
    // name costs a length check per candidate, not a full table.
    const std::size_t gap = name.size() > c.size() ? name.size() - c.size() : c.size() - name.size();
    if (gap >= best) continue;
    const std::size_t d = EditDistance(name, c, best);
    if (d < best) best = d, nearest = &c;
  }
  return nearest;
}

}  // namespace hunt::json
