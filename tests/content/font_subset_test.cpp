// Checks the web's cut-down fonts against the full ones: every character of every language file
// is in them and is drawn pixel for pixel as with the full font, with the same advance and the
// same kerning for every pair of neighbours in the texts, as the game draws text (SDL_ttf, light
// hinting, kerning on), at the sizes a screen may ask.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFullDir = fs::path(::test::sourceDir()) / "resources" / "fonts";
const fs::path kSubsetDir = ::test::fontSubsetDir();
constexpr std::array<const char*, 2> kFonts{"OpenSans.ttf", "OpenSans-Bold.ttf"};
constexpr std::array<int, 4> kSizes{11, 19, 24, 40};

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

FontPtr open(const fs::path& path, int size) {
  // SDL takes UTF-8 names on every system.
  const std::u8string name = path.u8string();
  FontPtr font(TTF_OpenFont(reinterpret_cast<const char*>(name.c_str()), size));
  if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  return font;
}

std::vector<std::string> lines(const fs::path& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// The code points of UTF-8 text (the language files are valid UTF-8, which their own test checks).
std::vector<Uint32> codePoints(const std::string& text) {
  std::vector<Uint32> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    Uint32 cp = length == 1 ? c : c & (0x7f >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    out.push_back(cp);
    i += length;
  }
  return out;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b) return a == b;
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  const size_t row = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const char*>(a->pixels) + static_cast<size_t>(y) * a->pitch,
                    static_cast<const char*>(b->pixels) + static_cast<size_t>(y) * b->pitch,
                    row) != 0)
      return false;
  }
  return true;
}

class FontSubset : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  static std::vector<fs::path> languageFiles() {
    std::vector<fs::path> out;
    for (const auto& entry :
         fs::directory_iterator(fs::path(::test::sourceDir()) / "resources" / "lang"))
      if (entry.path().extension() == ".txt") out.push_back(entry.path());
    return out;
  }
};

TEST_P(FontSubset, HoldsEveryCharacterOfEveryLanguageFile) {
  const FontPtr subset = open(kSubsetDir / GetParam(), 19);
  ASSERT_TRUE(subset) << TTF_GetError();
  const auto files = languageFiles();
  ASSERT_EQ(files.size(), 7u);
  for (const fs::path& file : files) {
    for (const std::string& line : lines(file)) {
      for (Uint32 cp : codePoints(line))
        EXPECT_TRUE(TTF_GlyphIsProvided32(subset.get(), cp))
            << "U+" << std::hex << cp << " of " << file.filename() << " is missing";
    }
  }
}

// The web's SDL_ttf has no shaping: it draws glyph after glyph, moved by the font's kerning.
TEST_P(FontSubset, DrawsEveryCharacterAndPairAsTheFullFont) {
  std::set<Uint32> characters;
  std::set<std::pair<Uint32, Uint32>> pairs;
  for (const fs::path& file : languageFiles()) {
    for (const std::string& line : lines(file)) {
      const std::vector<Uint32> text = codePoints(line);
      characters.insert(text.begin(), text.end());
      for (size_t i = 1; i < text.size(); ++i) pairs.emplace(text[i - 1], text[i]);
    }
  }
  const SDL_Color ink{20, 30, 40, 255};
  for (int size : kSizes) {
    const FontPtr full = open(kFullDir / GetParam(), size);
    const FontPtr subset = open(kSubsetDir / GetParam(), size);
    ASSERT_TRUE(full && subset) << TTF_GetError();
    EXPECT_EQ(TTF_FontHeight(full.get()), TTF_FontHeight(subset.get()));
    EXPECT_EQ(TTF_FontAscent(full.get()), TTF_FontAscent(subset.get()));
    for (Uint32 cp : characters) {
      const SurfacePtr a(TTF_RenderGlyph32_Blended(full.get(), cp, ink));
      const SurfacePtr b(TTF_RenderGlyph32_Blended(subset.get(), cp, ink));
      int advanceA = 0, advanceB = 0;
      TTF_GlyphMetrics32(full.get(), cp, nullptr, nullptr, nullptr, nullptr, &advanceA);
      TTF_GlyphMetrics32(subset.get(), cp, nullptr, nullptr, nullptr, nullptr, &advanceB);
      EXPECT_TRUE(samePixels(a.get(), b.get())) << "U+" << std::hex << cp << " at " << size;
      EXPECT_EQ(advanceA, advanceB) << "U+" << std::hex << cp << " at " << size;
    }
    int kerned = 0;
    for (const auto& [left, right] : pairs) {
      const int k = TTF_GetFontKerningSizeGlyphs32(full.get(), left, right);
      kerned += k != 0;
      EXPECT_EQ(TTF_GetFontKerningSizeGlyphs32(subset.get(), left, right), k)
          << "U+" << std::hex << left << " U+" << right << " at " << std::dec << size;
    }
    // At the largest size the texts hold kerned pairs: a subset without kerning fails here.
    if (size == kSizes.back()) {
      EXPECT_GT(kerned, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontSubset, ::testing::ValuesIn(kFonts), [](const auto& test) {
  std::string name = test.param;
  name.resize(name.find('.'));
  std::erase(name, '-');
  return name;
});

}  // namespace
