#pragma once
// The driver's commands by name: each one a small function with its argument counts and a usage line.
// New commands join through Add (see DriverCommands.h for the groups that fill the table).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "driver/Answer.h"

namespace hunt {

class Driver;

using CommandArgs = std::vector<std::string>;  // the words after the command's name
using CommandFn = std::function<Answer(Driver&, const CommandArgs&)>;

struct Command {
  std::string name;
  std::string usage;  // "step <seconds> [fps]"
  int minArgs = 0;
  int maxArgs = 0;    // [Limit: >= minArgs; -1: no upper limit]
  CommandFn run;
};

class CommandTable {
 public:
  // Adds or replaces the command `name` [names are matched exactly].
  void Add(std::string name, std::string usage, int minArgs, int maxArgs, CommandFn run);
  // The command called `name`, or null.
  const Command* Find(std::string_view name) const;
  // Checks the argument count, then runs the command [an error answer naming the usage when the
  // count is wrong, or naming the known commands when `name` is unknown].
  Answer Run(Driver& driver, std::string_view name, const CommandArgs& args) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace hunt
