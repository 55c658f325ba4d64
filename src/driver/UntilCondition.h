#pragma once
// The condition of `until <seconds> <expr>`:
//   scene=<Name>      the active scene is <Name> (letter case ignored, as scene names are);
//   key:<key>=<int>   the progress store holds the integer <int> under <key>;
//   active:<object>   the <object> exists and is active in the hierarchy.
// Checked between frames; an object that cannot be found (yet) reads as not active.
#include <optional>
#include <string>
#include <string_view>

namespace hunt {

class UntilCondition {
 public:
  // The condition written in `expr` [nullopt, with `error` set to one sentence, when it is malformed or
  // names a scene that has no builder].
  static std::optional<UntilCondition> Parse(std::string_view expr, std::string& error);
  bool Holds() const;

 private:
  enum class Kind { Scene, Key, Active };
  UntilCondition(Kind kind, std::string subject, long long value)
      : kind_(kind), subject_(std::move(subject)), value_(value) {}

  Kind kind_;
  std::string subject_;  // scene name, key or object address
  long long value_ = 0;  // Key: the integer awaited
};

}  // namespace hunt
