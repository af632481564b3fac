// The browser's list: the first start, icons from saved games, best times, the restored
// scroll position, tabs, and tapping or dragging a tile.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "destroy_watch.h"
#include "menu_fixture.h"
#include "mod/progress/progress_files.h"
#include "scene/menu/scroll_restore.h"
#include "shell.h"

namespace bb::test {
namespace {

using Phase = pf::TouchPhase;

class MenuListTest : public MenuFixture {
 protected:
  std::vector<int> tileIds() {
    std::vector<int> ids;
    for (const TileSpec& e : layer().list().entries()) ids.push_back(e.pzl_id);
    return ids;
  }
  std::set<int> builtIds() {
    std::set<int> ids;
    for (PuzzleTile* t : layer().list().menu_items()) ids.insert(t->pzl_id());
    return ids;
  }
  PuzzleTile& tile(int id) {
    for (PuzzleTile* t : layer().list().menu_items())
      if (t->pzl_id() == id) return *t;
    throw std::runtime_error("no tile for puzzle " + std::to_string(id));
  }
  float scrollY() { return layer().list().menu_scroll()->scrollY(); }
  static std::string iconOf(PuzzleTile& t) { return fs::path(t.icon().file()).filename().string(); }
  void expectActiveTab(size_t active) {
    DifficultyTabs& tabs = layer().tabs();
    for (size_t k = 0; k < tabs.count(); ++k) {
      SCOPED_TRACE("tab " + std::to_string(k + 1));
      const bool isActive = k == active;
      EXPECT_EQ(tabs.tab(k).baseLayer().fill() == pf::Color::rgb255(36, 167, 0), isActive);
      EXPECT_FLOAT_EQ(tabs.cover(k).alpha(), isActive ? 0.01f : 0);
    }
  }
};

TEST_F(MenuListTest, FirstStartShowsDifficultyOneAtTheTop) {
  startApp();
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_EQ(layer().puzzles_menu_difficulty(), 1);
  expectActiveTab(0);
  EXPECT_FALSE(layer().popup_status().isShown());

  // Every puzzle of difficulty 1, in the stored order, two to a row, none started or solved.
  EXPECT_EQ(tileIds(), order(1));
  ASSERT_EQ(tileIds().size(), 20u);
  int previousAnimal = 0;
  for (PuzzleTile* t : layer().list().menu_items()) {
    SCOPED_TRACE("tile " + std::to_string(t->pzl_id()));
    EXPECT_EQ(t->btn_row(), (t->btn_id() - 1) / 2);
    EXPECT_EQ(t->pzl_boxes(), t->pzl_id() % 2 ? 6 : 8);
    const std::string side = std::to_string(t->pzl_boxes());
    EXPECT_EQ(t->sizeLabel().text(), side + "x" + side);
    EXPECT_EQ(iconOf(*t), "btn_pzl_play.png");
    EXPECT_EQ(t->bestTimeText(), nullptr);
    const std::string animal = fs::path(t->animal().file()).filename().string();
    const int k = animal[12] - '0';
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 7);
    EXPECT_NE(k, previousAnimal);
    previousAnimal = k;
  }
  // The two columns and the rows, left to right and top to bottom.
  const auto& items = layer().list().menu_items();
  EXPECT_LT(items[0]->bounds().x1, items[1]->bounds().x0);
  EXPECT_FLOAT_EQ(items[0]->bounds().y0, items[1]->bounds().y0);
  EXPECT_LT(items[1]->bounds().y1, items[2]->bounds().y0);
  EXPECT_GE(items[0]->bounds().x0, 0);
  EXPECT_LE(items[1]->bounds().x1, 480);

