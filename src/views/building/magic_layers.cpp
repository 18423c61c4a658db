// A spell's dialog to learn it or raise its level, and the magic college as one list of its spells.
#include "base/log.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/scroll_view.h"
#include "frame/prompts.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/building/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/player/player_proxy.h"
#include "ui/cards/deck_cell.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/building/building_cell.h"
#include "views/building/building_views.h"
#include "views/building/magic_page.h"

namespace tarvo::building {

// Draws the spells as a list grouped by opening level, and one spell as a dialog that asks the
// deck proxy to learn or raise it. Both screens read the proxies anew on every refresh, and a
// refresh comes from NOTI_MAGIC_CARD_LEVEL_UP, not from the tap that sent the request. A tap in
// the list opens the dialog for an unlocked spell and the card book for another one. The effect
// line is filled in a fixed order: fillMagicEffect, then fillMagicRequirement, then
// centreEffectLine, which reads what the first two have set.
int crystalCount() { return retrieveBagProxy().getItemNum(ITEM_ID_CRYSTAL); }

int ownedMagicLevel(int magic_id) {
  const CardPtr card = retrieveDeckProxy().dataCardUnitByID(magic_id);
  return card ? card->level : 0;
}

// Needs item.info_config to be set, while unit_config and the level's row may be null. Without a
// row, or with an empty value in it, the description stands alone: the colon is added only when a
// value follows it.
void fillMagicEffect(ViewBase& view, const BuildingMagicData& item, int level) {
  const MagicDataRow& info = *item.info_config;
  const std::string name = item.unit_config ? item.unit_config->name : "";
  const bool learnt = level > 0;
  view.get("Panel_effect1").setVisible(learnt);
  view.get("Panel_effect1_new").setVisible(!learnt);
  view.get("Text_study").setVisible(!learnt);
  view.get("Text_upgrade").setVisible(learnt);
  view.get<Text>("Text_name_effect").setText(name);
  const MagicLvRow* row = item.levelConfigByLevel(level);
  auto& label = view.get<Text>("Label_effect");
  auto& value = view.get<Text>("Text_value");
  const bool has_value = row && !row->value.empty();
  label.setText(has_value ? info.description2 + tr("CHARACTER_CHINESE_COLON") : info.description2);
  value.setText(has_value ? row->value : "");
}

// Looks one level ahead, so at level 3 it reads the row of level 4. Without such a row it returns
// before the limit and fee texts are written, and they keep what they last held.
bool fillMagicRequirement(ViewBase& view, const BuildingMagicData& item, int level, std::string_view arrow) {
  const MagicLvRow* next = item.levelConfigByLevel(level + 1);
  auto& add = view.get<Text>("Text_value_add");
  view.get(arrow).setVisible(next != nullptr);
  view.get("Panel_can").setVisible(next != nullptr);
  view.get("Panel_not").setVisible(next == nullptr);
  if (!next) {
    add.setText("");
    return false;
  }
  // An empty value reads "0" here, since the arrow beside it is showing, whereas fillMagicEffect
  // leaves the current value blank.
  add.setText(next->value.empty() ? "0" : next->value);
  // The level that the check asks for is the player's, not the college's.
  auto& limit = view.get<Text>("Text_limit_level");
  limit.setText(next->need_player_lv);
  utils::switchUITextColor(retrievePlayerProxy().playerLevel() >= next->need_player_lv, limit);
  auto& fee = view.get<Text>("Text_fee");
  const int held = crystalCount();
  fee.setText(utils::numberConversion(held) + "/" + utils::numberConversion(next->crystal_num));
  // Having exactly the price is enough: 300 held against 300 counts as met, 299 does not. The
  // level check above treats equality the same way.
  utils::switchUITextColor(next->crystal_num <= held, fee);
  return true;
}

namespace {

class BuildingMagicUpgradeLayer final : public DialogView<CardIdArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "building/BuildingMagicUpgradeLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    onTap("Button_study", [this] { studyClick(); });
    mediator("BuildingMagicUpgradeMediator").on(NOTI_MAGIC_CARD_LEVEL_UP, [this] { updateLayer(); });
  }

