/*
 * Runs the draw page of the red envelopes and the layer that presents what was won. The proxy's
 * notifications drive the page: a draw refreshes the counts, shakes envelopes of the pool, then
 * opens the award layer with the items and the world positions of the chosen envelopes. The layer
 * flies envelopes from those positions to its slots, reveals the items and hands them to the
 * gained-items view. A changed pool is dealt out again, flipped open for a moment and closed.
 * Winners' records scroll beside this on their own, under two flags that decide when new records
 * are taken in.
 */
#include <algorithm>
#include <numeric>

#include "base/weighted_choice.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/item_info_config.h"
#include "engine/action.h"
#include "engine/layout/timeline.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/chest_routes.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "models/bag/routes.h"
#include "models/player/player_proxy.h"
#include "ui/items/item_cell.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/red_envelope/red_envelope_pages.h"

namespace tarvo::red_envelope {
namespace {

constexpr int COLUMNS = 7;
constexpr double POOL_CELL = 80;
constexpr int RARE_QUALITY = 4;
constexpr int ROLL_LIGHT_AND_FLASH = 3;
constexpr double DISPLAY_WAIT = 2;
constexpr double REFRESH_SOUND_DELAY = 0.8;
constexpr int HIGHLIGHTS = 3;
constexpr double WINNER_ROW = 30;
constexpr int WINNERS_SEAM = 4;  // records that scroll without end once there are as many
constexpr double DISPLAY_CELL_SCALE = 80.0 / 95.0;
constexpr std::string_view HIGHLIGHT = "arena/ArenaLayer_tx.csb";
constexpr std::string_view CHEST_GLOW = "herobattle/ChestReadyGlow.csb";
constexpr std::string_view CHEST_ANIM = "chest_anim_";

// The effect of a rare award, instead of the item's own.
void showOnlyRareEffect(ItemCell& cell, const BagItemVO& item) {
  // The data goes in first, so that effects it brings are removed with the rest; after that an
  // item of quality 4 gets the roll light and flash.
  cell.setData(item);
  cell.removeAllEffect();
  if (item.qualityItem() == RARE_QUALITY) cell.playItemEffect(ROLL_LIGHT_AND_FLASH);
}

}  // namespace

// An envelope of the pool: it shows its prize only when it flips.
class DrawRedEnvelopesPoolCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "Effect/UItexiao/xxhongbao/hb_d.csb"};

  // Only keeps the item and marks the picture as out of date. The item cell is made or redrawn
  // when the envelope flips, so a pool that is never opened costs no item cells.
  void setData(const BagItemVO& item) {
    data_ = item;
    stale_ = true;
  }

  void updateCell() {
    // Returns early without data or when the picture is current, so a flip back does not redraw
    // what the flip has just drawn.
    if (!data_ || !stale_) return;
    if (!item_cell_) item_cell_ = &get("Node_item").add<ItemAnimationCell>();
    showOnlyRareEffect(*item_cell_, *data_);
    stale_ = false;
  }

  void playShakeAnim(std::function<void()> then) { playOnce("shake", std::move(then)); }
  void playFlipAnim(std::function<void()> then) {
    updateCell();
    playOnce("flip", std::move(then));
  }
  void playReserveFlipAnim(std::function<void()> then) {
    updateCell();
    playOnce("reserveflip", std::move(then));
  }
  // Flips open, holds the prize for the given seconds, then flips back and calls the callback. The
  // waiting task is kept in wait_ so that pauseTimeline can cancel it.
  void playDisplayItemAnim(double wait, std::function<void()> then = {}) {
    playFlipAnim([this, wait, then = std::move(then)] {
      wait_ = after(wait, [this, then] {
        // The task has run, so its id is dropped before the next animation; pauseTimeline would
        // otherwise try to cancel a finished task.
        wait_.reset();
        playReserveFlipAnim(then);
      });
    });
  }
  void playDarken() { playOnce("dark", {}); }
  // Back to the closed envelope.
  void pauseTimeline() {
    // Without this, a wait from an earlier display would flip the envelope again after it had been
    // closed and perhaps given another item.
    if (wait_) cancel(*wait_);
    wait_.reset();
    timeline().gotoStart("flip");
    timeline().pause();
  }

 private:
  void playOnce(std::string_view animation, std::function<void()> then) {
    timeline().play(animation, *this, [then = std::move(then)] {
      // Calling an empty std::function throws, and several animations are played without a
      // callback.
      if (then) then();
    });
  }

  std::optional<BagItemVO> data_;
  bool stale_ = false;
  ItemAnimationCell* item_cell_ = nullptr;
  std::optional<TaskId> wait_;
};

