// The machine as Windows describes it: the processor from GetNativeSystemInfo, the true version
// from RtlGetVersion (GetVersionEx answers as the manifest allows), maker and model from the
// firmware's registry values, memory from GetProcessMemoryInfo.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <string>

#include "backends/machine_info.h"
#include "platform/utf8_path.h"

extern "C" NTSYSAPI LONG NTAPI RtlGetVersion(PRTL_OSVERSIONINFOW version);

namespace pf {

namespace {

std::string architectureName(WORD architecture) {
  switch (architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
      return "x86_64";
    case PROCESSOR_ARCHITECTURE_ARM64:
      return "arm64";
    case PROCESSOR_ARCHITECTURE_INTEL:
      return "x86";
    default:
      return "unknown";
  }
}

// A text value under HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System\BIOS; empty when missing.
std::string biosValue(const wchar_t* name) {
  wchar_t value[256] = {};
  DWORD bytes = sizeof value - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\BIOS", name, RRF_RT_REG_SZ,
                   nullptr, value, &bytes) != ERROR_SUCCESS)
    return "";
  std::string text = utf8Of(std::wstring(value));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The basic counters, which every Windows (and wine) fills; PagefileUsage is the private commit.
PROCESS_MEMORY_COUNTERS memoryCounters() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return {};
  return counters;
}

}  // namespace

void fillFromMachine(SystemInfo& info) {
  SYSTEM_INFO system{};
  GetNativeSystemInfo(&system);
  info.architecture = architectureName(system.wProcessorArchitecture);
  RTL_OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (RtlGetVersion(&version) == 0)
    info.platformVersion = std::to_string(version.dwMajorVersion) + "." +
                           std::to_string(version.dwMinorVersion) + "." +
                           std::to_string(version.dwBuildNumber);
  info.manufacturer = biosValue(L"SystemManufacturer");
  info.model = biosValue(L"SystemProductName");
  if (info.manufacturer.empty()) info.manufacturer = "PC";
  if (info.model.empty()) info.model = "PC";
}

// The working set beyond the process's private commit: mapped files and the driver's memory.
double sharedResidentBytes() {
  const PROCESS_MEMORY_COUNTERS counters = memoryCounters();
  return counters.WorkingSetSize > counters.PagefileUsage
             ? static_cast<double>(counters.WorkingSetSize - counters.PagefileUsage)
             : 0.0;
}

double dataBytes() { return static_cast<double>(memoryCounters().PagefileUsage); }

}  // namespace pf