  void startView(const CardIdArgs& args) override {
    // The id has to be stored before updateLayer, which finds the spell and its card by it.
    magic_id_ = args.id;
    showWithLayer();
    updateLayer();
  }

  void updateLayer() {
    const BuildingMagicData* item = retrieveBuildingProxy().dataMagicItem(magic_id_);
    if (!item) return logWarn("magic data not found :{}", magic_id_);
    get<Text>("Text_name").setText(item->unit_config ? item->unit_config->name : "");
    get<Text>("Text_des").setText(item->info_config->description1);
    const CardPtr owned = retrieveDeckProxy().dataCardUnitByID(magic_id_);
    const int level = owned ? owned->level : 0;
    // The cell is made on the first refresh and kept, so its position and scale are worked out
    // once; later refreshes only give it new data and reload it.
    if (!card_cell_) {
      card_cell_ = &get("Panel_icon").add<DeckCell>();
      card_cell_->setSwallowTouches(false);
      card_cell_->setAnchor({0.5, 0.5});
      card_cell_->setPosition(get("Panel_icon").center());
      // A spell that is not learnt has no card in the deck, so a unit made from its id is drawn in
      // its place.
      card_cell_->updateViewByUnit(owned ? owned : DeckProxy::makeUnitDataByID(magic_id_));
      const Size room = get("Panel_icon").size();
      // The smaller ratio makes the whole card fit: a 200 by 300 card in a 100 by 120 panel gets
      // min(0.5, 0.4) = 0.4. A cell without a size is left unscaled, which avoids a division by
      // zero.
      if (card_cell_->width() > 0 && card_cell_->height() > 0) {
        card_cell_->setScale(std::min(room.width / card_cell_->width(), room.height / card_cell_->height()));
      }
    } else {
      card_cell_->updateViewByUnit(owned ? owned : DeckProxy::makeUnitDataByID(magic_id_));
      card_cell_->reload();
    }
    card_cell_->setStarVisiable(false);
    level > 0 ? card_cell_->hideLevelLock() : card_cell_->showLevelLock();
    fillMagicEffect(*this, *item, level);
    fillMagicRequirement(*this, *item, level, "Sprite_arrow_eft");
    centreEffectLine(*this, level, "Sprite_arrow_eft");
  }

  // Nothing is redrawn here. The proxy's answer goes to allowedOrExplain, and the dialog changes
  // when the level-up notification arrives.
  void studyClick() { allowedOrExplain(retrieveDeckProxy().magicUpgrade(magic_id_)); }

  int magic_id_ = 0;
  // Not owned: the cell is a child of Panel_icon. Null until the first refresh that finds the
  // spell's data.
  DeckCell* card_cell_ = nullptr;
};

