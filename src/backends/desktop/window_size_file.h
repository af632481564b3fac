// The desktop window's last size, kept in a file of its own in the documents folder, so that
// the next start opens the window as the player left it.
#pragma once

#include <optional>
#include <string>

#include "backends/sdl/window_fit.h"

namespace pf {

class JsonStore;

constexpr const char* kWindowSizeFile = "window.json";
// Sizes outside these bounds, in pixels a side, are no window a player left.
constexpr int kSmallestWindowSide = 120, kLargestWindowSide = 16384;

// The size in the file in documentsDir; nothing when it is missing, unreadable or holds
// anything but two whole numbers within the bounds.
std::optional<WindowSize> loadWindowSize(const std::string& documentsDir);
// Writes it whole; a failed save leaves the old file.
void saveWindowSize(const JsonStore& store, WindowSize size);

}  // namespace pf
