/*
 * Turns the text of a wait condition into a kind, a subject and a number, then tests it against
 * the running game. Parse settles the syntax once; Holds looks up the scene, stored value or
 * object afresh on each call, so its answer can change from frame to frame. A condition keeps no
 * pointer to what it watches.
 */
#include "driver/UntilCondition.h"

#include <fmt/format.h>

#include "driver/ObjectResolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

namespace hunt {

std::optional<UntilCondition> UntilCondition::Parse(std::string_view expr, std::string& error) {
  if (expr.starts_with("scene=")) {
    // Holds passes the active scene's name through the same lookup, so a plain == is enough there.
    std::string name = SceneManager::RegisteredName(expr.substr(6));
    if (name.empty()) {
      error = fmt::format("No scene named \"{}\" is registered, so scene={} can never hold.", expr.substr(6),
                          expr.substr(6));
      return std::nullopt;
    }
    return UntilCondition(Kind::Scene, std::move(name), 0);
  }
  if (expr.starts_with("key:")) {
    const std::string_view rest = expr.substr(4);
    // Splitting at the last '=' lets the key contain one: key:a=b=3 waits for 3 under a=b.
    const std::size_t eq = rest.rfind('=');
    long long value = 0;
    if (eq == std::string_view::npos || eq == 0 || !reflect::ParseInt(rest.substr(eq + 1), value)) {
      error = fmt::format("\"{}\" is not a key condition: write key:<key>=<int>.", expr);
      return std::nullopt;
    }
    return UntilCondition(Kind::Key, std::string(rest.substr(0, eq)), value);
  }
  if (expr.starts_with("active:") && expr.size() > 7) return UntilCondition(Kind::Active, std::string(expr.substr(7)), 0);
  error = fmt::format("\"{}\" is not a condition: write scene=<Name>, key:<key>=<int> or active:<object>.", expr);
  return std::nullopt;
}

bool UntilCondition::Holds() const {
  switch (kind_) {
    case Kind::Scene:
      return SceneManager::RegisteredName(SceneManager::GetActiveScene().name()) == subject_;
    case Kind::Key: {
      const ProgressStore& store = PlayerPrefs::Store();
      // The type is tested first because an absent key reads as 0 and would otherwise satisfy
      // key:<key>=0.
      return store.TypeOf(subject_) == ProgressStore::Type::Int && store.GetInt(subject_) == value_;
    }
    case Kind::Active: {
      GameObject* g = ObjectResolver::FindObject(subject_).object;
      return g && g->activeInHierarchy();
    }
  }
  return false;
}

}  // namespace hunt