class DisplayAwardCell final : public ViewBase {
 public:
  // Relies on the cell made in onCreate, so the view must be created before it gets data.
  void setData(const BagItemVO& item) { showOnlyRareEffect(*cell_, item); }

 private:
  void onCreate() override {
    cell_ = &add<ItemAnimationCell>();
    cell_->setScale(DISPLAY_CELL_SCALE);
  }
  ItemAnimationCell* cell_ = nullptr;
};

namespace {

// "<#RRGGBB>name<!>" in the colour of the item's quality.
std::string colouredItemName(int item_id) {
  // An item that the table lacks is given quality 1 and an empty name.
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
  const Color color = itemNameColor(item ? item->item_quality : 1);
  // Each channel is written as two hex digits, so 255, 128, 0 becomes FF8000; without the padding
  // the 0 would take one digit and the colour would be too short.
  return fmt::format("<#{:02X}{:02X}{:02X}>{}<!>", color.r, color.g, color.b,
                     literalMarkup(item ? item->item_name : ""));
}

}  // namespace

void DismantlingRedEnvelopesLayer::onCreate() {
  // After a draw the counts are refreshed before the animation starts. The refresh leaves the pool
  // as it is, so the envelopes that shake are those the player saw.
  mediator()
      .on(NOTI_ACTIVITY_RED_ENVELOPES_DRAW,
          [this](const ItemList& items) {
            updateLayer(false);
            onDrawAwards(items);
          })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_GET_DRAW_AWARD, [this] { updateDismantlingInfo(); })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_DRAW_AWARDS_CHANGE, [this] { onAwardsChange(); })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_DRAW, [this] { onDisplayWinnerChg(); })
      .on(NOTI_BAG_ITEM_CHANGE, [this] { updateSpringKeyCount(); });
  onTap("Button_draw_once", [this] { draw(1); });
  onTap("Button_draw_tem", [this] { draw(10); });
  onTap("Button_reset", [this] { reset(); });
  for (int chest = 1; chest <= RedEnvelopesProxy::CHESTS; ++chest) {
    // The chest number is captured by value, since the loop variable is gone by the time of the
    // tap.
    onTap(fmt::format("Button_chest_{}", chest), [this, chest] { checkChestAndGetIfCan(chest); });
  }
}

void DismantlingRedEnvelopesLayer::onEnter() {
  RedEnvelopesPage::onEnter();
  startRefreshCountDown();
}

void DismantlingRedEnvelopesLayer::startRefreshCountDown() {
  // The end of the countdown requests the pool's refresh with true, while the player's own paid
  // reset passes false.
  utils::setTextCountDown(get<Text>("Text_reset_remain_time"), retrieveRedEnvelopesProxy().timeDrawAwardsReset(),
                          {.format = tr("ACTIVITY_RED_EVELOPES_AWARDS_REFRESH_TIME_DES"),
                           .on_end = [] { retrieveRedEnvelopesProxy().reqRefreshDrawAwards(true); }});
}

void DismantlingRedEnvelopesLayer::updateLayer(bool) {
  // The pool and the rare awards are set up on the first update only. Later updates, such as the
  // one after a draw, would otherwise put the envelopes in a new order and stop their animations.
  if (!init_awards_view_) {
    updateAwards();
    updateDisplayAwards();
  }
  updateDismantlingInfo();
  startDisplayWinners();
  get<Text>("Text_reset_consum").setText(std::to_string(retrieveRedEnvelopesProxy().priceResetDrawAwards()));
}

