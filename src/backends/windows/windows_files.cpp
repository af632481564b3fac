// Windows' file calls: binary reads through UTF-16 paths, and durable replacement by
// CreateFileW, FlushFileBuffers and an atomic rename that waits out a briefly held target.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <array>
#include <random>
#include <vector>

#include "platform/system_files.h"
#include "platform/utf8_path.h"

namespace pf {

namespace {

// A virus scanner or a backup holding the target open makes its replacement fail for a moment.
constexpr std::array<DWORD, 5> kRetryWaitsMs = {5, 10, 20, 40, 80};

bool isHeldForAMoment(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

std::wstring wide(const std::string& utf8) { return pathOf(utf8).native(); }

// Six letters or digits, as mkostemp makes them.
std::string randomSuffix() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::minstd_rand random(std::random_device{}() ^ GetCurrentProcessId());
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(6, 'x');
  for (char& c : suffix) c = kLetters[pick(random)];
  return suffix;
}

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() { close(); }
  void close() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
  }
};

bool writeAll(HANDLE file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

// Windows 10's rename of an open file that replaces the target even while another handle reads
// it (POSIX semantics); false where it fails or the system does not know the class.
bool renameOpenFile(HANDLE file, const std::wstring& target) {
  // FILE_RENAME_INFO with the flags of FileRenameInfoEx in place of its first member.
  struct RenameInfoEx {
    DWORD flags;
    HANDLE rootDirectory;
    DWORD fileNameLength;
    WCHAR fileName[1];
  };
  constexpr DWORD kReplaceIfExists = 0x1, kPosixSemantics = 0x2;
  constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
  const size_t bytes = sizeof(RenameInfoEx) + target.size() * sizeof(WCHAR);
  std::vector<unsigned char> buffer(bytes, 0);
  auto* info = reinterpret_cast<RenameInfoEx*>(buffer.data());
  info->flags = kReplaceIfExists | kPosixSemantics;
  info->fileNameLength = static_cast<DWORD>(target.size() * sizeof(WCHAR));
  std::copy(target.begin(), target.end(), info->fileName);
  return SetFileInformationByHandle(file, kFileRenameInfoEx, info, static_cast<DWORD>(bytes)) != 0;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path) {
  // Binary: text mode would turn CR LF into LF.
  const int fd = _wopen(wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { _close(fd); }
  } closer{fd};
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
  try {
    // One byte more than the size, so that a file that grew meanwhile is read whole too.
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t used = 0;
    while (true) {
      if (used == text.size()) text.resize(text.size() * 2);
      const unsigned ask = static_cast<unsigned>(std::min<size_t>(text.size() - used, 1u << 30));
      const int got = _read(fd, text.data() + used, ask);
      if (got < 0) return std::nullopt;
      if (got == 0) break;
      used += static_cast<size_t>(got);
    }
    text.resize(used);
    return text;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<long long> regularFileSize(const std::string& path) {
  struct _stat64 info {};
  if (_wstat64(wide(path).c_str(), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
    return std::nullopt;
  return static_cast<long long>(info.st_size);
}

bool replaceFile(const std::string& dir, const std::string& path, const std::string& text,
                 const std::function<bool()>& mayMove) {
  const std::wstring target = wide(path);
  std::wstring temp;
  Handle file;
  for (int attempt = 0; attempt < 100 && file.h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = wide(utf8Of(pathOf(dir) / pathOf(kTempPrefix + randomSuffix())));
    file.h = CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (file.h == INVALID_HANDLE_VALUE) return false;
  // A save that ends before its move, by an exception too, takes its temporary file along; the
  // handle goes first, since a file open without sharing cannot be deleted.
  struct Temporary {
    Handle& file;
    const std::wstring& path;
    bool keep = false;
    ~Temporary() {
      file.close();
      if (!keep) DeleteFileW(path.c_str());
    }
  } temporary{file, temp};
  bool written = writeAll(file.h, text) && FlushFileBuffers(file.h);
  // Killed here, a process leaves its temporary file behind: a crash point does the same.
  if (written && !mayMove()) {
    file.close();
    temporary.keep = true;
    return false;
  }
  if (!written) {
    file.close();
    return false;
  }
  // NTFS journals the rename itself: no folder to sync afterwards. Where Windows has no rename
  // of an open file (wine answers ERROR_INVALID_PARAMETER), the classic move.
  bool moved = renameOpenFile(file.h, target);
  file.close();
  for (size_t attempt = 0; !moved; ++attempt) {
    moved = MoveFileExW(temp.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (moved) break;
    if (!isHeldForAMoment(GetLastError()) || attempt == kRetryWaitsMs.size()) return false;
    Sleep(kRetryWaitsMs[attempt]);
  }
  temporary.keep = true;
  return true;
}

void syncDirectory(const std::string&) {}

}  // namespace pf
