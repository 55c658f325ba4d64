// call, field, setfield: the registered operations and fields of the game's classes.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "driver/FieldText.h"
#include "driver/ObjectResolver.h"
#include "platform/core/Reflection.h"

namespace hunt {
namespace {

// The field a target names [null with an error answer].
const FieldInfo* FieldOf(const TargetLookup& t, std::string_view target, Answer& error) {
  // The holder is tested first because FindTarget can leave type null when it fails; with a
  // holder, type is set.
  if (!t.holder) {
    error = Answer::Fail(t.error);
    return nullptr;
  }
  if (const FieldInfo* f = t.type->FindField(t.member)) return f;
  if (t.type->HasOp(t.member))
    error = Answer::Fail(fmt::format("{} is an operation, not a field; run it with call.", target));
  else
    error = Answer::Fail(fmt::format("{} has no field {}.", t.type->name, t.member));
  return nullptr;
}

Answer Call(Driver&, const CommandArgs& a) {
  const TargetLookup t = ObjectResolver::FindTarget(a[0]);
  if (!t.holder) return Answer::Fail(t.error);
  const std::vector<std::string> args(a.begin() + 1, a.end());
  // Operations may share a name and differ in argument count, so the lookup needs both. The target
  // itself is not counted.
  const OpInfo* op = t.type->FindOp(t.member, static_cast<int>(args.size()));
  if (!op) {
    if (!t.type->HasOp(t.member)) {
      if (t.type->FindField(t.member))
        return Answer::Fail(fmt::format("{} is a field, not an operation; read it with field.", a[0]));
      return Answer::Fail(fmt::format("{} has no operation {}.", t.type->name, t.member));
    }
    // The name exists but not with this count, so the counts it does take are listed, as in "takes
    // 1 or 2 argument(s), not 3".
    std::vector<int> arities;
    for (const OpInfo& o : t.type->ops)
      if (o.name == t.member) arities.push_back(o.arity);
    return Answer::Fail(fmt::format("{} takes {} argument(s), not {}.", a[0], fmt::join(arities, " or "), args.size()));
  }
  OpResult r = op->call(*t.holder, args);
  if (!r.ok) return Answer::Fail(r.error);
  // Starts as an empty object so that an operation without a value still answers with an object,
  // just without "result".
  AnswerJson fields = AnswerJson::object();
  if (r.value) fields["result"] = *r.value;
  return Answer::Ok(std::move(fields));
}

Answer Field(Driver&, const CommandArgs& a) {
  const TargetLookup t = ObjectResolver::FindTarget(a[0]);
  Answer error;
  const FieldInfo* f = FieldOf(t, a[0], error);
  if (!f) return error;
  AnswerJson fields;
  fields["value"] = f->get(*t.holder);
  return Answer::Ok(std::move(fields));
}

Answer SetField(Driver&, const CommandArgs& a) {
  const TargetLookup t = ObjectResolver::FindTarget(a[0]);
  Answer error;
  const FieldInfo* f = FieldOf(t, a[0], error);
  if (!f) return error;
  // Tested here as well as in WriteFieldText, so that the sentence can name the target.
  if (!f->set) return Answer::Fail(fmt::format("{} is read-only.", a[0]));
  const std::string problem = WriteFieldText(*f, *t.holder, a[1]);
  return problem.empty() ? Answer::Ok() : Answer::Fail(problem);
}

}  // namespace

// Reads the text as JSON first, so 5 is offered as a number and true as a boolean; text that does
// not parse, such as hello, is offered as a string. Returns an empty string on success, otherwise
// the problem.
std::string WriteFieldText(const FieldInfo& field, Object& holder, const std::string& text) {
  if (!field.set) return "The field is read-only.";
  const Json asText = text;
  json::ReadError why;
  const std::optional<Json> parsed = json::Parse(text, why);
  // Text refused for its depth or size is an error, not a string value.
  if (why.overLimit()) return fmt::format("The value is {}; nothing was written.", why.text);
  const Json& value = parsed ? *parsed : asText;
  const std::string problem = field.set(holder, value);
  if (problem.empty()) return "";
  // A string field given 5 or true takes the text itself; a failed write leaves the field as it was.
  if (!value.is_string() && field.set(holder, asText).empty()) return "";
  // The first refusal is reported, not the one from the string retry, since it concerns the value
  // as it was read.
  return problem;
}

void AddReflectionCommands(CommandTable& table) {
  // Needs at least the target; -1 sets no upper limit, and Call checks the argument count against
  // the operation itself.
  table.Add("call", "call <target> [args...]", 1, -1, Call);
  table.Add("field", "field <target>", 1, 1, Field);
  table.Add("setfield", "setfield <target> <value>", 2, 2, SetField);
}

}  // namespace hunt