// 7 columns of envelopes, as many as the pool has up to 21, in a new order.
void DismantlingRedEnvelopesLayer::updateAwards() {
  // Set here rather than in updateLayer, so that a pool change arriving first also counts as the
  // initial setup.
  init_awards_view_ = true;
  ItemList items = retrieveRedEnvelopesProxy().listDrawAwards();
  // The minimum keeps resize from growing the list: a pool of 15 stays 15, and one of 30 is cut to
  // POOL_SIZE.
  items.resize(std::min<std::size_t>(items.size(), RedEnvelopesProxy::POOL_SIZE));
  Node& panel = get("Panel_awards");
  // Cells are kept between pools, and just the difference is removed from the end or added. An
  // envelope leaves the panel before its pointer is dropped.
  while (pool_cells_.size() > items.size()) {
    pool_cells_.back()->removeFromParent();
    pool_cells_.pop_back();
  }
  while (pool_cells_.size() < items.size()) {
    const int place = static_cast<int>(pool_cells_.size());
    auto& cell = panel.add<DrawRedEnvelopesPoolCell>();
    cell.setName(fmt::format("pool_cell_{}", place + 1));
    cell.setAnchor({0.5, 0.5});
    // Counts from the top left, by the centres of the cells. Place 9 is column 2, row 1, so x is
    // 2.5 * 80 = 200 and y is the panel's height less 1.5 * 80 = 120. The row relies on integer
    // division.
    cell.setPosition({(place % COLUMNS + 0.5) * POOL_CELL, panel.size().height - (place / COLUMNS + 0.5) * POOL_CELL});
    pool_cells_.push_back(std::static_pointer_cast<DrawRedEnvelopesPoolCell>(cell.shared_from_this()));
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    pool_cells_[i]->setData(items[i]);
    // Kept cells may still be shaking, dark or open from the last round, so each is closed along
    // with getting its new item.
    pool_cells_[i]->pauseTimeline();
  }
}

// Gives plain pointers that own nothing. They hold while pool_cells_ keeps the cells, so they must
// not be stored past a call to updateAwards, which may drop some.
std::vector<DrawRedEnvelopesPoolCell*> DismantlingRedEnvelopesLayer::poolCells() const {
  std::vector<DrawRedEnvelopesPoolCell*> cells;
  for (const auto& cell : pool_cells_) cells.push_back(cell.get());
  return cells;
}

void DismantlingRedEnvelopesLayer::updateDisplayAwards() {
  Node& panel = get("Panel_display_awards");
  // The list is made once and then only reloaded. Three awards fill the panel's width, and the
  // player cannot scroll it.
  if (!display_awards_) {
    display_awards_ = &utils::createComScrollListView<DisplayAwardCell, BagItemVO>(
        panel, ScrollDirection::HORIZONTAL, {.cell_size = {panel.size().width / 3, POOL_CELL}});
    display_awards_->setTouchEnabled(false);
    display_awards_->setCellName("rare_award");
  }
  display_awards_->reload(retrieveRedEnvelopesProxy().listDisplayDrawAwards());
}

// Splits the draws over the stretches between one unlock count and the next, which expects the
// counts in rising order. With 15 draws and unlocks at 10, 30 and 50, the first chest takes 10 and
// is full, the second has 5 of 20, so 25 percent, and the third keeps the default progress.
std::vector<ChestProgress> chestProgress(int draws, const std::vector<int>& unlocks) {
  std::vector<ChestProgress> progress;
  int rest = draws;
  int previous = 0;
  for (const int unlock : unlocks) {
    const int stretch = unlock - previous;
    ChestProgress chest;
    if (rest > 0) {
      // A stretch of zero or less counts as full, which also avoids dividing by zero. The cap
      // keeps a stretch that was passed long ago at 100.
      chest.percent = stretch > 0 ? std::min(static_cast<double>(rest) / stretch, 1.0) * 100 : 100;
      chest.reached = stretch <= rest;
      // An unfinished stretch takes more than is left and makes the rest negative, so the chests
      // after it are skipped.
      rest -= stretch;
    }
    previous = unlock;
    progress.push_back(chest);
  }
  return progress;
}

