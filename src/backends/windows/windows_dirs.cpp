// The program's file from GetModuleFileNameW and the user's data in the roaming application
// data folder (%APPDATA%), so that progress follows a family's account between machines.
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system_dirs.h"
#include "platform/utf8_path.h"

namespace pf {

std::optional<std::string> executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    if (length < path.size()) {
      path.resize(length);
      return utf8Of(path);
    }
    path.resize(path.size() * 2);
  }
}

namespace {

std::optional<std::string> knownFolder(REFKNOWNFOLDERID id) {
  PWSTR found = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &found);
  std::optional<std::string> home;
  if (SUCCEEDED(result) && found) home = utf8Of(std::wstring(found));
  CoTaskMemFree(found);
  return home;
}

}  // namespace

std::optional<std::string> userDataHome() { return knownFolder(FOLDERID_RoamingAppData); }

// Local, not roaming: a cache belongs to this machine.
std::optional<std::string> userCacheHome() { return knownFolder(FOLDERID_LocalAppData); }

// Only the read-only attribute: the access rules of a folder show when a file is made there.
std::string writeProblem(const std::string& dir) {
  if (_waccess(pathOf(dir).c_str(), 2) != 0) return std::strerror(errno);
  return {};
}

}  // namespace pf
