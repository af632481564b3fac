// Opening and keeping TTF fonts; the cache holds one SDL_ttf initialisation of its own.
#include "font_cache.h"

#include <algorithm>

#include "platform/files.h"

namespace pf::sdl {

FontCache::FontCache() : initialised_(TTF_Init() == 0) {}

FontCache::~FontCache() {
  fonts_.clear();  // fonts must close before the library shuts down
  if (initialised_) TTF_Quit();
}

const std::string* FontCache::contents(const std::string& file) {
  auto it = files_.find(file);
  if (it == files_.end()) it = files_.emplace(file, Files::readText(file)).first;
  return it->second ? &*it->second : nullptr;
}

TTF_Font* FontCache::get(const std::string& file, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto key = std::make_pair(file, pixelSize);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    FontPtr font;
    if (const std::string* bytes = initialised_ ? contents(file) : nullptr)
      font.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())),
                                1, pixelSize));
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    it = fonts_.emplace(std::move(key), std::move(font)).first;
  }
  return it->second.get();
}

}  // namespace pf::sdl
