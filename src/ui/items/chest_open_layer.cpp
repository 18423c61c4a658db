/*
 * Runs the opening of a chest step by step, and shows the preview of one. startView fills the grid
 * with hidden cells; each item then goes through playNext, reveal and endItem, where the layer's
 * timeline triggers the reveal and the cell's own animation reports its end. endItem leads to a
 * countdown that calls playNext again, until finish shows all cells and the next tap closes the
 * layer. Taps can skip or hurry an item, so the callbacks share playing_, is_finish_ and has_num_
 * to know where the opening stands. The stock functions give each cell the numbers that it counts
 * through.
 */
#include "ui/items/chest_open_layer.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/param_base_config.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/player/player_proxy.h"
#include "ui/items/item_lists.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

constexpr double SCROLL_SECONDS = 0.3;
constexpr int ROWS_IN_VIEW = 2;
constexpr int MOST_REVEALED_COPIES = 30;
constexpr double TIPS_FADE_OUT = 2;
constexpr double TIPS_FADE_IN = 0.5;
constexpr int UNLIMITED_CEILING = 10000;

std::string chestPicture(int chest_type, int frame) {
  // The frame number is padded to three digits: frame 2 of a gold chest is "#bx_gold_002.png". An
  // unknown type gives an empty name, and startView then leaves the layout's own pictures in
  // place.
  const std::string_view pattern = [chest_type]() -> std::string_view {
    switch (chest_type) {
      case CHEST_TYPE_BRONZE:
        return "#bx_bronze_{:03}.png";
      case CHEST_TYPE_SILVER:
        return "#bx_silver0_{:03}.png";
      case CHEST_TYPE_GOLD:
        return "#bx_gold_{:03}.png";
      case CHEST_TYPE_GEM:
        return "#bx_gem_{:03}.png";
      case CHEST_TYPE_TRIAL_SILVER:
        return "#bx_silver_{:03}.png";
      default:
        return {};
    }
  }();
  return pattern.empty() ? std::string() : fmt::format(fmt::runtime(pattern), frame);
}

bool isCard(const ItemInfoRow& row) {
  return row.item_type == ITEM_TYPE_CARDS || row.item_type == ITEM_TYPE_BINDING_CARDS;
}
bool isPiece(const ItemInfoRow& row) {
  // For pieces, value1 is the id of the card that they build. Without one they are counted like
  // any other resource.
  return (row.item_type == ITEM_TYPE_PIECE || row.item_type == ITEM_TYPE_BINDING_PIECE) && row.value1 > 0;
}

std::optional<ItemStock> pieceStock(int card_id) {
  const DeckProxy& deck = retrieveDeckProxy();
  if (const CardPtr card = deck.dataCardUnitByID(card_id)) {
    const int held = deck.cardRes(card_id);
    // A card at its highest star has nothing left to fill, so the target stays 0 and only the
    // number held is shown.
    if (card->star >= configReader().param(Param::CARD_STAR_MAX)) return ItemStock{.after = held};
    const int need = deck.heroStarUpNeedRes(*card, card->star);
    return ItemStock{.target = need, .after = held, .can_upgrade = need <= held};
  }
  const CardUpgradeRow* upgrade = configReader().read(CARD_UPGRADE_CONFIG, card_id);
  if (!upgrade) {
    logError("not found card upgrade config:{}", card_id);
    return std::nullopt;
  }
  int held = 0;
  // For a card not yet owned, all its kinds of piece count together: with 4 of one and 3 of
  // another, and piece_num 10, the stock is 7 of 10. Entries of 0 or less are empty places in the
  // list.
  for (const int piece : upgrade->piece_resource) held += piece > 0 ? utils::getItemCountFromBag(piece) : 0;
  return ItemStock{.target = upgrade->piece_num, .after = held, .can_upgrade = upgrade->piece_num <= held};
}

ItemStock resourceStock(const BagItemVO& item) {
  const std::optional<int> capacity = retrieveBuildingProxy().storageCapacityByItemID(item.item_id);
  // A storehouse's capacity comes first; the item's stack ceiling is used only when there is no
  // capacity above 0.
  return {.target = capacity.value_or(0) > 0 ? *capacity : barCeiling(item),
          .after = retrievePlayerProxy().numberByItemID(item.item_id)};
}