void DismantlingRedEnvelopesLayer::updateDismantlingInfo() {
  const RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
  const int draws = envelopes.timesDrawRedEnvelopes();
  std::vector<int> unlocks;
  for (int i = 1; i <= RedEnvelopesProxy::CHESTS; ++i) {
    const ActivityRedEnvelopesChestDataVO* chest = envelopes.dataChestByID(i);
    // A chest without data enters with an unlock count of 0, which keeps the list's indices in
    // step with the chest numbers.
    unlocks.push_back(chest ? chest->timesUnlock() : 0);
  }
  const std::vector<ChestProgress> progress = chestProgress(draws, unlocks);
  for (int i = 1; i <= RedEnvelopesProxy::CHESTS; ++i) {
    const ChestProgress& stretch = progress[static_cast<std::size_t>(i - 1)];
    const ActivityRedEnvelopesChestDataVO* chest = envelopes.dataChestByID(i);
    get<LoadingBar>(fmt::format("LoadingBar_unlock_{}", i)).setPercent(stretch.percent);
    get<Text>(fmt::format("Text_chest_des_{}", i))
        .setText(tr("ACTIVITY_RED_EVELOPES_UNLOCK_AWARD_DES", unlocks[static_cast<std::size_t>(i - 1)]));
    const bool got = chest && chest->isGot();
    get(fmt::format("Sprite_got_{}", i)).setVisible(got);
    // A claimed chest no longer takes touches; one still locked does, since a tap on it opens the
    // preview.
    get<Button>(fmt::format("Button_chest_{}", i)).setTouchEnabled(!got);
    const std::string glow = fmt::format("{}{}", CHEST_ANIM, i);
    // The glow marks a chest that is reached and unclaimed. It is looked up by name first, because
    // this method runs after each draw and claim and would otherwise start a running glow over
    // again.
    if (stretch.reached && !got) {
      if (!getElementNode(glow)) {
        playElementAnim(glow,
                        {.res_path = CHEST_GLOW, .parent_node = fmt::format("Node_chest_effect{}", i), .zorder = -1});
      }
    } else {
      stopElementAnim(glow);
    }
  }
  get<Text>("Text_draw_des").setMarkup(tr("ACTIVITY_RED_EVELOPES_DRAW_DES", envelopes.timesDrawSpecialRedEnvelopes()));
  get<Text>("Text_dismantling").setText(std::to_string(draws));
  updateSpringKeyCount();
}

void DismantlingRedEnvelopesLayer::updateSpringKeyCount() {
  const int keys = retrievePlayerProxy().numberByItemID(ITEM_ID_SPRING_KEY);
  get<Text>("Text_Spring_key").setText(fmt::format("x{}", keys));
}

