// The card gallery: every card that can be collected, owned or not, filtered by race and by cost. A tap opens an owned
// hero's details, an owned spell's upgrade, or the preview of a card not yet owned.
#include <cmath>

#include "base/strings.h"
#include "config/id_ranges.h"
#include "engine/action.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/display_routes.h"
#include "models/deck/notifications.h"
#include "models/home/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/animations.h"
#include "ui/guide/guide_hooks.h"
#include "ui/lists/hosted.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"
#include "views/card/simple_card_cell.h"

namespace tarvo::card {
namespace {

// Shows the cards that match the chosen race and cost in a two-row grid that scrolls sideways.
// startView resets both filters and then, through a zero delay, either fills the grid at once or
// flies the first screen of faces in; taps on tabs and cards are ignored until the chosen path
// sets finish_. From then on a filter tap or a deck notification goes through updatePageView,
// which rebuilds list_ and reloads the grid, and the grid calls fillCell for its faces. Cell
// indices are positions in list_, so the list must be rebuilt before the grid reloads.
constexpr int ROWS = 2;
constexpr int FILTER_TABS = 7;
constexpr int FLY_IN_FRAME = 50;
constexpr double FLY_IN_STAGGER = 0.12;
constexpr double FLY_IN_SPEED = 2500;
constexpr double MARKER_SECONDS = 0.5;
constexpr double ARROW_PERIOD = 1.5;
constexpr double ARROW_DRIFT = 20;

class CardScene final : public View<CardSceneArgs>, public GuideHooks {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardScene.csb",
                                     .singleton = true,
                                     .full_screen = true,
                                     .display_full_screen = true,
                                     .can_save_state = true};

  // The saved copy has no_anim set, so a scene restored from it goes through openAtOnce instead of
  // repeating the fly-in.
  std::any saveUIArgs() const override {
    CardSceneArgs saved = args_;
    saved.no_anim = true;
    return saved;
  }

  // Scrolls the card's column to the left edge before asking for its cell. With two rows, index 5
  // lies in column 2, so the offset is minus two cell widths. Text that is no number becomes id 0;
  // an id missing from the filtered list, or a cell without a face yet, gives null.
  Node* selectCard(std::string_view card_id) override {
    const int id = parseNumber<int>(card_id).value_or(0);
    for (std::size_t k = 0; k < list_.size(); ++k) {
      if (list_[k].id != id) continue;
      const int column = static_cast<int>(k) / ROWS;
      grid_->setContentOffset({-cell_size_.width * column, 0});
      TableViewCell* cell = grid_->cellAtIndex(static_cast<int>(k));
      return cell ? cell->content<SimpleCardCell>() : nullptr;
    }
    return nullptr;
  }

 private:
  void onCreate() override {
    enableRemoveTex(true);
    buildGrid();
    for (int tab = 0; tab < FILTER_TABS; ++tab) {
      onTap(fmt::format("Panel_race{}", tab), [this, tab] { raceClick(tab); });
      onTap(fmt::format("Panel_cost{}", tab), [this, tab] { onCostClick(tab); });
    }
    onTap("Button_back", [this] { backClick(); });
    // The arrows answer no tap: they only hint, by drifting, that the faces go on that way.
    for (const char* arrow : {"Button_arrow_left", "Button_arrow_right"}) arrow_home_.push_back(get(arrow).position());
    // A change to the deck reloads in place, whereas a filter change reloads without holding the
    // scroll position.
    mediator("CardSceneMediator").on(NOTI_DECK_CARD_INFO_CHANGE, [this] { updatePageView(true); });
  }

  void startView(const CardSceneArgs& args) override {
    args_ = args;
    args.is_layer ? showWithLayer() : showWithScene();
    // Must come before placeMarkers, which reads both filters.
    race_ = cost_ = 0;
    placeMarkers(false);
    grid_->setTouchEnabled(false);
    after(0, [this] { args_.no_anim ? openAtOnce() : playFlyIn(); });
  }

