// obj: the state of one object.
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "driver/ObjectResolver.h"
#include "platform/core/GameObject.h"

namespace hunt {
namespace {

Answer Obj(Driver&, const CommandArgs& a) {
  const ObjectLookup found = ObjectResolver::FindObject(a[0]);
  if (!found.object) return Answer::Fail(found.error);
  const GameObject& g = *found.object;
  AnswerJson f;
  f["path"] = g.Path();
  f["active"] = g.activeSelf();
  f["activeInHierarchy"] = g.activeInHierarchy();
  // The facts of UI components (text, fill, isOn, value, alpha, interactable) join here as they land.
  const Vector3 p = g.transform().position();
  f["position"] = AnswerJson::array({Answer::Micro(p.x), Answer::Micro(p.y), Answer::Micro(p.z)});
  return Answer::Ok(std::move(f));
}

}  // namespace

void AddObjectCommands(CommandTable& table) { table.Add("obj", "obj <object>", 1, 1, Obj); }

}  // namespace hunt