// Four records or more scroll up without end: copies of the first four follow the last, and the scroll jumps back
// to where the same rows showed.
void DismantlingRedEnvelopesLayer::startDisplayWinners() {
  // While the records scroll, a call here changes nothing; the running scroll takes new ones in
  // when it reaches its end.
  if (is_displaying_) return;
  Node& panel = get("Panel_display_winner");
  if (!winners_view_) {
    winners_view_ = &panel.add<TableView>(ScrollDirection::VERTICAL, panel.size(),
                                          TableRules{.cell_size = {panel.size().width, WINNER_ROW}});
    winners_view_->setName("Table_winners");
    winners_view_->setTouchEnabled(false);
    // The table asks winners_ for its count and rows whenever it fills them, so the list must be
    // replaced before reloadData.
    winners_view_->setSource(
        *this, {.count = [this] { return static_cast<int>(winners_.size()); },
                .fill =
                    [this](TableViewCell& row, int index) {
                      const DrawRecord& record = winners_[static_cast<std::size_t>(index)];
                      Text& line = row.hold<Text>();
                      line.setFontSize(18);
                      // A record with an amount below 1 is announced as 1.
                      line.setMarkup(tr("ACTIVITY_RED_EVELOPES_DISPLAY_WINNER_DES", literalMarkup(record.name),
                                        colouredItemName(record.item_id), std::max(record.item_num, 1)));
                    }});
  }
  // Cleared before the records are read, so a change that arrives afterwards is noticed.
  display_dirty_ = false;
  winners_ = retrieveRedEnvelopesProxy().listDrawRecords();
  // Fewer than four records stand still, and any earlier scroll is stopped. The displaying flag
  // stays false, so the next broadcast redraws them at once.
  if (std::ssize(winners_) < WINNERS_SEAM) {
    winners_view_->unscheduleUpdate();
    winners_view_->reloadData();
    return;
  }
  winners_.insert(winners_.end(), winners_.begin(), winners_.begin() + WINNERS_SEAM);
  winners_view_->reloadData();
  is_displaying_ = true;
  winners_view_->scheduleStepUpdate([this, &panel] {
    const Vec2 offset = winners_view_->contentOffset();
    // Each step moves the content by 1 towards offset 0, the end of the list, and never beyond it.
    winners_view_->setContentOffset({offset.x, std::min(offset.y + 1, 0.0)});
    if (offset.y + 1 < 0) return;
    // New records wait for the end of a pass, so the rows do not change in mid-scroll. The
    // displaying flag must be cleared before the call, which would otherwise return at once.
    if (display_dirty_) {
      winners_view_->unscheduleUpdate();
      is_displaying_ = false;
      startDisplayWinners();
      return;
    }
    // With six records there are ten rows, 300 high. In a panel 90 high the least offset is -210,
    // and the jump goes to -210 + 120 - 90 = -180, one row below the top. At offset 0 the view
    // began seven rows below it, so the jump spans exactly six rows, one full round.
    winners_view_->setContentOffset(
        {offset.x, winners_view_->minContentOffset().y + WINNERS_SEAM * WINNER_ROW - panel.size().height});
  });
}

void DismantlingRedEnvelopesLayer::onDisplayWinnerChg() {
  // The flag serves a scroll that is running, and the call below serves one that is not; whichever
  // case holds, the other has no effect.
  display_dirty_ = true;
  startDisplayWinners();
}

void DismantlingRedEnvelopesLayer::draw(int count) {
  RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
  // The draw is requested when the check finds enough of the consumed item for the whole count;
  // otherwise a message says that keys are lacking.
  if (retrieveItemManagerProxy().checkItemInfoAndTryFetchIfNeed(envelopes.getComsumeItemIDOnDraw(), count, true)) {
    envelopes.reqDrawRedEnvelopes(count);
  } else {
    floatMsg(tr("ACTIVITY_RED_EVELOPES_NO_ENOUGH_KEY_DES"));
  }
}

void DismantlingRedEnvelopesLayer::reset() {
  openView(CONFIRM_BOX, {.msg = tr("ACTIVITY_RED_EVELOPES_RESET_DRAW_AWARDS_DES",
                                   retrieveRedEnvelopesProxy().priceResetDrawAwards()),
                         .is_rich = true,
                         .confirm_handle = {*this,
                                            [] {
                                              RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
                                              // Checked when the player confirms, not when the box
                                              // opens, so the state at that moment decides.
                                              if (envelopes.checkCanReset(true)) envelopes.reqRefreshDrawAwards(false);
                                            }},
                         .auto_close = true,
                         .panel_close = true});
}

