/*
 * Turns the text addresses of driver commands into live objects, or into one error sentence.
 * FindObject picks the form of an address in a fixed order: a slash makes it a path, a dotted form
 * with a registered class makes it a field of that class's single instance, and the rest is a bare
 * name. FindTarget splits off Class.member and takes the holder from the single instance or, after
 * a colon, from a component of the object FindObject returns. Nothing is kept between lookups, so
 * each one sees the scenes as they are now.
 */
#include "driver/ObjectResolver.h"

#include <fmt/format.h>

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hunt {
namespace {

// Most candidates an ambiguity error lists before it says how many more there are.
constexpr std::size_t kListedCandidates = 8;

// With 11 objects this gives the first eight paths, comma-separated, and then " and 3 more".
std::string ListPaths(const std::vector<GameObject*>& objects) {
  std::string out;
  for (std::size_t i = 0; i < objects.size() && i < kListedCandidates; ++i) {
    if (i) out += ", ";
    out += objects[i]->Path();
  }
  // The strict comparison keeps the unsigned subtraction from wrapping, and exactly eight objects
  // get no suffix.
  if (objects.size() > kListedCandidates) out += fmt::format(" and {} more", objects.size() - kListedCandidates);
  return out;
}

bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return !std::isdigit(static_cast<unsigned char>(s.front()));
}

// "Class.field" or "Class.field[i]", split; false when the address does not have that shape.
bool SplitFieldAddress(std::string_view address, std::string_view& cls, std::string_view& field, int& index,
                       bool& indexed) {
  // Splits at the first dot, so in "A.b.c" the field part is "b.c", which the identifier check at
  // the end refuses.
  const std::size_t dot = address.find('.');
  if (dot == std::string_view::npos) return false;
  cls = address.substr(0, dot);
  field = address.substr(dot + 1);
  indexed = false;
  index = 0;
  if (!field.empty() && field.back() == ']') {
    const std::size_t open = field.find('[');
    if (open == std::string_view::npos) return false;
    // For "markers[12]" the size is 11 and the bracket is at 7, so this takes 11 - 7 - 2 = 2
    // characters, "12". Empty brackets give an empty view.
    std::string_view digits = field.substr(open + 1, field.size() - open - 2);
    // Nine digits are at most 999999999, which fits a 32-bit int, so std::stoi below cannot throw
    // for range.
    if (digits.empty() || digits.size() > 9) return false;
    for (char c : digits)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    index = std::stoi(std::string(digits));
    indexed = true;
    field = field.substr(0, open);
  }
  // The out parameters are already written when this returns false, so a caller may use them only
  // after true. Both views point into the address text.
  return IsIdentifier(cls) && IsIdentifier(field);
}

ObjectLookup Missing(std::string sentence) { return {nullptr, std::move(sentence)}; }

// Collects the objects at `path` below and including `g`, where `path` starts with g's own segment.
// The walk follows the hierarchy segment by segment, so a lookup costs the path's depth, not the scene's
// size (a name that itself holds '/' can be reached by name only).
void CollectAtPath(GameObject& g, std::string_view path, std::vector<GameObject*>& found) {
  const std::size_t slash = path.find('/');
  if (g.name() != path.substr(0, slash)) return;
  if (slash == std::string_view::npos) {
    if (!g.destroyRequested()) found.push_back(&g);
    return;
  }
  // Siblings may share a name, and every matching branch is followed, so one path can collect
  // several objects. At Probe, "Probe/Child" passes "Child" on to each child.
  for (Transform* child : g.transform().children()) CollectAtPath(child->gameObject(), path.substr(slash + 1), found);
}

// Starts only at objects without a parent, so the first segment must name a root. Several objects
// with the same path are an error rather than a silent choice of the first.
ObjectLookup FindByPath(std::string_view path) {
  std::vector<GameObject*> found;
  for (Scene* scene : SceneManager::allScenes())
    for (const auto& o : scene->objects())
      if (!o->transform().parent()) CollectAtPath(*o, path, found);
  if (found.size() == 1) return {found.front(), {}};
  if (found.empty()) return Missing(fmt::format("No object at path \"{}\" in the loaded scenes.", path));
  return Missing(fmt::format("The path \"{}\" is ambiguous: {} objects have it.", path, found.size()));
}

// AllObjects has already dropped objects waiting for destruction, so one of those cannot make the
// name of its replacement ambiguous.
ObjectLookup FindByName(std::string_view name) {
  std::vector<GameObject*> found;
  for (GameObject* g : ObjectResolver::AllObjects())
    if (g->name() == name) found.push_back(g);
  if (found.size() == 1) return {found.front(), {}};
  if (found.empty()) return Missing(fmt::format("No object named \"{}\" in the loaded scenes.", name));
  return Missing(fmt::format("The name \"{}\" is ambiguous: it matches {}; use a path.", name, ListPaths(found)));
}

// The single instance of `type`, or an error sentence.
Object* SingleInstance(const TypeInfo& type, std::string& error) {
  // A class without an instance accessor can never be addressed this way, while an accessor that
  // returns null may succeed later; the two get different sentences.
  if (!type.instance) {
    error = fmt::format("{} has no registered single instance; address it as path:{}.member.", type.name, type.name);
    return nullptr;
  }
  Object* o = type.instance();
  if (!o) error = fmt::format("There is no {} instance right now.", type.name);
  return o;
}

ObjectLookup FindInField(const TypeInfo& type, std::string_view fieldName, int index, bool indexed) {
  std::string error;
  Object* holder = SingleInstance(type, error);
  if (!holder) return Missing(error);
  const FieldInfo* field = type.FindField(fieldName);
  if (!field) return Missing(fmt::format("{} has no field {}.", type.name, fieldName));
  if (!field->objectAt) return Missing(fmt::format("{}.{} does not hold objects.", type.name, fieldName));
  // Without this check a bare list name would quietly mean element 0, the index SplitFieldAddress
  // leaves when no brackets are given.
  if (!indexed && field->get(*holder).is_array())
    return Missing(fmt::format("{}.{} is a list; name one element as {}.{}[i].", type.name, fieldName, type.name, fieldName));
  GameObject* g = field->objectAt(*holder, index);
  // A field can still point at an object whose destruction was requested, so it is refused here
  // just as the path and name lookups refuse it.
  if (!g || g->destroyRequested()) {
    if (indexed) return Missing(fmt::format("{}.{}[{}] holds no object.", type.name, fieldName, index));
    return Missing(fmt::format("{}.{} holds no object.", type.name, fieldName));
  }
  return {g, {}};
}

}  // namespace

