// The layers and pictures of a puzzle tile.
#include "scene/menu/puzzle_tile.h"

#include "app.h"
#include "ui/text.h"
#include "ui/ui_constants.h"

namespace bb {

// Puts a tile's pictures and texts on the face of a Button made without content of its own, as the
// TileSpec says. The constructor picks files, sizes and places measured from the face's centre,
// and addPicture and addLabel do the layering, each adding a black shadow before the thing itself.
// The pointers they return are kept for the accessors.
PuzzleTile::PuzzleTile(pf::Stage& stage, const App& app, const TileSpec& spec)
    : Button(stage, app, "tile_" + std::to_string(spec.pzl_id), {kWidth, kHeight},
             ButtonContent::none(), false),
      spec_(spec) {
  baseLayer().setStroke(kBlack, 1);
  // The animal fills the upper left, the grid size sits upper right, play or resume lower
  // right, and a solved puzzle's best time lower left under the animal.
  icon_ = addPicture(app, spec.resume ? "btn_pzl_resume.png" : "btn_pzl_play.png", 40, {50, 32});
  icon_->setId("tile_" + std::to_string(spec.pzl_id) + (spec.resume ? "_resume" : "_play"));
  sizeLabel_ = addLabel(app, std::to_string(spec.pzl_boxes) + "x" + std::to_string(spec.pzl_boxes),
                        true, 20, {46, -36});
  // A best time lifts the animal 10 units to clear its label: centred at -18, the 80-unit picture
  // ends at 22 instead of 32, above the label centred at 31.
  animal_ = addPicture(app, "image_animal" + std::to_string(spec.animal) + ".png", 80,
                       {-33, spec.bestTime ? -18.0f : -8.0f});
  // Without a best time both pointers stay null, so their accessors hand out pointers to be
  // checked.
  if (spec.bestTime) {
    bestTimeLabel_ = addLabel(app, app.str("TXT_BESTTIME"), true, 13, {-33, 31});
    bestTimeText_ = addLabel(app, *spec.bestTime, false, 15, {-33, 47});
  }
}

pf::ImageObject* PuzzleTile::addPicture(const App& app, const std::string& file, float side,
                                        pf::Point at) {
  const std::string path = app.image(file);
  auto* shadow = face().add<pf::ImageObject>(path, side, side);
  shadow->setTint(kBlack);
  shadow->setAlpha(kShadowAlpha);
  shadow->setPosition(at.x + 1, at.y + 1);
  auto* picture = face().add<pf::ImageObject>(path, side, side);
  picture->setPosition(at.x, at.y);
  // The shadow is not returned: moving the picture later leaves it behind.
  return picture;
}

pf::TextObject* PuzzleTile::addLabel(const App& app, const std::string& text, bool bold, float size,
                                     pf::Point at) {
  const TextSpec spec{size, bold, toColor(app.vars.color_txt2)};
  auto* shadow = createText(app, face(), text, spec);
  shadow->setColor(kBlack);
  shadow->setAlpha(kShadowAlpha);
  shadow->setPosition(at.x + 1, at.y + 1);
  auto* label = createText(app, face(), text, spec);
  label->setPosition(at.x, at.y);
  return label;
}

}  // namespace bb