  stepBy(1000);
  EXPECT_FLOAT_EQ(scrollY(), 0);
  EXPECT_EQ(traced("sound").size(), 0u);
}

TEST_F(MenuListTest, SavedGamesChooseTheIconAndBestTimesShow) {
  startApp();
  const std::vector<int> ids = order(1);
  writeDoc(savedGameName(ids[0]), {{"finished", 0}, {"playtime", 12}});
  writeDoc(savedGameName(ids[1]), {{"finished", 1}});
  std::ofstream(dir_ / "documents" / savedGameName(ids[2])) << "{\"finished\": 0";  // truncated
  char key[8];
  std::snprintf(key, sizeof key, "%04d", ids[3]);
  nlohmann::json stats = {{"times", {{key, "00:01:23"}}}};
  std::snprintf(key, sizeof key, "%04d", ids[4]);
  stats["times"][key] = 83;  // not a time text
  writeDoc("stats.json", stats);
  reenter();

  EXPECT_EQ(iconOf(tile(ids[0])), "btn_pzl_resume.png");
  EXPECT_EQ(iconOf(tile(ids[1])), "btn_pzl_play.png");
  EXPECT_EQ(iconOf(tile(ids[2])), "btn_pzl_play.png");
  ASSERT_NE(tile(ids[3]).bestTimeText(), nullptr);
  EXPECT_EQ(tile(ids[3]).bestTimeText()->text(), "00:01:23");
  EXPECT_EQ(tile(ids[3]).bestTimeLabel()->text(), "Best time");
  EXPECT_EQ(tile(ids[4]).bestTimeText(), nullptr);
  EXPECT_EQ(tile(ids[0]).bestTimeText(), nullptr);
}

TEST_F(MenuListTest, StatisticsOfTheWrongShapeShowNoBestTimes) {
  startApp();
  for (const nlohmann::json& stats :
       {nlohmann::json::array({1, 2}), nlohmann::json{{"times", {"0001", "00:00:10"}}},
        nlohmann::json{{"other", 1}}}) {
    SCOPED_TRACE(stats.dump());
    writeDoc("stats.json", stats);
    reenter();
    for (PuzzleTile* t : layer().list().menu_items()) EXPECT_EQ(t->bestTimeText(), nullptr);
  }
}

TEST_F(MenuListTest, ScrollTargetsFollowTheRowArithmetic) {
  const ListGeometry phone{620, 1};  // k = 1.5, about 3.44 rows fill the view
  struct Case {
    int rows;
    float x, target;
  };
  for (const Case& c : {Case{10, 1, 82}, Case{10, 2, 239}, Case{10, 3, 396}, Case{10, 6, 867},
                        // the rows from x on fit the view: pulled back, 28 added
                        Case{10, 9, 82 * (10 - 620.0f / 180) + 75 * (9 - 620.0f / 180) + 28},
                        Case{3, 1, 82 * (3 - 620.0f / 180) + 75 * (2 - 620.0f / 180) + 28}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, x " + std::to_string(c.x));
    EXPECT_NEAR(scrollTarget(c.rows, c.x, phone), c.target, 1e-3);
  }
  EXPECT_LT(scrollTarget(3, 1, phone), 0);  // a short list stays at its top

  auto marks = [](std::initializer_list<bool> solved) {
    std::vector<TileMark> m;
    int id = 1;
    for (bool s : solved) m.push_back({id++, s});
    return m;
  };
  // Rows judged from the top until one is not wholly solved; the last row never counts.
  EXPECT_EQ(restoreScrollTargets(marks({1, 1, 1, 0, 1, 1, 0, 0}), 0, phone),
            std::vector<float>{scrollTarget(4, 1, phone)});
  EXPECT_TRUE(restoreScrollTargets(marks({1, 1, 1, 1}), 0, phone).size() == 1);
  EXPECT_TRUE(restoreScrollTargets(marks({1, 1}), 0, phone).empty());
  EXPECT_TRUE(restoreScrollTargets(marks({1, 0, 1, 1}), 0, phone).empty());
  // The puzzle played last: its row unless the first, after the solved rows.
  EXPECT_EQ(restoreScrollTargets(marks({1, 1, 0, 0, 0, 0}), 5, phone),
            (std::vector<float>{scrollTarget(3, 1, phone), scrollTarget(3, 2, phone)}));
  EXPECT_TRUE(restoreScrollTargets(marks({0, 0, 0, 0}), 2, phone).empty());
  EXPECT_TRUE(restoreScrollTargets(marks({0, 0, 0, 0}), 99, phone).empty());
  // Rows of three on a wide screen: a row counts when its three are solved.
  const ListGeometry wide{685, 1, 3};
  EXPECT_EQ(restoreScrollTargets(marks({1, 1, 1, 1, 1, 0, 1, 1, 1, 0}), 0, wide),
            std::vector<float>{scrollTarget(4, 1, wide)});
  EXPECT_TRUE(restoreScrollTargets(marks({1, 1, 0, 1, 1, 1, 0}), 0, wide).empty());
  EXPECT_EQ(restoreScrollTargets(marks({0, 0, 0, 0, 0, 0, 0}), 6, wide),
            std::vector<float>{scrollTarget(3, 1, wide)});
  EXPECT_TRUE(restoreScrollTargets(marks({0, 0, 0, 0, 0, 0, 0}), 3, wide).empty());
}

TEST_F(MenuListTest, ComingBackScrollsToThePuzzlePlayedLast) {
  startApp();
  const std::vector<int> ids = order(1);
  writeDoc(savedGameName(ids[8]), {{"finished", 0}});
  // Rows 0 and 1 solved: step A asks for row 2, step B for row 4, where the list rests.
  nlohmann::json stats = {{"times", nlohmann::json::object()}};
  for (int n = 0; n < 4; ++n) {
    char key[8];
    std::snprintf(key, sizeof key, "%04d", ids[n]);
    stats["times"][key] = "00:00:30";
  }
  writeDoc("stats.json", stats);
  app_->vars.isLastPuzzle = ids[8];
  reenter();

  EXPECT_EQ(iconOf(tile(ids[8])), "btn_pzl_resume.png");
  stepBy(30);  // the glide takes 5 ms per row
  EXPECT_LT(scrollY(), 0);
  stepBy(100);
  EXPECT_NEAR(scrollY(), -(82 * 4 + 75 * 3), 0.01);
  // The tile of the puzzle played last is on screen.
  const pf::Bounds view = layer().list().menu_scroll()->bounds();
  const pf::Bounds t = tile(ids[8]).bounds();
  EXPECT_GE(t.y0, view.y0);
  EXPECT_LE(t.y1, view.y1);

  // Solved rows alone.
  app_->vars.isLastPuzzle = 0;
  reenter();
  stepBy(200);
  EXPECT_NEAR(scrollY(), -239, 0.01);

  // The puzzle played last in the first row: the list stays at its top.
  writeDoc("stats.json", {{"times", nlohmann::json::object()}});
  app_->vars.isLastPuzzle = ids[1];
  reenter();
  stepBy(200);
  EXPECT_FLOAT_EQ(scrollY(), 0);
}

TEST_F(MenuListTest, EverythingSolvedRestsAtTheEndOfTheList) {
  startApp();
  nlohmann::json stats = {{"times", nlohmann::json::object()}};
  for (int id : order(1)) {
    char key[8];
    std::snprintf(key, sizeof key, "%04d", id);
    stats["times"][key] = "00:00:30";
  }
  writeDoc("stats.json", stats);
  reenter();
  stepBy(200);
  const float target = scrollTarget(10, 9, layer().list().geometry());
  pf::ScrollView& view = *layer().list().menu_scroll();
  view.scrollToPosition(1e6f, 0);
  const float end = -view.scrollY();
  reenter();
  stepBy(200);
  EXPECT_NEAR(-layer().list().menu_scroll()->scrollY(), std::min(target, end), 0.01);
  EXPECT_GT(target, 900);
}

TEST_F(MenuListTest, ATabSwitchesTheListBehindTheLoadingPopup) {
  startApp();
  tapId("btn_menu_s2");
  EXPECT_EQ(readDoc("settings.json")["isLastDifficulty"], 2);
  EXPECT_EQ(app_->vars.isLastDifficulty, 2);
  Popup& loading = layer().popup_status();
  EXPECT_TRUE(loading.isShown());
  // It takes every touch: the front-most thing under a finger belongs to it.
  for (pf::Point p : {pf::Point{240, 400}, pf::Point{100, 300}, pf::Point{400, 790}}) {
    const pf::DisplayObject* hit = platform_->stage.hitTest(p).front();
    while (hit && hit != &loading) hit = hit->parent();
    EXPECT_EQ(hit, &loading);
  }
  const pf::DisplayObject& heading = visible("popup_status_heading");
  EXPECT_NEAR(heading.bounds().centre().y, 400, 1);
  EXPECT_EQ(traced("sound").size(), 1u);

  stepBy(150);
  EXPECT_EQ(layer().puzzles_menu_difficulty(), 1);
  stepBy(60);
  EXPECT_FALSE(loading.isShown());
  EXPECT_EQ(layer().puzzles_menu_difficulty(), 2);
  expectActiveTab(1);
  EXPECT_EQ(tileIds(), order(2));
  ASSERT_EQ(tileIds().size(), 9u);  // an odd count: the last row holds only a left tile
  const auto& items = layer().list().menu_items();
  EXPECT_FLOAT_EQ(items[8]->bounds().x0, items[0]->bounds().x0);
  EXPECT_EQ(items[8]->btn_row(), 4);

  // The active tab swallows the touch: no click, no rebuild.
  tapId("btn_menu_s2");
  EXPECT_EQ(traced("sound").size(), 1u);
  EXPECT_FALSE(loading.isShown());

  restartApp();
  EXPECT_EQ(layer().puzzles_menu_difficulty(), 2);
}

// The app goes before the platform at the end of a run, so a browser that is still waiting to
// rebuild is freed after the app: its pending rebuild must go without reaching into the app.
TEST_F(MenuListTest, ARebuildStillWaitingWhenTheAppEndsIsDropped) {
  startApp();
  tapId("btn_menu_s2");
  ASSERT_TRUE(platform_->timers.nextDue().has_value());
  app_.reset();
  platform_->scenes.removeScene("scene.menu");
  platform_->scenes.releaseRemoved();
  EXPECT_FALSE(platform_->timers.nextDue().has_value());
}

TEST_F(MenuListTest, TappingATileHandsThePuzzleToTheGame) {
  startApp();
  PuzzleTile& t = *layer().list().menu_items()[3];
  const int id = t.pzl_id(), boxes = t.pzl_boxes();
  const pf::Point c = t.bounds().centre();
  touch(Phase::Began, c.x, c.y);
  EXPECT_TRUE(t.isFaceLowered());
  EXPECT_EQ(traced("sound").size(), 0u);         // a tile clicks only when chosen
  touch(Phase::Moved, t.bounds().x1 + 20, c.y);  // off sideways, and back
  EXPECT_FALSE(t.isFaceLowered());
  touch(Phase::Moved, c.x, c.y);
  touch(Phase::Ended, c.x, c.y);
  EXPECT_EQ(traced("sound").size(), 1u);
  EXPECT_EQ(app_->vars.puzzle_id, id);
  EXPECT_EQ(app_->vars.pzl_boxes, boxes);
  EXPECT_EQ(app_->vars.isLastPuzzle, id);
  EXPECT_EQ(readDoc("settings.json")["isLastPuzzle"], id);
  stepBy(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.game");
}

TEST_F(MenuListTest, ADragFromATileScrollsOnceItLeavesTheTile) {
  startApp();
  PuzzleTile& t = *layer().list().menu_items()[4];
  const pf::Bounds b = t.bounds();
  const float x = b.centre().x, y = b.centre().y;
  touch(Phase::Began, x, y);
  touch(Phase::Moved, x, y - 30);  // still on the tile: no scroll
  stepBy(16);
  EXPECT_FLOAT_EQ(scrollY(), 0);
  EXPECT_TRUE(t.isButtonPressed());
  for (float dy = 40; dy <= 200; dy += 20) {
    touch(Phase::Moved, x, y - dy);
    stepBy(16);
  }
  EXPECT_FALSE(t.isButtonPressed());
  touch(Phase::Ended, x, y - 200);
  EXPECT_LT(scrollY(), -50);
  EXPECT_FALSE(app_->vars.puzzle_id.has_value());
  stepBy(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
}

TEST_F(MenuListTest, ATouchOnAGlidingListStopsItAndChoosesNothing) {
  startApp();
  PuzzleTile& t = *layer().list().menu_items()[4];
  const float x = t.bounds().centre().x, y = t.bounds().centre().y;
  // A quick flick upwards: the list glides on after the finger has gone.
  touch(Phase::Began, x, y);
  for (float dy = 40; dy <= 200; dy += 40) {
    touch(Phase::Moved, x, y - dy);
    stepBy(16);
  }
  touch(Phase::Ended, x, y - 200);
  stepBy(16);
  const float gliding = scrollY();
  stepBy(16);
  ASSERT_LT(scrollY(), gliding) << "the list must still glide for this test";

  touch(Phase::Began, x, 400);
  touch(Phase::Ended, x, 400);
  EXPECT_FALSE(app_->vars.puzzle_id.has_value());
  const float stopped = scrollY();
  stepBy(100);
  EXPECT_FLOAT_EQ(scrollY(), stopped);
  stepBy(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");

  // On the list at rest a tap chooses again.
  PuzzleTile* under = nullptr;
  for (PuzzleTile* tile : layer().list().menu_items())
    if (tile->bounds().contains({x, 400})) under = tile;
  ASSERT_NE(under, nullptr);
  touch(Phase::Began, x, 400);
  touch(Phase::Ended, x, 400);
  EXPECT_EQ(app_->vars.puzzle_id, under->pzl_id());
}

// The list builds the tiles near its view and the rest as they come near: on a tablet a list
// of 200 puzzles reaches beyond the view and its margin.
TEST_F(MenuListTest, TilesAreBuiltAsTheyScrollNearAndAnswerTapsInTheListsOrder) {
  writeDatabase(300);
  startApp(pf::ContentArea::forScreen(1600, 1200));
  PuzzleList& list = layer().list();
  const std::vector<TileSpec>& entries = list.entries();
  ASSERT_EQ(entries.size(), 200u);
  // In view once the list is scrolled to its end.
  const int columns = list.geometry().columns;
  const int farRow = rowCount(static_cast<int>(entries.size()), columns) - 2;
  const size_t farEntry = static_cast<size_t>(farRow * columns);
  const int far = entries[farEntry].pzl_id;
  ASSERT_EQ(builtIds().count(far), 0u) << "the test needs a row beyond the margin";
  EXPECT_EQ(builtIds().count(entries.back().pzl_id), 1u)
      << "the last row gives the list its height";

  pf::ScrollView& view = *list.menu_scroll();
  view.scrollToPosition(1e6, 0);
  stepBy(16);
  EXPECT_NEAR(tile(entries.back().pzl_id).bounds().y1 + view.options().bottomPadding,
              view.bounds().y1, 0.01)
      << "the list ends at its last tile, as with every tile built";
  ASSERT_EQ(builtIds().count(far), 1u);
  std::vector<int> drawn, listed;
  for (const auto& child : list.items()->children())
    drawn.push_back(static_cast<const PuzzleTile&>(*child).pzl_id());
  for (const TileSpec& e : entries)
    if (builtIds().count(e.pzl_id)) listed.push_back(e.pzl_id);
  EXPECT_EQ(drawn, listed) << "drawn and hit in the list's order";

  PuzzleTile& t = tile(far);
  EXPECT_EQ(t.btn_row(), farRow);
  EXPECT_EQ(t.spec().animal, entries[farEntry].animal);
  const pf::Point c = t.bounds().centre();
  ASSERT_TRUE(view.bounds().contains(c));
  touch(Phase::Began, c.x, c.y);
  touch(Phase::Ended, c.x, c.y);
  EXPECT_EQ(app_->vars.puzzle_id, far);
}

// On a wider screen the tiles, and so the rows, are farther apart: the restore follows them, so
// the puzzle played last is in view however far down it lies.
TEST_F(MenuListTest, TheRestoreFindsThePlayedTileOnWideScreens) {
  for (auto [w, h] : {std::pair{600, 800}, std::pair{1600, 1200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    startApp(pf::ContentArea::forScreen(w, h));
    const std::vector<int> ids = order(1);
    for (size_t n : {size_t{8}, size_t{13}}) {
      app_->vars.isLastPuzzle = ids[n];
      reenter();
      stepBy(300);
      const pf::Bounds view = layer().list().menu_scroll()->bounds();
      const pf::Bounds t = tile(ids[n]).bounds();
      EXPECT_GE(t.y1, view.y0) << "tile " << n;
      EXPECT_LE(t.y0, view.y1) << "tile " << n;
      EXPECT_LE(t.y1 - view.y0, view.height()) << "tile " << n << " overlaps the bottom";
    }
    TearDown();
    SetUp();
  }
}

// A turned screen, followed as the shell follows it in a run.
class MenuTurnTest : public MenuListTest {
 protected:
  void startApp() {
    MenuListTest::startApp();
    shell_ = std::make_unique<Shell>(*app_);
    screenListener_ = platform_->screen.addListener([this] { shell_->screenChanged(); });
  }
  void TearDown() override {
    screenListener_.reset();
    shell_.reset();
    MenuListTest::TearDown();
  }
  void turn(int width, int height) {
    platform_->screen.resized(width, height);
    stepBy(pf::ScreenFollower::kSettleMs);
    stepBy(16);
  }
  // The first tile whose centre is in view, and how far below the view's top edge that lies.
  std::pair<int, float> tileAtTop() {
    const pf::Bounds view = layer().list().menu_scroll()->bounds();
    for (PuzzleTile* t : layer().list().menu_items())
      if (view.contains(t->bounds().centre()))
        return {t->pzl_id(), t->bounds().centre().y - view.y0};
    return {0, 0};
  }
  std::map<int, int> animals() {
    std::map<int, int> byId;
    for (const TileSpec& e : layer().list().entries()) byId[e.pzl_id] = e.animal;
    return byId;
  }

  std::unique_ptr<Shell> shell_;
  pf::Registration screenListener_;
};

TEST_F(MenuTurnTest, TheTileInViewStaysInViewWithItsAnimalAndTheHelpAtItsPlace) {
  startApp();
  layer().list().menu_scroll()->scrollToPosition(700, 0);
  stepBy(16);
  ASSERT_NE(tileAtTop().first, order(1)[0]) << "the test needs a list scrolled down";
  const std::map<int, int> drawn = animals();
  tapAndSettle("btn_explanation");
  pf::ScrollView& help = *layer().explanation().scrollView();
  help.scrollToPosition(250, 0);
  stepBy(16);
  const float helpPlace = help.scrollY();
  const std::vector<std::string> files = documentNames();
  const nlohmann::json settings = readDoc("settings.json");

  // Where the list cannot scroll as far (more columns, a taller view), it rests at its end with
  // the tile still in view, lower down; elsewhere the tile stays where it was in the view.
  for (auto [w, h] : {std::pair{844, 390}, std::pair{390, 844}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const auto [atTop, offset] = tileAtTop();
    {
      const DestroyWatch oldList(platform_->stage, layer().list().menu_scroll());
      turn(w, h);
      EXPECT_TRUE(oldList.destroyed()) << "built anew";
    }
    const pf::Bounds view = layer().list().menu_scroll()->bounds();
    const pf::Bounds t = tile(atTop).bounds();
    EXPECT_TRUE(view.contains(t.centre())) << "tile " << atTop << " out of view";
    const PuzzleList& list = layer().list();
    const pf::Bounds last = tile(list.entries().back().pzl_id).bounds();
    // The list's end in view: it can scroll no farther (on a turned screen all of it may fit).
    const bool atEnd = last.y1 + list.menu_scroll()->options().bottomPadding < view.y1 + 1;
    if (!atEnd) {
      EXPECT_NEAR(t.centre().y - view.y0, offset, 0.5f);
    }
    EXPECT_EQ(animals(), drawn);
    EXPECT_TRUE(layer().explanation().popup().isShown());
    EXPECT_FLOAT_EQ(layer().explanation().scrollView()->scrollY(), helpPlace);
  }
  EXPECT_EQ(documentNames(), files);
  EXPECT_EQ(readDoc("settings.json"), settings) << "a rebuild writes nothing";
  tapAndSettle("popup_explanation_btn_close");
  EXPECT_FALSE(layer().explanation().popup().isShown());
}

TEST_F(MenuTurnTest, TheSettingsStayOpenTheGateClosesAndTheTabStays) {
  startApp();
  tapAndSettle("btn_menu_s2");
  stepBy(250);
  tapAndSettle("btn_settings");
  turn(1180, 820);
  EXPECT_TRUE(layer().settingsPopup().popup().isShown());
  EXPECT_EQ(layer().puzzles_menu_difficulty(), 2);
  tapAndSettle("popup_settings_btn_facebook");
  ASSERT_TRUE(layer().parentalGate().popup().isShown());
  turn(820, 1180);
  EXPECT_FALSE(layer().parentalGate().popup().isShown());
  EXPECT_FALSE(layer().settingsPopup().popup().isShown());
  // Nothing is left in front of the list: a tile opens its puzzle.
  const int first = layer().list().entries()[0].pzl_id;
  tapId("tile_" + std::to_string(first) + "_play");
  EXPECT_EQ(app_->vars.puzzle_id, first);
}

// A stored order damaged by hand or by a bad write: ids of no puzzle are left out, an id named
// twice is shown once, and the stored order stays as it is.
TEST_F(MenuListTest, AStoredOrderWithStrangeEntriesShowsEachPuzzleOnce) {
  startApp();
  std::vector<int> ids = order(1);
  nlohmann::json damaged = nlohmann::json::array({ids[1], ids[0], 9999, -4, "7", ids[1], ids[0]});
  for (size_t n = 2; n < ids.size(); ++n) damaged.push_back(ids[n]);
  setSetting("puzzle_order_1", damaged);
  reenter();
  std::vector<int> shown;
  for (PuzzleTile* t : layer().list().menu_items()) shown.push_back(t->pzl_id());
  std::vector<int> expected = {ids[1], ids[0]};
  expected.insert(expected.end(), ids.begin() + 2, ids.end());
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(readDoc("settings.json")["puzzle_order_1"], damaged) << "nothing else changed";
}

}  // namespace
}  // namespace bb::test