// The pointers are borrowed from the scenes, which keep ownership; use them before those objects
// are destroyed.
std::vector<GameObject*> ObjectResolver::AllObjects() {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::allScenes())
    for (const auto& o : scene->objects())
      if (!o->destroyRequested()) out.push_back(o.get());
  return out;
}

ObjectLookup ObjectResolver::FindObject(std::string_view address) {
  if (address.empty()) return Missing("The object address is empty.");
  // The slash is dropped, so "/Probe" looks for a root named Probe. It also reaches a root whose
  // dotted name would otherwise be taken for a field address.
  if (address.front() == '/') return FindByPath(address.substr(1));
  if (address.find('/') != std::string_view::npos) return FindByPath(address);
  std::string_view cls, field;
  int index = 0;
  bool indexed = false;
  if (SplitFieldAddress(address, cls, field, index, indexed)) {
    // Only a registered class makes it a field address; otherwise it is an object name with a dot.
    if (const TypeInfo* type = Reflection::Find(cls)) return FindInField(*type, field, index, indexed);
  }
  return FindByName(address);
}

TargetLookup ObjectResolver::FindTarget(std::string_view address) {
  TargetLookup out;
  std::string_view objectPart;
  std::string_view memberPart = address;
  // The last colon splits the address, so the object part may hold colons itself.
  const std::size_t colon = address.rfind(':');
  if (colon != std::string_view::npos) {
    objectPart = address.substr(0, colon);
    memberPart = address.substr(colon + 1);
  }
  const std::size_t dot = memberPart.find('.');
  // Both sides of the first dot must be identifiers, which refuses a second dot or an index in the
  // member. ":Class.member" is refused too, as its object part is empty.
  if (dot == std::string_view::npos || !IsIdentifier(memberPart.substr(0, dot)) ||
      !IsIdentifier(memberPart.substr(dot + 1)) || (colon != std::string_view::npos && objectPart.empty())) {
    out.error = fmt::format("\"{}\" is not a target: write Class.member or path:Class.member.", address);
    return out;
  }
  const std::string_view cls = memberPart.substr(0, dot);
  out.member = std::string(memberPart.substr(dot + 1));
  out.type = Reflection::Find(cls);
  if (!out.type) {
    out.error = fmt::format("No class named {} is registered for reflection.", cls);
    return out;
  }
  if (colon == std::string_view::npos) {
    out.holder = SingleInstance(*out.type, out.error);
    return out;
  }
  // The object part may take any form FindObject knows, so "DriverProbe.child:DriverMarker.index"
  // goes through a field first.
  ObjectLookup object = FindObject(objectPart);
  if (!object.object) {
    out.error = object.error;
    return out;
  }
  out.holder = object.object->GetComponentByName(cls);
  if (!out.holder) out.error = fmt::format("The object {} has no {} component.", object.object->Path(), cls);
  return out;
}

}  // namespace hunt
