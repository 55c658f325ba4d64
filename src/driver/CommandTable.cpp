/*
 * Keeps the driver's commands by name and checks the argument count before calling one, so a
 * command may index its required arguments without testing for them. An unknown name or a wrong
 * count comes back as a failed Answer and nothing is run.
 */
#include "driver/CommandTable.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace hunt {

void CommandTable::Add(std::string name, std::string usage, int minArgs, int maxArgs, CommandFn run) {
  // `name` is copied here because the next line moves it into the key; adding a name again
  // replaces the earlier command.
  Command c{name, std::move(usage), minArgs, maxArgs, std::move(run)};
  commands_.insert_or_assign(std::move(name), std::move(c));
}

const Command* CommandTable::Find(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

Answer CommandTable::Run(Driver& driver, std::string_view name, const CommandArgs& args) const {
  const Command* c = Find(name);
  if (!c) return Answer::Fail(fmt::format("Unknown command \"{}\"; commands are: {}.", name, fmt::join(Names(), ", ")));
  const int n = static_cast<int>(args.size());
  // A negative maxArgs means no upper limit; with limits 1 and 2, counts 0 and 3 are refused.
  if (n < c->minArgs || (c->maxArgs >= 0 && n > c->maxArgs))
    return Answer::Fail(fmt::format("{} takes {} argument{} ({} given): {}.", c->name,
                                    c->minArgs == c->maxArgs ? fmt::format("{}", c->minArgs)
                                    : c->maxArgs < 0         ? fmt::format("at least {}", c->minArgs)
                                                             : fmt::format("{} to {}", c->minArgs, c->maxArgs),
                                    c->minArgs == 1 && (c->maxArgs == 1 || c->maxArgs < 0) ? "" : "s", n, c->usage));
  return c->run(driver, args);
}

std::vector<std::string> CommandTable::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, c] : commands_) out.push_back(name);
  return out;
}

}  // namespace hunt
