// TTF fonts opened once per file and pixel size, for measuring and drawing text.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/sdl/sdl_handles.h"

namespace pf::sdl {

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at that pixel size, or nullptr when the file cannot be read (remembered, so a
  // missing file is tried once).
  TTF_Font* get(const std::string& file, int pixelSize);

 private:
  bool initialised_;
  std::map<std::pair<std::string, int>, FontPtr> fonts_;
};

}  // namespace pf::sdl