void DismantlingRedEnvelopesLayer::checkChestAndGetIfCan(int chest_id) {
  RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
  // A chest that can be claimed is claimed without a preview. Any other shows its contents, or
  // nothing happens when its data is absent.
  if (envelopes.isCanGetChestByID(chest_id)) return envelopes.reqGetDrawTimesAward(chest_id);
  const ActivityRedEnvelopesChestDataVO* chest = envelopes.dataChestByID(chest_id);
  if (!chest) return;
  openView(CHEST_PREVIEW_LAYER, {.title = tr("ACTIVITY_RED_EVELOPES_CHEST_AWARD_TITLE", chest->timesUnlock()),
                                 .items = chest->getDropItems()});
}

// The won items start from as many places of the pool, each set of places as likely as another, lowest first.
void DismantlingRedEnvelopesLayer::onDrawAwards(const ItemList& items) {
  // The code below reads the first chosen place, which needs at least one envelope and one item.
  if (pool_cells_.empty() || items.empty()) return;
  std::vector<int> places(pool_cells_.size());
  std::iota(places.begin(), places.end(), 0);
  // The equal weight of 1 gives each place the same chance.
  std::vector<int> chosen = utils::chanceRandom(
      places, [](int) { return 1; }, items.size());
  // The binary search below needs the order, and the front is then the lowest place, whose shake
  // carries the callback.
  std::ranges::sort(chosen);
  std::vector<Vec2> positions;
  for (int place = 0; place < std::ssize(pool_cells_); ++place) {
    DrawRedEnvelopesPoolCell& cell = *pool_cells_[static_cast<std::size_t>(place)];
    cell.pauseTimeline();
    if (!std::ranges::binary_search(chosen, place)) {
      cell.playDarken();
      continue;
    }
    // Taken in world coordinates, because the award layer converts them into its own space.
    positions.push_back(cell.toWorld({POOL_CELL / 2, POOL_CELL / 2}));
    // The first chosen envelope is left out here: its shake is started below, with the callback
    // that opens the award layer. The others shake without one, so the layer opens once.
    if (place != chosen.front()) cell.playShakeAnim({});
  }
  // The mask stays up from here until the first envelope's shake ends. The page may also run
  // without a parent layer.
  if (parent_layer_) parent_layer_->showMask();
  DrawRedEnvelopesPoolCell& first = *pool_cells_[static_cast<std::size_t>(chosen.front())];
  // Items and positions are captured by value, since the callback runs after this method has
  // returned.
  first.playShakeAnim([this, items, positions] {
    if (parent_layer_) parent_layer_->hideMask();
    // Darkened and shaken envelopes go back to closed before the award layer opens, ready for the
    // next draw.
    for (DrawRedEnvelopesPoolCell* cell : poolCells()) cell->pauseTimeline();
    openView(DRAW_RED_ENVELOPES_AWARD_LAYER, {.items = items, .pos_list = positions});
  });
}

void DismantlingRedEnvelopesLayer::onAwardsChange() {
  updateAwards();
  // Each envelope shows its new prize for two seconds and closes again. This follows updateAwards,
  // which sets the items and cancels earlier waits.
  for (DrawRedEnvelopesPoolCell* cell : poolCells()) cell->playDisplayItemAnim(DISPLAY_WAIT);
  after(REFRESH_SOUND_DELAY, [this] {
    soundManager().playEffect("building_finish.mp3");
    playDisplayAwardsAnim();
  });
  // The next refresh is a day off: the count would otherwise hold its zeros until the page entered again.
  startRefreshCountDown();
}

// A light sweeps over the first rare awards, and they are shown anew as it peaks.
void DismantlingRedEnvelopesLayer::playDisplayAwardsAnim() {
  Node& panel = get("Panel_display_awards");
  bool first = true;
  // Before the list of rare awards exists there is no table, and the loop does not run.
  const TableView* table = display_awards_ ? &display_awards_->getTableView() : nullptr;
  for (int i = 0; table && i < std::min<int>(HIGHLIGHTS, table->count()); ++i) {
    const Rect box = table->cellBox(i);
    TimelineNode& light = TimelineNode::create(panel, {box.x + box.width / 2, box.y + box.height / 2}, HIGHLIGHT);
    light.setScale(0.35, 0.22);
    // One light alone carries the handler, so the list is reloaded once however many lights play.
    if (first) light.onFrameEvent("light", *this, [this](TimelineNode&) { updateDisplayAwards(); });
    light.playAndRemove();
    first = false;
  }
  // With no award to light up, no event will come, so the list is updated directly.
  if (first) updateDisplayAwards();
}

