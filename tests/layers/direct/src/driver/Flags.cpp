#include <string>
#include "CLI/CLI.hpp"
