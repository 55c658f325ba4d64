/*
 * Holds one table of type descriptions keyed by name, and the text parsers behind the value
 * codecs. Register creates or reopens an entry, which the caller then fills; Find and
 * BindOperation read it later. The parsers return false unless the whole text fits, so trailing
 * characters are refused.
 */
#include "platform/core/Reflection.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

namespace hunt {
namespace {
// Built on first use, so classes that register from static initialisers in other files can't reach
// the table before it exists.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
  return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op, int arity) const {
  for (const auto& o : ops)
    if (o.name == op && o.arity == arity) return &o;
  return nullptr;
}

bool TypeInfo::HasOp(std::string_view op) const {
  return std::any_of(ops.begin(), ops.end(), [&](const OpInfo& o) { return o.name == op; });
}

TypeInfo& Reflection::Register(std::string typeName) {
  auto& types = Types();
  auto it = types.find(typeName);
  // A repeated name yields the existing entry, so further fields and operations are added to it.
  if (it != types.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = typeName;
  // The entry lives on the heap, so this reference stays valid when the map gains other types.
  TypeInfo& ref = *info;
  types.emplace(std::move(typeName), std::move(info));
  return ref;
}

const TypeInfo* Reflection::Find(std::string_view typeName) {
  auto it = Types().find(typeName);
  return it == Types().end() ? nullptr : it->second.get();
}

std::vector<std::string> Reflection::TypeNames() {
  std::vector<std::string> out;
  for (auto& [name, info] : Types()) out.push_back(name);
  return out;
}

std::function<void()> Reflection::BindOperation(Component& c, std::string_view op) {
  const TypeInfo* type = Find(c.TypeName());
  const OpInfo* info = type ? type->FindOp(op, 0) : nullptr;
  if (!info) return nullptr;
  auto call = info->call;
  // Holds a weak Ref instead of the raw component, so a call after its destruction does nothing.
  // The operation's OpResult is dropped.
  return [self = Ref<Component>(&c), call] {
    if (Component* live = self.get()) call(*live, {});
  };
}

namespace reflect {

std::string ObjectPath(const Object* o) {
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->Path();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().Path();
  return {};
}

bool ParseBool(std::string_view t, bool& out) {
  std::string s(t);
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  if (s == "true" || s == "1" || s == "on" || s == "yes") return out = true, true;
  if (s == "false" || s == "0" || s == "off" || s == "no") return out = false, true;
  return false;
}

bool ParseInt(std::string_view t, long long& out) {
  // from_chars refuses a leading plus, so "+5" is parsed as "5".
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // For "12x" from_chars succeeds but stops at the x, so the end pointer must be checked as well.
  return ec == std::errc() && p == t.data() + t.size() && !t.empty();
}

bool ParseFloat(std::string_view t, double& out) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // from_chars also accepts "inf" and "nan"; isfinite turns them away.
  return ec == std::errc() && p == t.data() + t.size() && !t.empty() && std::isfinite(out);
}

namespace {
// "1,2,3", "1 2 3" or "[1,2,3]".
template <std::size_t N>
bool ParseFloats(const std::string& s, float (&out)[N]) {
  // Brackets and commas become spaces, so "[1,2,3]" is read as " 1 2 3 ". With too few numbers the
  // next piece is empty and ParseFloat fails.
  std::string t = s;
  for (char& c : t)
    if (c == ',' || c == '[' || c == ']' || c == '(' || c == ')') c = ' ';
  std::size_t pos = 0;
  for (std::size_t i = 0; i < N; ++i) {
    while (pos < t.size() && t[pos] == ' ') ++pos;
    std::size_t end = t.find(' ', pos);
    if (end == std::string::npos) end = t.size();
    double d;
    if (!ParseFloat(std::string_view(t).substr(pos, end - pos), d) || !ReadJson(Json(d), out[i])) return false;
    pos = end;
  }
  while (pos < t.size() && t[pos] == ' ') ++pos;
  // Anything left after N numbers makes the parse fail, so "1,2,3" is no Vector2.
  return pos == t.size();
}
}  // namespace

bool Codec<Vector2>::Parse(const std::string& s, Vector2& v) {
  float f[2];
  // Parsed into a local array first, so a failure leaves `v` untouched.
  if (!ParseFloats(s, f)) return false;
  v = {f[0], f[1]};
  return true;
}
bool Codec<Vector3>::Parse(const std::string& s, Vector3& v) {
  float f[3];
  if (!ParseFloats(s, f)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}
bool Codec<Color>::Parse(const std::string& s, Color& c) {
  float f[4];
  if (!ParseFloats(s, f)) return false;
  c = {f[0], f[1], f[2], f[3]};
  return true;
}

}  // namespace reflect
}  // namespace hunt