// ---- What a draw or a grab won

namespace {

constexpr double FLIGHT_SPEED = 1000;
constexpr double FLIGHT_STAGGER = 0.05;
constexpr double LANDED_SCALE = 2;
constexpr Vec2 LANDING{0, 114};
constexpr int SLOTS = 10;
constexpr double SINGLE_SCALE = 1.5;

class DrawRedEnvelopesEffect1Cell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "Effect/UItexiao/xxhongbao/hb_10.csb"};

  void setData(const BagItemVO& item) {
    if (!cell_) cell_ = &get("Node_item").add<ItemAnimationCell>();
    cell_->setData(item);
  }
  void playShowEffect(std::function<void()> then) {
    timeline().onEvent("show", *this, [] { soundManager().playEffect("drow_card.mp3"); });
    timeline().play("action", *this, std::move(then));
  }

 private:
  void onCreate() override {
    setAnchor({0.5, 0.5});
    setScale(SINGLE_SCALE);
  }
  ItemAnimationCell* cell_ = nullptr;
};

// Uses the same effect as the single prize but is held on its first frame from creation, so that
// the layer's timeline can start the slots one by one. It reports no end; the layer's own
// animation does.
class DrawRedEnvelopesEffect10Cell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "Effect/UItexiao/xxhongbao/hb_10.csb"};

  void setData(const BagItemVO& item) {
    if (!cell_) cell_ = &get("Node_item").add<ItemAnimationCell>();
    cell_->setData(item);
  }
  void playShowEffect() { timeline().play("action"); }

 private:
  void onCreate() override {
    setAnchor({0.5, 0.5});
    timeline().onEvent("show", *this, [] { soundManager().playEffect("drow_card.mp3"); });
    timeline().gotoStart("action");
    timeline().pause();
  }
  ItemAnimationCell* cell_ = nullptr;
};