// Thousands without decimals while it counts, as the cells have little room.
std::string progressText(double value, int target, bool whole) {
  const std::string shown = utils::numberConversion(value, whole);
  return target > 0 ? fmt::format("{}/{}", shown, utils::numberConversion(target, whole)) : shown;
}

}  // namespace

int barCeiling(const BagItemVO& item) {
  const int ceiling = item.config ? item.config->stacking_ceiling : 0;
  // A ceiling of 9999 is kept, while 10000 turns into 0 and so hides the bar. An item without a
  // row is treated the same way.
  return ceiling > 0 && ceiling < UNLIMITED_CEILING ? ceiling : 0;
}

std::optional<ItemStock> stockAfterGain(const BagItemVO& item) {
  // A card fills no stock: a new one is presented, an owned one goes to the display of gained items.
  if (item.config && isCard(*item.config)) return std::nullopt;
  std::optional<ItemStock> stock =
      item.config && isPiece(*item.config) ? pieceStock(item.config->value1) : resourceStock(item);
  // The gain is already in the stock, so the start is found by going back: 12 held after a gain of
  // 5 starts at 7. It stops at 0 when less is held than was gained.
  if (stock) stock->before = std::max(0, stock->after - item.count);
  return stock;
}

// ChestOpenItemCell

void ChestOpenItemCell::onCreate() {
  setAnchor({0.5, 0.5});
  timeline().gotoStart("action");
}

void ChestOpenItemCell::setData(const BagItemVO& item) {
  // Cells are reused for other items, so callbacks of the former item's animation are dropped
  // before anything is filled in. Otherwise they could count up or end on behalf of the new one.
  playing_.dropCallbacks();
  timeline().gotoStart("action");
  ItemAnimationCell& icon = utils::setItemCell(*node_item_, item);
  icon.setCountVisiable(false);
  name_->setText(item.config ? item.config->item_name : "");
  num_->setText(fmt::format("x{}", item.count));
  stock_ = stockAfterGain(item);
  const bool upgrade = stock_ && stock_->can_upgrade;
  arrow_->setVisible(upgrade);
  up_->setVisible(upgrade);
  const bool card = item.config && isCard(*item.config);
  progress_->setVisible(!card);
  // A card has no stock, so the return below would leave the bar as the cell's former item had it.
  if (card) bar_->setVisible(false);
  if (!stock_) return;
  bar_->setVisible(stock_->target > 0);
  showProgress(stock_->before);
  progress_->setText(progressText(stock_->before, stock_->target, false));
}

void ChestOpenItemCell::showProgress(double value) {
  if (stock_ && stock_->target > 0) bar_->setProgress(value, stock_->target);
}

void ChestOpenItemCell::playCellAnimation(Callback<> on_end) {
  playing_.dropCallbacks();
  // Counting starts at the animation's "show" event, not at once. Both this event and the end are
  // tied to playing_, so setData and forceToEnd can cancel them together.
  timeline().onEvent("show", playing_, [this] {
    if (!stock_) return;
    const ItemStock stock = *stock_;
    utils::makeUpdateScrollText(
        *progress_, {.from = static_cast<double>(stock.before),
                     .to = static_cast<double>(stock.after),
                     .format = [target = stock.target](double value) { return progressText(value, target, true); },
                     .on_step = [this](double value) { showProgress(value); }});
  });
  timeline().play("action", playing_, [on_end = std::move(on_end)] { on_end(); });
}

void ChestOpenItemCell::forceToEnd() {
  // Dropping the callbacks first means that on_end is not called, so the caller must go on by
  // itself, as skipItem does. The running count is stopped next, so that no later step overwrites
  // the final number.
  playing_.dropCallbacks();
  progress_->unscheduleUpdate();
  timeline().gotoEnd("action");
  if (!stock_) return;
  progress_->setText(progressText(stock_->after, stock_->target, false));
  stock_->target > 0 ? showProgress(stock_->after) : bar_->setPercent(0);
}

// ChestOpenLayer

