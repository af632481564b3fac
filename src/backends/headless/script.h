// The harness script: its commands, parsed line by line before anything runs.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"

namespace pf {

namespace cmd {
struct Wait {
  long long ms;
};
struct Tap {
  Point at;
};
struct Touch {
  TouchPhase phase;
  Point at;
};
struct Drag {
  Point from, to;
  long long ms;
};
struct TapId {
  std::string id;
};
// Without a phase: down, then up.
struct Key {
  std::string name;
  std::optional<KeyPhase> phase;
};
struct Type {
  std::string text;
};
struct PressAlert {
  int button;  // 1-based
};
struct App {
  SystemEventType type;
};
struct Screenshot {
  std::string file;
};
struct Dump {
  std::string file;
};
struct Quit {};
// The screen takes a new size in pixels, as a window resized or a phone turned.
struct Resize {
  int width, height;
};
}  // namespace cmd

using CommandAction =
    std::variant<cmd::Wait, cmd::Tap, cmd::Touch, cmd::Drag, cmd::TapId, cmd::Key, cmd::Type,
                 cmd::PressAlert, cmd::App, cmd::Screenshot, cmd::Dump, cmd::Quit, cmd::Resize>;

struct Command {
  int line = 0;  // 1-based line in the script
  CommandAction action;
};

struct ScriptParse {
  std::vector<Command> commands;
  std::string error;  // "line N: reason"; empty when the whole script parsed
};

// Blank lines and comments (from a '#' at the start or after a space) are skipped.
ScriptParse parseScript(const std::string& text);

}  // namespace pf
