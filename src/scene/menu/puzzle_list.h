// The browser's scrolling list of puzzle tiles in rows, with its tap-or-scroll touches.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/scroll_view.h"
#include "scene/menu/browser_layout.h"
#include "scene/menu/puzzle_tile.h"
#include "scene/menu/scroll_restore.h"
#include "ui/button_handler.h"

namespace bb {

class App;

// Where the player is in a list, for a list built again for a new screen: the first tile whose
// centre is in view and how far below the view's top edge that centre lies, and each entry's
// animal.
struct ListPlace {
  int pzlInView = 0;  // 0: none
  float offset = 0;
  std::unordered_map<int, int> animals;  // by pzl_id
  int lastAnimal = 0;
};

// One visit's list. Each build puts a new scroll view in front of everything in the view;
// the animal drawn last is remembered across builds, so neighbouring tiles never repeat one.
class PuzzleList {
 public:
  using ChooseAction = std::function<void(PuzzleTile& tile)>;
  static constexpr int kAnimals = 7;

  // click must outlive the list; onChoose runs when a tile is released while pressed, after
  // the tile's click.
  PuzzleList(App& app, pf::Group& view, const ClickSound& click, ChooseAction onChoose);

  // Lists the entries of order for the difficulty, with the icons from the saved games and
  // the best times from stats, in the scroll view it makes, and restores the scroll position.
  // Tiles are built for the rows in view and a margin around them (and the last row, which
  // gives the list its height); the others as they scroll near.
  void build(int difficulty, const std::vector<int>& order, const nlohmann::json& stats);
  // Removes every tile and the scroll view.
  void remove();
  // Where the list stands now; and, for the next build, the place to come back to instead of
  // the restored position, with the same animals.
  ListPlace place() const;
  void keepPlace(ListPlace place) {
    index_image_prev_ = place.lastAnimal;
    kept_ = std::move(place);
  }

  pf::ScrollView* menu_scroll() const { return menu_scroll_; }
  pf::Group* items() const { return items_; }
  // Every entry of the list, in its order.
  const std::vector<TileSpec>& entries() const { return entries_; }
  // The tiles built so far, in the list's order.
  std::vector<PuzzleTile*> menu_items() const;
  int index_image_prev() const { return index_image_prev_; }
  ListGeometry geometry() const;

  // The tile's touch listener: a press that drifts more than 10 units up or down off the tile
  // becomes a drag of the list.
  bool onAddEvent(PuzzleTile& tile, const pf::TouchEvent& event);

 private:
  int drawAnimal();
  void restoreScrollPosition();
  void returnToKeptPlace();
  int animalFor(int pzlId);
  // Builds the tiles of the rows near the visible part that are not built yet.
  void buildNearView();
  void buildTile(size_t entry);
  App& app_;
  pf::Group& view_;
  const ClickSound& click_;
  ChooseAction onChoose_;
  std::unique_ptr<ButtonHandler> handler_;
  BrowserLayout layout_;  // the screen's, taken at each build
  pf::ScrollView* menu_scroll_ = nullptr;
  pf::Group* items_ = nullptr;
  std::vector<TileSpec> entries_;
  std::vector<PuzzleTile*> tiles_;  // by entry; nullptr: not built yet
  size_t built_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();  // for the view's scroll listener
  int index_image_prev_ = 0;
  std::optional<ListPlace> kept_;
};

}  // namespace bb