void ChestOpenLayer::onCreate() {
  auto& panel = get("Panel_tab");
  auto& grid = ComScrollListView<ChestOpenItemCell, BagItemVO>::on(panel);
  TableRules rules = grid.getTableView().rules();
  rules.lanes = VIEW_COLUMN_NUM;
  // Two columns and two rows fill the panel, so four items are in view at once. scrollToItem
  // relies on this.
  rules.cell_size = {panel.width() / VIEW_COLUMN_NUM, panel.height() / ROWS_IN_VIEW};
  grid.getTableView().setRules(rules);
  // Scrolling by hand is off while the layer scrolls to each new item by itself. finish turns it
  // on again.
  grid.setTouchEnabled(false);
  grid.setCellName(CELL_NAME);
  // A cell comes into view hidden while the opening runs, and shows when its item is revealed.
  grid.onUpdate(*this, [this](ChestOpenItemCell& cell, const BagItemVO&, int index) {
    cell.setVisible(is_finish_ || index + 1 < cur_index_ || (index + 1 == cur_index_ && !playing_));
  });
  grid_ = &grid;
  onTap("UI_Layer", [this] { onTouched(); }, {.ban_fire_touch = true});
  timeline().onAnyEvent(*this, [this](const std::string& event) {
    // The events of the opening animations are told apart by their name alone: one that contains
    // "show" reveals the current item.
    if (event.find("show") != std::string::npos) reveal();
  });
}

void ChestOpenLayer::startView(const ChestOpenArgs& args) {
  items_ = args.items;
  end_cb_func_ = args.end_cb_func;
  has_num_ = static_cast<int>(items_.size());
  // cur_index_ is still 0 here, so the grid's update hides each cell as it is filled.
  grid_->reload(items_);
  if (const std::string open = chestPicture(args.chest_type, 2); !open.empty()) {
    get<Image>("Sprit_chest_1").setImage(open);
    get<Image>("Sprit_chest_2").setImage(chestPicture(args.chest_type, 1));
  }
  showRemaining();
  scheduleStepUpdate([this] { countDownAutoAdvance(); });
  showWithLayer();
  // The start is put off, and until began has run onTouched ignores taps, so an early tap cannot
  // close the layer.
  after(0, [this] { began(); });
}

void ChestOpenLayer::began() {
  is_began_ = true;
  soundManager().playEffect("level_up_music.mp3");
  timeline().play("began", *this, [this] { playNext(); });
}

void ChestOpenLayer::countDownAutoAdvance() {
  // An empty counter means that nothing is waiting. Armed with 60, it lets sixty steps pass, the
  // last bringing it to 0, and the next one goes on to the following item.
  if (!delay_check_ || --*delay_check_ >= 0) return;
  delay_check_.reset();
  playNext();
}

void ChestOpenLayer::onTouched() {
  // The order of these checks matters. A finished opening closes, a running item is only skipped,
  // and between two items a tap brings the next without waiting for the countdown.
  if (!is_began_) return;
  if (is_finish_) return closeWithCallback();
  if (playing_) return skipItem();
  if (has_num_ <= 0) return closeWithCallback();
  playNext();
}

void ChestOpenLayer::playNext() {
  // A tap may come before the countdown ends. Clearing it here keeps the same wait from starting a
  // second item.
  delay_check_.reset();
  // Nothing left ends the opening, which is also how an empty chest finishes. The check of
  // is_finish_ matters when the last item is a card: its display can arm the countdown after
  // finish has already run.
  if (--has_num_ < 0) {
    has_num_ = 0;
    if (!is_finish_) finish();
    return;
  }
  const int index = cur_index_ + 1;
  playing_ = true;
  cur_index_ = index;
  // The first two items have animations of their own; after them odd ones use 3 and even ones 4,
  // so items 1 to 6 play 1, 2, 3, 4, 3, 4.
  const int animation = index <= 2 ? index : (index % 2 == 1 ? 3 : 4);
  timeline().play(fmt::format("action{}", animation));
  scrollToItem(index);
  soundManager().playEffect("icon_click.mp3");
  showRemaining();
}

void ChestOpenLayer::scrollToItem(int index) {
  TableView& table = grid_->getTableView();
  if (index <= 2 * ROWS_IN_VIEW) return table.scrollToStart(SCROLL_SECONDS);
  // Items 1 to 4 fit without scrolling. Items 5 and 6 give one row, 7 and 8 two, so the current
  // item stands in the lower row in view.
  const int rows = (index - 2 * ROWS_IN_VIEW + 1) / 2;
  table.scrollTo({0, rows * table.rules().cell_size.height}, SCROLL_SECONDS);
}

void ChestOpenLayer::showRemaining() {
  text_num_->setText(has_num_);
  red_->setVisible(has_num_ > 0);
}

