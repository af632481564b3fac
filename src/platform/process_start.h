// What a process does first, before it reads its options, in each system's own way: POSIX's in
// process_start.cpp, Windows' in the Windows back end.
#pragma once

#include <string>
#include <vector>

namespace pf {

// The program's arguments, its name first, as UTF-8: argv itself on POSIX; on Windows the wide
// command line, since argv there is in the ANSI code page.
std::vector<std::string> utf8Arguments(int argc, char** argv);
// Connects standard output and error to the console the program was started from, where a
// program with a window of its own gets none (Windows); changes nothing elsewhere.
void attachParentConsole();

}  // namespace pf