// A spell of the list: grey until learnt, or while its group is locked and it is not owned.
class MagicCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/MagicCell.csb"};
  enum class State { NORMAL, GRAY };

  void setData(const BuildingMagicData& item, bool locked) {
    magic_id_ = item.magic_id;
    is_lock_ = locked;
    get<Text>("Text_name").setText(item.unit_config ? item.unit_config->name : "");
    auto& panel = get("Panel_icon");
    // This drops the icon of an earlier call, so icon_ is stale until the next line replaces it.
    // The new one may be null, which the code below and setState allow for.
    panel.removeAllChildren();
    icon_ = utils::addCardIcon(panel, magic_id_);
    if (icon_) {
      icon_->setAnchor({0.5, 0.5});
      icon_->setPosition(panel.center());
      // Fitted by width alone: a 120 wide icon in a 90 wide panel is scaled by 0.75, and its
      // height follows.
      if (icon_->width() > 0) icon_->setScale(panel.width() / icon_->width());
    }
    const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, item.info_config->unit_id);
    get<Text>("Text_cost").setText(unit ? unit->power : 0);
    // The icon is new and has not been greyed. Without the reset, a cell that was grey before
    // would make setState return early and leave the new icon in colour.
    state_.reset();
    const int level = ownedMagicLevel(magic_id_);
    const bool owned = retrieveDeckProxy().dataCardUnitByID(magic_id_) != nullptr;
    // An owned spell keeps its level display even when the college is below its opening level;
    // missing rows hide the display in either case.
    const bool shown = !item.missingRows() && (!locked || owned);
    get("Image_state").setVisible(shown);
    if (shown) {
      get("Text_level").setVisible(level > 0);
      get("Text_can").setVisible(level == 0);
      get<Text>("Text_level").setText(fmt::format("{}/{}", level, item.info_config->lv_limit));
      level > 0 ? showNormalState() : showGrayState();
    } else {
      get("Text_level").setVisible(false);
      get("Text_can").setVisible(false);
      showGrayState();
    }
    checkRemind();
  }

  // The lock wins over ownership: an owned spell in a locked group shows its level but no red
  // mark.
  void checkRemind() { get("Sprite_red").setVisible(!is_lock_ && retrieveDeckProxy().checkMagicUpgrade(magic_id_)); }
  void showGrayState() { setState(State::GRAY); }
  void showNormalState() { setState(State::NORMAL); }
  Size sizeContainer() const { return size(); }

 private:
  // The icon is greyed, while the two frames are only dimmed, to opacity 150 of 255. Asking for
  // the state already drawn does nothing.
  void setState(State state) {
    if (state_ == state) return;
    state_ = state;
    const bool gray = state == State::GRAY;
    if (icon_) utils::setGray(*icon_, gray);
    for (std::string_view name : {"Image_framebg", "Image_frame"}) get(name).setOpacity(gray ? 150 : 255);
  }

  int magic_id_ = 0;
  bool is_lock_ = false;
  Image* icon_ = nullptr;
  // Empty until something has been drawn, so the first setState takes effect whichever state it
  // asks for.
  std::optional<State> state_;
};

class BuildingMagicLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/BuildingMagicLayer.csb", .full_screen = true};
  static constexpr int COLUMNS = 4;

 private:
  void onCreate() override {
    onTap("Button_close", [this] { dismiss(); });
    list_->setScrollBarEnabled(false);
    // A level-up rebuilds the list, so the scroll position is kept; opening the screen does not
    // ask for that.
    mediator("BuildingMagicMediator").on(NOTI_MAGIC_CARD_LEVEL_UP, [this] { updateLayer(true); });
  }

  void startView() override {
    showWithLayer(DISPLAY_PRIORITY::VIEW_LAYER);
    updateLayer(false);
    is_init_ = true;
  }

  void updateLayer(bool keep_scroll) {
    const BuildingDataVO* college = retrieveBuildingProxy().dataBuildingByID(BUILDING_MAGIC_ID);
    if (!college) return;
    get<Text>("Text_des").setText(college->config_base_info->des);
    get<Text>("Text_level").setText(levelCaption(college->cur_level));
    placeBuildingCell(get("Panel_icon"), BUILDING_MAGIC_ID, college->cur_level);
    updateMagicContainer(*college, keep_scroll);
  }

  // Rows by opening level, the lowest on top, each locked one under its bar.
  void updateMagicContainer(const BuildingDataVO& college, bool keep_scroll) {
    // Read before the content is emptied, and put back only after the new content size is set.
    const Vec2 scroll = list_->scroll();
    Box& content = list_->content();
    content.removeAllChildren();
    const BuildingProxy& town = retrieveBuildingProxy();
    const double width = list_->width();
    const double column = width / COLUMNS;
    double y = 0;
    // Positions grow upwards from 0, so the highest level is placed first, at the bottom. With a
    // max_level of 3 the order is 3, 2, 1, 0, and a level without spells takes no room.
    for (int level = town.buildingParamConfig().max_level; level >= 0; --level) {
      std::vector<const BuildingMagicData*> items = town.listMagicItemsByOpenLevel(level);
      const bool locked = college.cur_level < level;
      // Four to a row; a level with more cards takes more rows, its first row on top.
      const std::size_t rows = (items.size() + COLUMNS - 1) / COLUMNS;
      // Six cards make (6 + 3) / 4 = 2 rows; row 1 with the last two goes in first, and row 0
      // lands above it. The test comes before the decrement, so the unsigned counter stops at 0
      // and no rows means no pass.
      for (std::size_t row = rows; row-- > 0;) {
        const std::size_t first = row * COLUMNS;
        const std::size_t count = std::min<std::size_t>(COLUMNS, items.size() - first);
        // Centres a short row: with a width of 800 and columns of 200, two cards start at 200 and
        // have their centres at 300 and 500.
        const double start = (width - static_cast<double>(count) * column) / 2;
        double row_height = 0;
        for (std::size_t index = 0; index < count; ++index) {
          const BuildingMagicData& item = *items[first + index];
          auto& holder = content.add<Widget>();
          auto& cell = holder.add<MagicCell>();
          cell.setData(item, locked);
          holder.setSize(cell.sizeContainer());
          holder.setAnchor({0.5, 0});
          holder.setPosition({start + column * (static_cast<double>(index) + 0.5), y});
          // The tap keeps the id rather than a pointer to the item, so it does not depend on how
          // long the item lives.
          holder.onTap(holder, [id = item.magic_id] { cellAtTouch(id); });
          holder.setTouchEnabled(!item.missingRows());
          row_height = std::max(row_height, cell.height());
        }
        y += row_height;
      }
      // Added after the level's rows, so that the bar ends up above them. A locked level without
      // spells gets no bar.
      if (locked && !items.empty()) {
        auto& lock = content.add<MagicLockRow>();
        lock.setLayerWidth(width);
        lock.setLevel(level, college.config_base_info->name);
        lock.setPosition({0, y});
        y += lock.height();
      }
    }
    list_->setContentSize({width, std::max(y, list_->height())});
    if (is_init_ && keep_scroll) list_->scrollTo(scroll);
  }

  // The unlock state is asked for at the tap, not remembered from when the cell was drawn.
  static void cellAtTouch(int magic_id) {
    if (retrieveBuildingProxy().isUnlockMagic(magic_id)) return openView(BUILDING_MAGIC_UPGRADE_LAYER, {magic_id});
    openView(CARD_BOOK_LAYER, {magic_id});
  }

  bool is_init_ = false;
  Bound<ScrollView> list_{this, "ScrollView"};
};

int firstMagicId() {
  const auto& items = retrieveBuildingProxy().listMagicItems();
  return items.empty() ? 1001 : items.begin()->first;
}

}  // namespace

// The line is a row of the layout, 5 apart, which leaves out what is hidden.
void centreEffectLine(ViewBase& view, int level, std::string_view arrow) {
  if (level == 0) return;
  // An empty value is hidden, not just blank, so that it takes no place in the row. The added
  // value follows the arrow and so goes away at the top level.
  auto& value = view.get<Text>("Text_value");
  value.setVisible(!value.text().empty());
  view.get("Text_value_add").setVisible(view.get(arrow).isVisible());
}

void registerMagicLayers(ViewRegistry& views) {
  views.add<BuildingMagicUpgradeLayer>(BUILDING_MAGIC_UPGRADE_LAYER, [] { return CardIdArgs{firstMagicId()}; });
  views.add<BuildingMagicLayer>(BUILDING_MAGIC_LAYER);
}

}  // namespace tarvo::building