  // A cell is half the panel high and keeps the face's original proportions. screen_cells_ rounds
  // the columns up, so a partly visible one counts: a panel 1000 wide with cells 180 wide gives 6
  // columns and 12 cells.
  void buildGrid() {
    Node& panel = get("Panel_grid");
    const double height = panel.size().height / ROWS;
    cell_size_ = {height * SimpleCardCell::CELL_ORIGINAL_SIZE.width / SimpleCardCell::CELL_ORIGINAL_SIZE.height,
                  height};
    screen_cells_ = ROWS * static_cast<int>(std::ceil(panel.size().width / cell_size_.width));
    auto& grid = panel.add<TableView>(ScrollDirection::HORIZONTAL, panel.size(),
                                      TableRules{.lanes = ROWS, .cell_size = cell_size_});
    fillParent(grid);
    grid.setSource(*this, {.count = [this] { return static_cast<int>(list_.size()); },
                           .fill = [this](TableViewCell& cell, int index) { fillCell(cell, index); }});
    grid.onCellTouched(*this, [this](TableViewCell& cell, int index) { tableCellTouched(cell, index); });
    grid.onCellRecycled(*this, [](TableViewCell& cell, int) {
      if (auto* face = cell.content<SimpleCardCell>()) face->stopNewCardAnim();
    });
    grid.onScroll(*this, [this](ScrollEvent) { updateArrows(); });
    grid_ = &grid;
  }

  // A cell gets its face on first use and keeps it, so a recycled cell is only given new data.
  SimpleCardCell& faceOf(TableViewCell& cell) {
    if (auto* face = cell.content<SimpleCardCell>()) return *face;
    auto& face = cell.hold<SimpleCardCell>();
    face.doCellSize(cell_size_);
    face.setUpTipsEnabled(true);
    return face;
  }

  // Until finish_ is set, only cells below started_cells_ are filled. This keeps the reload at the
  // start of the fly-in from showing faces that have not set off yet.
  void fillCell(TableViewCell& cell, int index) {
    if (!finish_ && index >= started_cells_) return;
    if (index >= std::ssize(list_)) return;
    SimpleCardCell& face = faceOf(cell);
    face.setPosition(cell.size().center());
    const CardListEntry& entry = list_[static_cast<std::size_t>(index)];
    face.setData(entry);
    retrieveDeckProxy().isNewCard(entry.id) ? face.playNewCardAnim() : face.stopNewCardAnim();
  }

  void buildList() { list_ = retrieveDeckProxy().getCardsFromAll(race_, cost_); }

  void updatePageView(bool hold) {
    buildList();
    hold ? grid_->reloadDataAndHold() : grid_->reloadData();
    updateArrows();
  }

  void openAtOnce() {
    finish_ = true;
    updatePageView(false);
    timeline().gotoFrameAndPause(FLY_IN_FRAME);
    grid_->setTouchEnabled(true);
  }

  // The first screen of faces flies in from the right, one after another; the rest fill once it has landed.
  void playFlyIn() {
    buildList();
    grid_->reloadData();
    updateArrows();
    timeline().gotoFrameAndPause(0);
    const double grid_width = grid_->size().width;
    for (int i = 0; i < std::min<int>(screen_cells_, std::ssize(list_)); ++i) {
      after(i * FLY_IN_STAGGER, [this, i, grid_width] {
        TableViewCell* cell = grid_->cellAtIndex(i);
        if (!cell) return;
        // Has to be raised before fillCell, which would otherwise turn this cell away.
        started_cells_ = std::max(started_cells_, i + 1);
        fillCell(*cell, i);
        auto* face = cell->content<SimpleCardCell>();
        if (!face) return;
        const int column = i / ROWS;
        const Vec2 home = cell->size().center();
        // The position is local to the cell, so the column's offset is taken off to start each
        // face half a cell beyond the grid's right edge. With a grid 1000 wide and cells 200 wide,
        // column 2 starts at 700 locally, which is 1100 in the grid; its home is 100, so the
        // flight of 600 takes 0.24 seconds.
        const double start_x = grid_width - column * cell_size_.width + cell_size_.width / 2;
        face->setPositionX(start_x);
        const double seconds = std::abs(start_x - home.x) / FLY_IN_SPEED;
        face->runAction(action::sequence({action::moveTo(seconds, home).eased(Ease::OUT, 1.5),
                                          action::call(*this, [this, i] { onFaceLanded(i); })}));
      });
    }
    // With no faces nothing would ever land, and the scene would stay locked, so the landing is
    // reported by hand.
    if (list_.empty()) onFaceLanded(0);
  }

  // Only the first face's landing counts; it starts the layout's own animation, whose end unlocks
  // filters, card taps and scrolling. Cells past the first screen were refused by fillCell until
  // then and are filled here.
  void onFaceLanded(int index) {
    if (index != 0) return;
    timeline().play("action", *this, [this] {
      finish_ = true;
      for (TableViewCell* cell : grid_->visibleCells()) {
        if (cell->getIdx() >= screen_cells_) fillCell(*cell, cell->getIdx());
      }
      grid_->setTouchEnabled(true);
    });
  }

  void backClick() {
    if (args_.is_layer) {
      close();
      return;
    }
    // As a full scene it returns to the saved state below it, or opens the home scene when there
    // is none to pop.
    if (!retrieveUIManagerProxy().popUIState()) openView(HOME_SCENE);
  }