// One prize large in the middle, or up to ten that open one after another; then the gained-items view lists them.
// Touches on it are taken and ignored until then.
class DrawRedEnvelopesAwardLayer final : public View<DrawRedEnvelopesAwardArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/DrawRedEnvelopesAwardLayer.csb",
                                     .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [] {});
  }

  void startView(const DrawRedEnvelopesAwardArgs& args) override {
    // Without items the layer is neither filled nor shown.
    if (!args.items) return;
    items_ = *args.items;
    pos_list_ = args.pos_list;
    finished_ = false;
    // An empty list also takes the ten-slot path, where nothing is shown and the reveal starts at
    // once.
    const bool one = items_.size() == 1;
    get("Panel_awards_10").setVisible(!one);
    get("Panel_awards_1").setVisible(one);
    one ? playAwards1Anim() : playAwards10Anim();
    showWithLayer();
  }

  // An item beyond the given positions starts from the origin, so a short list is never read past
  // its end.
  Vec2 startOf(std::size_t i) const { return i < pos_list_.size() ? pos_list_[i] : Vec2{}; }

  void playCellFlyAnim(Vec2 start, Vec2 end, double wait, std::function<void()> landed) {
    Node& layer = get("UI_Layer");
    const Vec2 from = layer.toLocal(start);
    const Vec2 to = layer.toLocal(end);
    // The speed is constant, so a longer way takes more time: 500 units take half a second.
    const double seconds = std::hypot(to.x - from.x, to.y - from.y) / FLIGHT_SPEED;
    auto& envelope = layer.add<Sprite>("art_res/activity/s_activity_re_11.png");
    envelope.setPosition(from);
    std::vector<Action> steps;
    if (wait > 0) steps.push_back(action::delay(wait));
    steps.push_back(action::parallel({action::moveTo(seconds, to), action::scaleTo(seconds, LANDED_SCALE)}));
    // The landing callback comes before the removal, so the slot appears before the flying
    // envelope goes.
    steps.push_back(action::call(*this, std::move(landed)));
    steps.push_back(action::removeSelf());
    envelope.runAction(action::sequence(std::move(steps)));
  }

  void playAwards1Anim() {
    Node& holder = get("Node_item_0");
    auto& cell = holder.add<DrawRedEnvelopesEffect1Cell>();
    cell.setData(items_.front());
    const auto show = [this, &cell] {
      cell.setVisible(true);
      cell.playShowEffect([this] { onAnimFinish(); });
    };
    // Without a starting position there is no flight, and the prize opens at once.
    if (pos_list_.empty()) return show();
    // Hidden while the envelope flies; the landing callback makes it visible.
    cell.setVisible(false);
    playCellFlyAnim(startOf(0), holder.toWorld(LANDING), 0, show);
  }

  void playAwards10Anim() {
    // Slots are given to the first ten items. Further ones still appear in the gained-items view,
    // which gets the whole list.
    const std::size_t shown = std::min<std::size_t>(items_.size(), SLOTS);
    // Only the slots in use, each row in the middle.
    for (std::size_t slot = 1; slot <= SLOTS; ++slot) get(fmt::format("Panel_slot_{}", slot)).setVisible(slot <= shown);
    get("Panel_row_2").setVisible(shown > SLOTS / 2);
    for (std::size_t i = 0; i < shown; ++i) {
      Node& holder = get(fmt::format("Node_item_{}", i + 1));
      auto& cell = holder.add<DrawRedEnvelopesEffect10Cell>();
      cell.setData(items_[i]);
      cells_.push_back(&cell);
      if (pos_list_.empty()) continue;
      cell.setVisible(false);
      const bool last = i + 1 == shown;
      // Flights start 0.05 seconds apart, so the tenth leaves after 0.45. The one launched last
      // starts the reveal when it lands.
      playCellFlyAnim(startOf(i), holder.toWorld(LANDING), static_cast<double>(i) * FLIGHT_STAGGER,
                      [this, &cell, last] {
                        cell.setVisible(true);
                        if (last) reveal();
                      });
    }
    // No flight means no landing callback, so the reveal is started here.
    if (pos_list_.empty() || shown == 0) reveal();
  }

  // The layout's events "show1" to "show10" open the slots in turn.
  void reveal() {
    Timeline& action = timeline();
    action.onAnyEvent(*this, [this](const std::string& event) {
      if (!event.starts_with("show")) return;
      // Reads the number after the four letters: "show3" opens cells_[2]. A name without a number
      // gives 0, and that, like a number beyond the cells in use, is ignored.
      const int slot = std::atoi(event.c_str() + 4);
      if (slot >= 1 && slot <= std::ssize(cells_)) cells_[static_cast<std::size_t>(slot - 1)]->playShowEffect();
    });
    // The layer's own action marks the end, not the effects of the single slots.
    action.play("action", *this, [this] { onAnimFinish(); });
  }

  void onAnimFinish() {
    finished_ = true;
    // Put off by a zero delay, so the layer is not closed from inside its own timeline's callback.
    // The gained items are shown before the close.
    after(0, [this] {
      utils::showGainItemsLayer(items_);
      close();
    });
  }

  ItemList items_;
  std::vector<Vec2> pos_list_;
  std::vector<DrawRedEnvelopesEffect10Cell*> cells_;
  bool finished_ = false;
};

}  // namespace

void registerAwardLayer(ViewRegistry& views) {
  // The sample has three items and no positions, so it opens the ten-slot panel and reveals
  // without flights.
  views.add<DrawRedEnvelopesAwardLayer>(DRAW_RED_ENVELOPES_AWARD_LAYER, [] {
    return DrawRedEnvelopesAwardArgs{.items = ItemList{BagItemVO(1, 26), BagItemVO(174, 2), BagItemVO(2, 20000)}};
  });
}

}  // namespace tarvo::red_envelope
