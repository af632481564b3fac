// What the machine says of itself and of this process's memory, in each system's own way:
// Linux's in sdl/device_base.cpp, Windows' in windows/.
#pragma once

#include "platform/system_info.h"

namespace pf {

// The processor architecture, the system's version, the maker and the model ("PC" where the
// firmware names none).
void fillFromMachine(SystemInfo& info);
// Resident memory shared with others (the graphics driver's mappings among it), in bytes.
double sharedResidentBytes();
// The process's own data: heap and stacks, in bytes.
double dataBytes();

}  // namespace pf