  void raceClick(int race) {
    if (!finish_) return;
    soundManager().playEffect("button_click.mp3");
    // Tapping the current tab still clicks audibly, but does not reload the grid and lose the
    // scroll position.
    if (race == race_) return;
    race_ = race;
    placeMarkers(true);
    updatePageView(false);
  }

  void onCostClick(int cost) {
    if (!finish_) return;
    soundManager().playEffect("button_click.mp3");
    if (cost == cost_) return;
    cost_ = cost;
    // The race has not changed, so the race marker is set straight to its place; this also cuts
    // short a glide still running.
    placeMarkers(false);
    updatePageView(false);
  }

  // Redraws both filters' markers from race_ and cost_. The race tab's centre goes through world
  // coordinates because the marker may have another parent; only its height is used.
  void placeMarkers(bool animate) {
    for (int tab = 0; tab < FILTER_TABS; ++tab) {
      get<Image>(fmt::format("Sprite_Cost_{}", tab))
          .setImage(tab == cost_ ? "s_common_power_selected.png" : "s_common_power.png");
    }
    Node& marker = get("Image_selected");
    const Node& tab = get(fmt::format("Panel_race{}", race_));
    const double y = marker.parent()->toLocal(tab.toWorld(tab.size().center())).y;
    // An earlier glide left running would keep pulling the marker towards the previous tab.
    marker.stopAllActions();
    if (!animate) return marker.setPositionY(y);
    marker.runAction(action::moveTo(MARKER_SECONDS, {marker.position().x, y}).eased(Ease::BACK_OUT));
  }

  void tableCellTouched(TableViewCell& cell, int index) {
    if (!finish_ || index >= std::ssize(list_)) return;
    // Copied, because updatePageView replaces list_, and a reference would dangle if one of the
    // calls below led there.
    const CardListEntry entry = list_[static_cast<std::size_t>(index)];
    if (entry.have) {
      soundManager().playEffect("card_click.mp3");
      if (entry.unit && entry.unit->isMagic()) {
        openView(BUILDING_MAGIC_UPGRADE_LAYER, {.id = entry.id});
      } else {
        openView(CARD_INFO_SCENE, {.id = entry.id});
      }
      fireTouched();
      retrieveDeckProxy().removeRemindCard(entry.id);
      if (auto* face = cell.content<SimpleCardCell>()) face->stopNewCardAnim();
    } else if (utils::isHeroIdRange(entry.id)) {
      openView(HERO_DISPLAY_LAYER, {.hero_id = entry.id});
    } else {
      openView(CARD_BOOK_LAYER, {.id = entry.id});
    }
  }

  // The window's shape decides how many faces the grid shows, and so whether it scrolls at all.
  void onSizeChanged() override {
    View::onSizeChanged();
    // The grid does not exist until buildGrid has run, and a size change may come before that.
    if (grid_) after(0, [this] { updateArrows(); });
  }

  void updateArrows() {
    get("Text_empty").setVisible(list_.empty());
    setArrow(0, !grid_->isAtStart());
    setArrow(1, !grid_->isAtEnd());
  }

  void setArrow(std::size_t which, bool on) {
    Node& arrow = get(which == 0 ? "Button_arrow_left" : "Button_arrow_right");
    // Scrolling calls this repeatedly; without the early return the drift would restart at every
    // scroll event.
    if (on == arrow_on_[which]) return;
    arrow_on_[which] = on;
    arrow.stopAllActions();
    // Stopping can catch the arrow in mid-drift, so it goes back to its home first; otherwise each
    // restart would begin from a shifted place.
    arrow.setPosition(arrow_home_[which]);
    arrow.setOpacity(OPAQUE);
    if (on) arrow.runAction(utils::makeArrowAction({ARROW_DRIFT, 0}, ARROW_PERIOD));
  }

  CardSceneArgs args_;
  std::vector<CardListEntry> list_;
  TableView* grid_ = nullptr;
  Size cell_size_;
  int screen_cells_ = 0;
  // Cells below this index may be filled while the fly-in is still running.
  int started_cells_ = 0;
  int race_ = 0;
  int cost_ = 0;
  bool finish_ = false;
  std::array<bool, 2> arrow_on_{};
  // Left arrow first, then right, the order in which onCreate stores them and setArrow indexes
  // them.
  std::vector<Vec2> arrow_home_;
};

}  // namespace

void registerCardScene(ViewRegistry& views) { views.add<CardScene>(CARD_SCENE); }

}  // namespace tarvo::card