// Items count from 1 and grid cells from 0. The result can be null, and callers check for it.
ChestOpenItemCell* ChestOpenLayer::cellOf(int index) const { return grid_->getCellByIndex(index - 1); }

void ChestOpenLayer::reveal() {
  // An event that arrives after the item was skipped finds playing_ false and does nothing.
  if (!playing_) return;
  ChestOpenItemCell* cell = cellOf(cur_index_);
  if (!cell) return endItem(cur_index_);
  cell->setVisible(true);
  cell->playCellAnimation({*this, [this, index = cur_index_] {
                             playing_ = false;
                             endItem(index);
                           }});
}

void ChestOpenLayer::skipItem() {
  const std::string animation = timeline().currentAnimation();
  if (!animation.empty()) timeline().gotoEnd(animation);
  if (ChestOpenItemCell* cell = cellOf(cur_index_)) {
    // forceToEnd cancels the cell's end callback, so the lines below do its work: playing_ is
    // cleared and endItem is called from here.
    cell->forceToEnd();
    cell->setVisible(true);
  }
  playing_ = false;
  endItem(cur_index_);
}

// A card pauses the opening while it is presented; the next item follows a second after.
void ChestOpenLayer::endItem(int index) {
  const BagItemVO& item = items_[static_cast<size_t>(index - 1)];
  const Callback<> resume{waits_, [this] { armAutoAdvance(); }};
  if (item.config && isCard(*item.config)) {
    DeckProxy& deck = retrieveDeckProxy();
    const int card_id = item.config->value1;
    const bool displays = viewRegistry().entries().contains(NEW_HERO_DISPLAY_LAYER.path);
    // The new hero view is used only if it is registered and the deck reports the card through
    // hasActivate; otherwise the display of gained items takes its place. Both get the same
    // callback to resume.
    if (deck.hasActivate(card_id) && displays) {
      deck.displayNewCardLayer(card_id, resume);
    } else {
      // The count comes from the server: beyond a handful, more reveals of one card show nothing new.
      const auto copies = static_cast<size_t>(std::clamp(item.count, 0, MOST_REVEALED_COPIES));
      retrieveBagProxy().displayItems(std::vector(copies, item.item_id), resume);
    }
  } else {
    armAutoAdvance();
  }
  // This comes after the countdown is armed, because finish clears it again for the last item.
  if (index == static_cast<int>(items_.size())) finish();
}

void ChestOpenLayer::finish() {
  is_finish_ = true;
  delay_check_.reset();
  tips_->setVisible(true);
  using namespace action;
  tips_->runAction(repeatForever(sequence({fadeOut(TIPS_FADE_OUT), fadeIn(TIPS_FADE_IN)})));
  grid_->setTouchEnabled(true);
  grid_->forEachCell([](ChestOpenItemCell& cell, int) { cell.setVisible(true); });
}

void ChestOpenLayer::closeWithCallback() {
  // Several taps can arrive before the layer is gone; only the first one closes it and calls back.
  if (std::exchange(closed_, true)) return;
  // The callback is moved into a local before the layer is removed, so that calling it does not
  // depend on members of a layer that may no longer exist.
  const Callback<> callback = std::exchange(end_cb_func_, {});
  removeFromParent();
  callback();
}

// ChestPreviewLayer

void ChestPreviewLayer::onCreate() {
  const Node& panel = get("Panel_items");
  list_ = &ItemAnimationList::on(get("Panel_items"));
  // Three cells fill the width, which is why the list begins to scroll at a fourth item.
  list_->configure({.centered = true, .cell_size = Size{panel.width() / 3, panel.height()}});
  closeOnTap({"UI_Layer", "Button_confirm"});
}

void ChestPreviewLayer::startView(const ChestPreviewArgs& args) {
  auto& title = get<Text>("Text_des");
  // A countdown wins over fill_title, and fill_title over the plain title.
  if (args.title_count_down) {
    utils::setTextCountDown(title, args.title_count_down->seconds,
                            {.format = args.title_count_down->format, .rich = true});
  } else {
    args.fill_title ? args.fill_title(title) : title.setText(args.title);
  }
  list_->reload(args.items);
  list_->setTouchEnabled(std::ssize(args.items) >= SCROLLS_FROM);
  showWithLayer();
}

}  // namespace tarvo
