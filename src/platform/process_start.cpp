// POSIX's start: the arguments are bytes already, and a program keeps its terminal.
#include "process_start.h"

namespace pf {

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void attachParentConsole() {}

}  // namespace pf
