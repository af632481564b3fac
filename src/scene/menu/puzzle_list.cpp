// Building the puzzle list, its scroll view and its restored position.
#include "scene/menu/puzzle_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app.h"
#include "mod/progress/best_times.h"
#include "mod/progress/saved_game_file.h"
#include "mod/puzzle_db.h"

namespace bb {

namespace {

constexpr float kTileColumn = 170, kTileRow = 140;  // tile units between columns and rows
// The face's centre in its tile's place: its left edge on the place, its top a little above,
// which the list's top padding leaves room for.
constexpr float kFaceX = PuzzleTile::kWidth / 2, kFaceY = 12;

}  // namespace

PuzzleList::PuzzleList(App& app, pf::Group& view, const ClickSound& click, ChooseAction onChoose)
    : app_(app), view_(view), click_(click), onChoose_(std::move(onChoose)) {}

ListGeometry PuzzleList::geometry() const { return layout_.listGeometry(); }

int PuzzleList::drawAnimal() {
  int k = app_.pf.random.uniform(1, kAnimals);
  while (k == index_image_prev_) k = app_.pf.random.uniform(1, kAnimals);
  index_image_prev_ = k;
  return k;
}

void PuzzleList::build(int difficulty, const std::vector<int>& order, const nlohmann::json& stats) {
  layout_ = BrowserLayout::forScreen(app_.vars);
  pf::ScrollViewOptions o;
  o.width = layout_.viewWidth;
  o.height = layout_.viewHeight;
  o.topPadding = layout_.topPadding;
  o.bottomPadding = layout_.bottomPadding;
  o.bounce = false;
  // Three 20-unit frames, top, middle and bottom; the sheet comes at twice its shown size.
  o.scrollBar = {app_.image("widget_scrollbar.png"), 40, 40, true};
  o.scrollBarWidth = 20;
  menu_scroll_ = view_.add<pf::ScrollView>(o);
  menu_scroll_->setId("menu_scroll");
  menu_scroll_->setPosition(layout_.view.x, layout_.view.y);
  items_ = menu_scroll_->content().add<pf::Group>();
  items_->setId("items");

  PressOptions press;
  press.clickOnBegin = false;
  press.handOverTo = menu_scroll_;
  handler_ = std::make_unique<ButtonHandler>(
      app_, click_,
      [this](Button& b) {
        handler_->playClick();
        onChoose_(static_cast<PuzzleTile&>(b));
      },
      press);

  // A damaged stored order may name an id twice: its puzzle is shown once.
  std::vector<bool> listed(app_.puzzles.size() + 1);
  const std::unordered_set<int> saved = puzzlesWithSavedGame(app_.pf.files);
  const std::unordered_map<int, std::string> times = storedBestTimes(stats);
  const std::vector<std::optional<PuzzleSummary>> summaries = app_.puzzles.summariesOf(order);
  entries_.reserve(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const int id = order[k];
    const std::optional<PuzzleSummary>& r = summaries[k];
    if (!r || r->difficulty != difficulty || (r->boxes != 6 && r->boxes != 8)) continue;
    if (listed[static_cast<size_t>(id)]) continue;
    listed[static_cast<size_t>(id)] = true;
    const int n = static_cast<int>(entries_.size()) + 1;
    TileSpec spec;
    spec.btn_id = n;
    spec.btn_row = (n - 1) / layout_.columns;
    spec.pzl_id = r->pzl_id;
    spec.pzl_boxes = r->boxes;
    spec.animal = animalFor(r->pzl_id);
    spec.resume = saved.count(id) && hasGameToResume(app_.pf.store, id);
    if (auto t = times.find(id); t != times.end()) spec.bestTime = t->second;
    entries_.push_back(std::move(spec));
  }
  tiles_.assign(entries_.size(), nullptr);
  // The last row first: the list's height is the same as with every tile built.
  const auto columns = static_cast<size_t>(layout_.columns);
  for (size_t e = entries_.size() - std::min(entries_.size(), columns); e < entries_.size(); ++e)
    if (entries_[e].btn_row == entries_.back().btn_row) buildTile(e);
  buildNearView();
  // A view already removed may still move until it is collected, and may outlive the list.
  menu_scroll_->setScrollListener([this, view = menu_scroll_, alive = std::weak_ptr<char>(alive_)] {
    if (alive.lock() && view == menu_scroll_) buildNearView();
  });
  if (kept_)
    returnToKeptPlace();
  else
    restoreScrollPosition();
}

int PuzzleList::animalFor(int pzlId) {
  if (kept_) {
    if (auto it = kept_->animals.find(pzlId); it != kept_->animals.end()) return it->second;
  }
  return drawAnimal();
}

ListPlace PuzzleList::place() const {
  ListPlace place;
  for (const TileSpec& e : entries_) place.animals[e.pzl_id] = e.animal;
  place.lastAnimal = index_image_prev_;
  if (!menu_scroll_) return place;
  const pf::Bounds view = menu_scroll_->bounds();
  for (const PuzzleTile* tile : tiles_) {
    if (!tile || !view.contains(tile->bounds().centre())) continue;
    place.pzlInView = tile->pzl_id();
    place.offset = tile->bounds().centre().y - view.y0;
    break;
  }
  return place;
}

// At once, no glide: the player saw this place a moment ago.
void PuzzleList::returnToKeptPlace() {
  const ListPlace place = std::move(*kept_);
  kept_.reset();
  for (size_t e = 0; e < entries_.size(); ++e) {
    if (entries_[e].pzl_id != place.pzlInView) continue;
    if (!tiles_[e]) buildTile(e);
    // A view that has grown shorter still shows the tile's centre.
    const pf::Bounds view = menu_scroll_->bounds();
    const float offset = tiles_[e]->bounds().centre().y - view.y0;
    const float wanted = std::min(place.offset, view.height() - 1);
    menu_scroll_->scrollToPosition(-menu_scroll_->scrollY() + offset - wanted, 0);
    buildNearView();
    return;
  }
}

void PuzzleList::buildTile(size_t entry) {
  const TileSpec& spec = entries_[entry];
  const float s = layout_.tileScale;
  auto* tile = items_->add<PuzzleTile>(app_, spec);
  tile->setScale(s);
  const int column = (spec.btn_id - 1) % layout_.columns;
  tile->setPosition(layout_.listLeft + s * (kTileColumn * static_cast<float>(column) + kFaceX),
                    s * (kTileRow * spec.btn_row + kFaceY));
  tile->addTouchListener([this, tile](const pf::TouchEvent& e) { return onAddEvent(*tile, e); });
  // Among the others in the list's order, as if all had been built in turn.
  size_t before = 0;
  for (size_t e = 0; e < entry; ++e) before += tiles_[e] != nullptr;
  items_->insert(*tile, before);
  tiles_[entry] = tile;
  ++built_;
}

void PuzzleList::buildNearView() {
  if (!menu_scroll_ || built_ == entries_.size()) return;
  const pf::ScrollViewOptions& o = menu_scroll_->options();
  const float row = kTileRow * layout_.tileScale;
  const float top = -menu_scroll_->scrollY() - o.topPadding;
  const float margin = 2 * o.height;
  const int first = static_cast<int>(std::floor((top - margin) / row)) - 1;
  const int last = static_cast<int>(std::ceil((top + o.height + margin) / row)) + 1;
  for (size_t e = static_cast<size_t>(std::max(first, 0) * layout_.columns); e < entries_.size();
       ++e) {
    if (entries_[e].btn_row > last) break;
    if (!tiles_[e]) buildTile(e);
  }
}

std::vector<PuzzleTile*> PuzzleList::menu_items() const {
  std::vector<PuzzleTile*> built;
  for (PuzzleTile* t : tiles_)
    if (t) built.push_back(t);
  return built;
}

bool PuzzleList::onAddEvent(PuzzleTile& tile, const pf::TouchEvent& event) {
  return handler_->onTouch(tile, event);
}

void PuzzleList::restoreScrollPosition() {
  std::vector<TileMark> marks;
  for (const TileSpec& e : entries_) marks.push_back({e.pzl_id, e.bestTime.has_value()});
  const int ms = restoreScrollMs(rowCount(static_cast<int>(marks.size()), layout_.columns));
  for (float y : restoreScrollTargets(marks, app_.vars.isLastPuzzle, geometry()))
    menu_scroll_->scrollToPosition(y, ms);
}

void PuzzleList::remove() {
  if (!menu_scroll_) return;
  menu_scroll_->removeSelf();
  menu_scroll_ = nullptr;
  items_ = nullptr;
  entries_.clear();
  tiles_.clear();
  built_ = 0;
}

}  // namespace bb
