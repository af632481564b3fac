// A puzzle tile of the browser's list: grid size, an animal, play or resume, the best time.
#pragma once

#include <optional>
#include <string>

#include "ui/button.h"

namespace bb {

struct TileSpec {
  int btn_id = 1;   // its number in the list, from 1
  int btn_row = 0;  // its row, from 0
  int pzl_id = 0, pzl_boxes = 0;
  int animal = 1;                       // image_animal<animal>.png
  bool resume = false;                  // a saved game that is not finished
  std::optional<std::string> bestTime;  // as stored
};

// A chunky key like a button (its base layer outlined too), 155 x 120 tile units, whose origin
// is the centre of its face. Everything on it drops with the face while it is held.
class PuzzleTile : public Button {
 public:
  static constexpr float kWidth = 155, kHeight = 120;

  PuzzleTile(pf::Stage& stage, const App& app, const TileSpec& spec);

  const TileSpec& spec() const { return spec_; }
  int btn_id() const { return spec_.btn_id; }
  int btn_row() const { return spec_.btn_row; }
  int pzl_id() const { return spec_.pzl_id; }
  int pzl_boxes() const { return spec_.pzl_boxes; }

  pf::ImageObject& icon() { return *icon_; }
  pf::ImageObject& animal() { return *animal_; }
  pf::TextObject& sizeLabel() { return *sizeLabel_; }
  pf::TextObject* bestTimeLabel() { return bestTimeLabel_; }
  pf::TextObject* bestTimeText() { return bestTimeText_; }

 private:
  pf::ImageObject* addPicture(const App& app, const std::string& file, float side, pf::Point at);
  pf::TextObject* addLabel(const App& app, const std::string& text, bool bold, float size,
                           pf::Point at);
  TileSpec spec_;
  pf::ImageObject* icon_ = nullptr;
  pf::ImageObject* animal_ = nullptr;
  pf::TextObject* sizeLabel_ = nullptr;
  pf::TextObject* bestTimeLabel_ = nullptr;
  pf::TextObject* bestTimeText_ = nullptr;
};

}  // namespace bb
