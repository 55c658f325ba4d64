// get, set, has: the saved progress store, as the game sees it through PlayerPrefs.
#include <fmt/format.h>

#include <limits>

#include "driver/ArgParse.h"
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"

namespace hunt {
namespace {

using Type = ProgressStore::Type;

// "int" or "string" from an optional argument [false with an error answer for anything else].
bool TypeArg(const CommandArgs& a, std::size_t index, Type& type, Answer& error) {
  type = Type::None;
  if (a.size() <= index) return true;
  if (a[index] == "int") type = Type::Int;
  else if (a[index] == "string") type = Type::String;
  else {
    error = Answer::Fail(fmt::format("The value type must be int or string, not \"{}\".", a[index]));
    return false;
  }
  return true;
}

const char* TypeName(Type t) { return t == Type::Int ? "an int" : "a string"; }

// The error answer of a write the store did not save.
Answer NotSaved(const ProgressStore& store, const std::string& key) {
  if (!store.IsPersistent())
    return Answer::Fail(fmt::format("The key {} was not saved: the progress store cannot write its file (see the "
                                    "log); the value lasts for this session only.", key));
  return Answer::Fail(fmt::format("The key {} could not be written; see the log.", key));
}

Answer Get(Driver&, const CommandArgs& a) {
  Type wanted;
  Answer error;
  if (!TypeArg(a, 1, wanted, error)) return error;
  const ProgressStore& store = PlayerPrefs::Store();
  const Type stored = store.TypeOf(a[0]);
  if (stored != Type::None && wanted != Type::None && stored != wanted)
    return Answer::Fail(fmt::format("The key {} holds {}, not {}.", a[0], TypeName(stored), TypeName(wanted)));
  AnswerJson f;
  const Type shown = stored != Type::None ? stored : wanted;
  // An absent key reads as the game would read it: 0 or "", and null when no type was named.
  if (shown == Type::Int) f["value"] = store.GetInt(a[0]);
  else if (shown == Type::String) f["value"] = store.GetString(a[0]);
  else f["value"] = nullptr;
  f["present"] = stored != Type::None;
  return Answer::Ok(std::move(f));
}

Answer Set(Driver&, const CommandArgs& a) {
  Type type;
  Answer error;
  if (!TypeArg(a, 2, type, error)) return error;
  if (a[0].empty()) return Answer::Fail("The key is empty.");
  const std::string& text = a[1];
  if (type == Type::None) type = ArgParse::LooksInteger(text) ? Type::Int : Type::String;
  ProgressStore& store = PlayerPrefs::Store();
  if (type == Type::String) {
    if (!store.SetString(a[0], text)) return NotSaved(store, a[0]);
    return Answer::Ok();
  }
  if (!ArgParse::LooksInteger(text)) return Answer::Fail(fmt::format("\"{}\" is not a whole number.", text));
  long long value = 0;
  const bool parsed = reflect::ParseInt(text, value);  // false past the long long range
  if (!parsed || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return Answer::Fail(fmt::format("{} is outside the 32-bit range the store keeps for {} "
                                    "(-2147483648 to 2147483647); nothing was written.", text, a[0]));
  if (!store.SetIntChecked(a[0], value)) return NotSaved(store, a[0]);
  return Answer::Ok();
}

Answer Has(Driver&, const CommandArgs& a) {
  AnswerJson f;
  f["value"] = PlayerPrefs::HasKey(a[0]);
  return Answer::Ok(std::move(f));
}

}  // namespace

void AddStoreCommands(CommandTable& table) {
  table.Add("get", "get <key> [int|string]", 1, 2, Get);
  table.Add("set", "set <key> <value> [int|string]", 2, 3, Set);
  table.Add("has", "has <key>", 1, 1, Has);
}

}  // namespace hunt
