// The stack on Windows: RtlCaptureStackBackTrace's return addresses, each as its module's file
// name and the offset into it, which a map file or the unstripped binary turns into a function.
#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "backends/stack_trace.h"
#include "platform/utf8_path.h"

namespace pf {

namespace {

std::string moduleOf(const void* address, uintptr_t& base) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module))
    return "?";
  base = reinterpret_cast<uintptr_t>(module);
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0) return "?";
  // The file's name alone: a user's folders stay out of reports.
  return utf8Of(std::filesystem::path(std::wstring(path, length)).filename());
}

}  // namespace

std::string currentStackTrace() {
  void* frames[64];
  const USHORT n = RtlCaptureStackBackTrace(0, 64, frames, nullptr);
  if (n == 0) return "(no stack trace)";
  std::string text = "stack traceback:";
  for (USHORT i = 0; i < n; ++i) {
    uintptr_t base = 0;
    const std::string module = moduleOf(frames[i], base);
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(frames[i]) - base));
    text += "\n\t" + module + offset;
  }
  return text;
}

}  // namespace pf
