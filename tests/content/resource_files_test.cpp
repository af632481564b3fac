// Checks the shipped pictures, sounds and fonts: each file the game loads exists, is of its kind,
// and every picture holds two pixels per unit of the size at which the game shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResourceDir = fs::path(::test::sourceDir()) / "resources";

using Bytes = std::vector<unsigned char>;

std::optional<Bytes> readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct Size {
  int width;
  int height;
  bool operator==(const Size&) const = default;
};

void PrintTo(const Size& size, std::ostream* os) { *os << size.width << "x" << size.height; }

std::uint32_t bigEndian(const Bytes& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int k = 0; k < count; ++k) value = value << 8 | bytes[at + k];
  return value;
}

std::optional<Size> pngSize(const Bytes& bytes) {
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 ||
      !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
    return std::nullopt;
  }
  return Size{static_cast<int>(bigEndian(bytes, 16, 4)), static_cast<int>(bigEndian(bytes, 20, 4))};
}

// Walks the JPEG segments up to the first start-of-frame, which holds the picture's size.
std::optional<Size> jpegSize(const Bytes& bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return std::nullopt;
    const unsigned char marker = bytes[at + 1];
    const std::size_t length = bigEndian(bytes, at + 2, 2);
    const bool is_frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (is_frame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return Size{static_cast<int>(bigEndian(bytes, at + 7, 2)),
                  static_cast<int>(bigEndian(bytes, at + 5, 2))};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

struct Picture {
  const char* file;  // under images/
  Size pixels;       // twice the shown size in content units
};

void PrintTo(const Picture& picture, std::ostream* os) { *os << picture.file; }

class ShippedPicture : public testing::TestWithParam<Picture> {};

TEST_P(ShippedPicture, ExistsAtTwiceItsShownSize) {
  const Picture& picture = GetParam();
  const fs::path path = kResourceDir / "images" / picture.file;
  const std::optional<Bytes> bytes = readBytes(path);
  ASSERT_TRUE(bytes) << path;
  const bool is_jpeg = path.extension() == ".jpg";
  const std::optional<Size> size = is_jpeg ? jpegSize(*bytes) : pngSize(*bytes);
  ASSERT_TRUE(size) << path << " is not a readable " << (is_jpeg ? "JPEG" : "PNG");
  EXPECT_EQ(*size, picture.pixels);
}

// Shown sizes: animals 80 and 50 units, top-row icons 30, header icons 35, link and tile icons 40,
// the tab star 18 x 17, the arrow hint 20, scroll bar frames 20, results stars 403 x 173, browser
// logo 164 x 65.5 (its 328 x 131 at half size), splash logo 362 x 104, full-screen art 480 x 800,
// help pictures 340.
const Picture kPictures[] = {
    {"image_animal1.png", {160, 160}},
    {"image_animal2.png", {160, 160}},
    {"image_animal3.png", {160, 160}},
    {"image_animal4.png", {160, 160}},
    {"image_animal5.png", {160, 160}},
    {"image_animal6.png", {160, 160}},
    {"image_animal7.png", {160, 160}},
    {"image_animal_small1.png", {100, 100}},
    {"image_animal_small2.png", {100, 100}},
    {"image_animal_small3.png", {100, 100}},
    {"image_animal_small4.png", {100, 100}},
    {"image_animal_small5.png", {100, 100}},
    {"image_animal_small6.png", {100, 100}},
    {"image_animal_small7.png", {100, 100}},
    {"btn_menu.png", {60, 60}},
    {"btn_reset.png", {60, 60}},
    {"btn_next_step.png", {60, 60}},
    {"btn_prev_step.png", {60, 60}},
    {"btn_hint.png", {60, 60}},
    {"btn_explanation.png", {70, 70}},
    {"btn_settings.png", {70, 70}},
    {"btn_pzl_play.png", {80, 80}},
    {"btn_pzl_resume.png", {80, 80}},
    {"icon_rate.png", {80, 80}},
    {"icon_facebook.png", {80, 80}},
    {"icon_instagram.png", {80, 80}},
    {"icon_twitter.png", {80, 80}},
    {"icon_star_menu.png", {36, 34}},
    {"icon_arrowdown.png", {40, 40}},
    {"widget_scrollbar.png", {40, 120}},
    {"solved_stars.png", {806, 346}},
    {"logo.png", {328, 131}},
    {"launch_logo.png", {724, 208}},
    {"launch_bg.jpg", {960, 1600}},
    {"background.jpg", {960, 1600}},
    {"overlay_top.png", {960, 1600}},
    {"overlay_middle.png", {960, 1600}},
    {"overlay_bottom.png", {960, 1600}},
    {"help/rule_equal.png", {680, 680}},
    {"help/rule_three.png", {680, 680}},
    {"help/rule_unique.png", {680, 680}},
    {"help/aids.png", {680, 680}},
};

std::string testName(const char* file) {
  std::string name;
  for (const char* c = file; *c != '\0'; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedPicture, testing::ValuesIn(kPictures),
                         [](const auto& test) { return testName(test.param.file); });

struct OtherFile {
  const char* path;  // under resources/
  Bytes signature;   // the bytes the file starts with
};

void PrintTo(const OtherFile& file, std::ostream* os) { *os << file.path; }

class ShippedFile : public testing::TestWithParam<OtherFile> {};

TEST_P(ShippedFile, ExistsAndIsOfItsKind) {
  const OtherFile& file = GetParam();
  const std::optional<Bytes> bytes = readBytes(kResourceDir / file.path);
  ASSERT_TRUE(bytes) << file.path;
  ASSERT_GT(bytes->size(), file.signature.size() + 100) << file.path;
  EXPECT_TRUE(std::equal(file.signature.begin(), file.signature.end(), bytes->begin()))
      << file.path;
}

// The sounds start with the header of an MPEG-1 Layer III frame, as lame writes them without a tag;
// the fonts are TrueType.
const OtherFile kOtherFiles[] = {
    {"audio/click.mp3", {0xff, 0xfb}},
    {"audio/game_win.mp3", {0xff, 0xfb}},
    {"fonts/OpenSans-Bold.ttf", {0x00, 0x01, 0x00, 0x00}},
    {"fonts/OpenSans.ttf", {0x00, 0x01, 0x00, 0x00}},
};

INSTANTIATE_TEST_SUITE_P(Resources, ShippedFile, testing::ValuesIn(kOtherFiles),
                         [](const auto& test) { return testName(test.param.path); });

}  // namespace
