// find: the objects whose path matches a pattern, optionally only those carrying a component class.
//
// Paths come in creation order (the loaded scenes, then the objects kept across loads), the order the
// hierarchy was built in and the one ambiguity errors list candidates in; inactive objects are
// included, those waiting for destruction are not. An object whose path and class match is listed
// once even when it carries that class twice.
#include <fmt/format.h>

#include <cctype>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "driver/ObjectResolver.h"
#include "driver/PathGlob.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace hunt {
namespace {

bool IsClassName(std::string_view s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

Answer Find(Driver&, const CommandArgs& a) {
  const PathGlob glob(a[0]);
  if (glob.pattern().empty()) return Answer::Fail("The path pattern is empty; write one such as Canvas/** or **/Button.");
  if (glob.pattern().size() > PathGlob::kMaxLength)
    return Answer::Fail(fmt::format("The path pattern is {} characters long; the longest taken is {}.",
                                    glob.pattern().size(), PathGlob::kMaxLength));
  const std::string cls = a.size() > 1 ? a[1] : std::string();
  if (a.size() > 1 && !IsClassName(cls)) return Answer::Fail(fmt::format("\"{}\" is not a class name.", cls));

  const std::vector<GameObject*> objects = ObjectResolver::AllObjects();
  // A misspelt class would otherwise answer an empty list, as if nothing carried it. Classes not yet
  // registered for reflection still count when some object in the scenes carries one.
  bool classKnown = cls.empty() || Reflection::Find(cls) != nullptr;
  AnswerJson paths = AnswerJson::array();
  for (GameObject* g : objects) {
    const bool carries = !cls.empty() && g->GetComponentByName(cls) != nullptr;
    classKnown = classKnown || carries;
    if ((cls.empty() || carries) && glob.Matches(g->Path())) paths.push_back(g->Path());
  }
  if (!classKnown)
    return Answer::Fail(fmt::format("No component class named {} is registered or carried by any object.", cls));
  AnswerJson f;
  f["paths"] = std::move(paths);
  return Answer::Ok(std::move(f));
}

}  // namespace

void AddFindCommands(CommandTable& table) { table.Add("find", "find <glob> [Class]", 1, 2, Find); }

}  // namespace hunt
