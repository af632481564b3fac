// Runs the real binary headless with a script in a directory of its own, and reads back what
// the run left: exit status, standard error, trace lines, dumps and documents.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "linked_files.h"
#include "scratch_dir.h"
#include "test_paths.h"
#include "trace_lines.h"
#include "windows_shims.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace bb::e2e {

namespace fs = std::filesystem;

// The virtual clock's Unix time at launch.
inline constexpr long long kEpoch = 1800000000;

// Every file of a directory, name to bytes.
inline std::map<std::string, std::string> filesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// Environment variables set (a value) or removed (nothing) for the life of the object, and put
// back as they were after it; runs launched meanwhile inherit them.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(
      const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    for (const auto& [name, value] : changes) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class GameRun {
 public:
  // A fresh directory with empty documents/ and temp/ for the current test.
  GameRun() : scratch_("bb_e2e"), dir_(scratch_.root()) {
    fs::create_directories(dir_ / "documents");
    fs::create_directories(dir_ / "temp");
  }
  // A failed test keeps its directory to look at; BRIMBLE_KEEP_RUNS keeps every one.
  ~GameRun() {
    if (::testing::Test::HasFailure() || std::getenv("BRIMBLE_KEEP_RUNS")) scratch_.keep();
  }

  // Runs the script (one command per line) with the extra options; gives the exit status.
  int run(const std::string& script, std::vector<std::string> options = {}) {
    return finish(launch(script, std::move(options)));
  }

  // As run, with the environment changed (a name set to nothing is unset), and with the
  // documents folder left to the binary to find unless documentsOption.
  int runAs(const std::string& script, std::vector<std::string> options,
            const std::map<std::string, std::optional<std::string>>& environment,
            bool documentsOption) {
    return finish(spawn(gameArguments(script, std::move(options), "script", documentsOption),
                        "script", environment));
  }

  // Starts a run as run() does without waiting for it: its process id, -1 when it cannot start.
  // A run without a script ("") opens a window, in the test's own environment. Runs of other
  // names keep their script and standard error apart from the others'.
  pid_t launch(const std::string& script, std::vector<std::string> options = {},
               const std::string& name = "script") {
    return spawn(gameArguments(script, std::move(options), name, true), name, {});
  }

  // The binary with exactly these arguments, in the run's directory; gives the exit status.
  int runExactly(const std::vector<std::string>& arguments,
                 const std::map<std::string, std::optional<std::string>>& environment = {}) {
    return finish(spawn(arguments, "script", environment));
  }

  // Waits for a launched run to end: its exit status, or 128 + the signal that ended it.
  int finish(pid_t pid) {
    if (pid < 0) return -1;
#ifdef _WIN32
    const HANDLE process = processes_.at(pid);
    processes_.erase(pid);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    stderr_ = readText(errFile_);
    return static_cast<int>(code);
#else
    int status = 0;
    waitpid(pid, &status, 0);
    stderr_ = readText(errFile_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
  }

  // Runs with the endpoint the binary was built with, if any: only a build that names none may
  // run so, since no test reaches beyond loopback.
  void useBuildEndpoint() { loopbackEndpoint_ = false; }

  // A command that every later run goes through, ending with what it runs ("prlimit
  // --as=BYTES --"); none by default.
  void setLauncher(std::vector<std::string> launcher) { launcher_ = std::move(launcher); }

  const std::string& standardError() const { return stderr_; }
  fs::path path(const std::string& name) const { return dir_ / name; }
  fs::path documents(const std::string& name = {}) const { return dir_ / "documents" / name; }
  fs::path trace() const { return dir_ / "trace.jsonl"; }

  void writeDocument(const std::string& name, const std::string& text) const {
    std::ofstream(documents(name)) << text;
  }
  nlohmann::json readJson(const fs::path& file) const {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
  }
  nlohmann::json document(const std::string& name) const { return readJson(documents(name)); }

  // The trace lines of one kind (all lines for an empty kind), in order.
  std::vector<nlohmann::json> traced(const std::string& kind = {}) const {
    return ::test::readTraceLines(trace(), kind);
  }

  // The key -> text table of a shipped language file: "KEY = text" lines, blanks trimmed.
  static std::map<std::string, std::string> languageTable(const std::string& code) {
    std::map<std::string, std::string> table;
    std::ifstream in(::test::sourceDir() + "/resources/lang/" + code + ".txt");
    const auto trimmed = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t\r"));
      s.erase(s.find_last_not_of(" \t\r") + 1);
      return s;
    };
    for (std::string line; std::getline(in, line);) {
      const size_t eq = line.rfind('=', line.size() > 1 ? line.size() - 2 : 0);
      if (eq == std::string::npos || eq == 0) continue;
      table[trimmed(line.substr(0, eq))] = trimmed(line.substr(eq + 1));
    }
    return table;
  }

  // The object of a dump with this id, or null.
  static nlohmann::json object(const nlohmann::json& dump, const std::string& id) {
    for (const auto& o : dump.value("objects", nlohmann::json::array()))
      if (o["id"].is_string() && o["id"] == id) return o;
    return nullptr;
  }
  // Every visible text of a dump, in order.
  static std::vector<std::string> visibleTexts(const nlohmann::json& dump) {
    std::vector<std::string> texts;
    for (const auto& o : dump.value("objects", nlohmann::json::array()))
      if (o.value("visible", false) && o.contains("text")) texts.push_back(o["text"]);
    return texts;
  }

 private:
  // The game's arguments for a script run (a window's without a script).
  std::vector<std::string> gameArguments(const std::string& script,
                                         std::vector<std::string> options, const std::string& name,
                                         bool documentsOption) const {
    std::vector<std::string> args;
    if (!script.empty()) {
      const fs::path scriptFile = dir_ / (name + ".txt");
      std::ofstream(scriptFile) << script;
      args.insert(args.end(), {"--headless", "--script", scriptFile.string()});
    }
    args.insert(args.end(),
                {"--trace", trace().string(), "--temp", (dir_ / "temp").string(), "--cache",
                 (dir_ / "cache").string(), "--seed", "7", "--epoch", std::to_string(kEpoch)});
    // Nothing listens there: deliveries fail at once, offline.
    if (loopbackEndpoint_) args.insert(args.end(), {"--analytics-url", "http://127.0.0.1:9"});
    if (documentsOption) args.insert(args.end(), {"--documents", documents().string()});
    args.insert(args.end(), options.begin(), options.end());
    return args;
  }

  // Starts the binary (through the launcher) with these arguments in the run's directory, its
  // standard error kept under the run's name; the process id, -1 when it cannot start.
  pid_t spawn(const std::vector<std::string>& arguments, const std::string& name,
              const std::map<std::string, std::optional<std::string>>& environment) {
    std::vector<std::string> args = launcher_;
    args.push_back(::test::gameBinary());
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (!environment.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [key, value] : environment)
      if (value) env.push_back(key + "=" + *value);
    errFile_ = (dir_ / (name == "script" ? "stderr.txt" : name + ".stderr.txt")).string();
#ifdef _WIN32
    return spawnOnWindows(args, env);
#else
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Scripts name their dumps and screenshots relative to the run's own directory.
    const std::string runDir = dir_.string();
    posix_spawn_file_actions_addchdir_np(&actions, runDir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
#endif
  }

#ifdef _WIN32
  static std::wstring wide(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end())).native();
  }

  // One argument as CommandLineToArgvW reads it back: quoted, with its backslashes before a
  // quote doubled.
  static std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
  }

  // CreateProcessW with the arguments, the environment (UTF-8 entries) and standard error into
  // errFile_, in the run's directory; the process id, -1 when it cannot start.
  pid_t spawnOnWindows(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::wstring commandLine;
    for (const std::string& a : args)
      commandLine += (commandLine.empty() ? L"" : L" ") + quoted(wide(a));
    std::wstring block;
    for (const std::string& e : env) block += wide(e) + L'\0';
    block += L'\0';
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE err = CreateFileW(wide(errFile_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = err;
    PROCESS_INFORMATION started{};
    const std::wstring runDir = dir_.native();
    const BOOL made = CreateProcessW(wide(args.front()).c_str(), commandLine.data(), nullptr,
                                     nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, block.data(),
                                     runDir.c_str(), &startup, &started);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    if (!made) return -1;
    CloseHandle(started.hThread);
    const pid_t pid = static_cast<pid_t>(started.dwProcessId);
    processes_[pid] = started.hProcess;
    return pid;
  }

  std::map<pid_t, HANDLE> processes_;  // the launched runs not finished yet
#endif

  static std::string readText(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ::test::ScratchDir scratch_;
  fs::path dir_;         // the scratch directory's
  std::string errFile_;  // the last launched run's standard error
  std::string stderr_;
  bool loopbackEndpoint_ = true;
  std::vector<std::string> launcher_;
};

}  // namespace bb::e2e
