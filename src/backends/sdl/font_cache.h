// TTF fonts opened once per file and pixel size, for measuring and drawing text. Each file is
// read into memory once: FreeType reading a font file glyph by glyph costs two system calls per
// read, thousands for one screen of text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "sdl_handles.h"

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
  // The file's bytes, or nullptr when it cannot be read.
  const std::string* contents(const std::string& file);

  bool initialised_;
  // Declared before the fonts, which read from them until they close.
  std::map<std::string, std::optional<std::string>> files_;
  std::map<std::pair<std::string, int>, FontPtr> fonts_;
};

}  // namespace pf::sdl
