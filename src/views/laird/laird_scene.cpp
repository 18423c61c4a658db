// Every lord on a wheel, owned ones first; the one at its middle with its portrait, stars, bonuses, skills and pieces,
// to be activated, or raised in the upgrade layer.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/waking_info_config.h"
#include "engine/widgets/loading_bar.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/home/routes.h"
#include "models/laird/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/icons.h"
#include "ui/lists/arc_table_view.h"
#include "ui/node_helpers.h"
#include "ui/stars.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/laird/laird_views.h"

namespace tarvo::laird {

namespace {

constexpr std::string_view LAIRD_CELL_NAME = "laird_cell_name";
constexpr double CELL_RADIUS = 550;
// Both ends of data_ have this many empty entries, so lord k of the proxy's list sits at k + 2.
// With 5 lords data_ has 9 entries, and the lords take 2 to 6.
constexpr int FIRST_LORD = 2;  // after the two empty entries
// Stands in as the number of pieces needed once a lord has its top star and there is no next star
// to ask about.
constexpr int UNIT_NEED_AT_TOP = 99;
// Only the widths set the scale: 223.3 / 308 = 0.725 for an unselected cell, 1 for the selected
// one.
constexpr Size SELECT_SIZE{308, 168};
constexpr Size UNSELECT_SIZE{223.3, 121.1};

// Five lords have named pictures; any other id goes into the file name itself, so 519 gives
// s_laird_tab_h519.png.
std::string tabImage(int laird_id) {
  switch (laird_id) {
    case 514:
      return "s_laird_tab_dawn.png";
    case 515:
      return "s_laird_tab_oak.png";
    case 516:
      return "s_laird_tab_ember.png";
    case 517:
      return "s_laird_tab_frost.png";
    case 518:
      return "s_laird_tab_storm.png";
    default:
      return fmt::format("s_laird_tab_h{}.png", laird_id);
  }
}

// One lord of the wheel, or an empty place at either end.
class LairdCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdCell.csb"};

  // Both panels are switched every time, as the cell may have held the other kind of entry before.
  // For an empty entry the rest is left untouched inside the hidden panel.
  void setData(const std::optional<LairdListEntry>& entry) {
    get("Panel_unknown").setVisible(!entry);
    get("Panel_normal").setVisible(entry.has_value());
    if (!entry) return;
    get<Image>("Image_laird").setImage(tabImage(entry->laird_id));
    if (entry->unit && entry->unit->info) get<Text>("Text_name").setText(entry->unit->info->name);
    for (const std::string_view node : {"Image_laird", "Image_select", "Image_face"})
      utils::setGray(get(node), !entry->has);
    if (entry->unit && entry->unit->info)
      utils::setSprite(get<Image>("Image_face"), entry->unit->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    const DeckProxy& decks = retrieveDeckProxy();
    // An owned lord is marked when it can gain a level or a star, one not owned when it can be
    // activated.
    const bool red = entry->has ? decks.checkLairdUpgrade(entry->laird_id) || decks.checkLairdUpStar(entry->laird_id)
                                : static_cast<bool>(decks.checkLairdCanActive(entry->laird_id));
    get("Sprite_cell_red").setVisible(red);
  }

  // The move is relative, so the early return is essential: selecting twice without it would shift
  // the cell by 40, and one deselection would take back only 20. onCreate agrees with selected_ =
  // false by starting at the small scale with no shift.
  void setSelect(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    get("Image_select").setVisible(selected);
    const Size size = selected ? SELECT_SIZE : UNSELECT_SIZE;
    getResourceNode()->setScale(size.width / SELECT_SIZE.width);
    setPosition(position() + Vec2{selected ? -20.0 : 20.0, 0});
  }

 private:
  void onCreate() override {
    getResourceNode()->setScale(UNSELECT_SIZE.width / SELECT_SIZE.width);
    get("Image_select").setVisible(false);
  }
  bool selected_ = false;
};

// cur_index_ is the focus, and all that is drawn beside the wheel for a single lord follows it. It
// is empty while the wheel moves: onMove calls loseFocus, and centred finds a lord again once
// onSettled has called focusOn. updateLayer rebuilds the list, the totals and the wheel from the
// proxy; updateWithLaird redraws only the centred lord's panels.
class LairdScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdScene.csb", .full_screen = true};

 private:
  void onCreate() override {
    wheel_->setTableAtCellHandler(*this, CELL_RADIUS, [this](TableViewCell& cell, int index) {
      auto& lord = cell.hold<LairdCell>();
      lord.setName(std::string(LAIRD_CELL_NAME));
      lord.setData(data_[static_cast<std::size_t>(index)]);
      // A cell used before may still be selected; this takes back its scale and shift. focusOn
      // selects the centred one afterwards.
      lord.setSelect(false);
    });
    wheel_->onMove(*this, [this] { loseFocus(); });
    wheel_->onClick(*this, [](int) { soundManager().playEffect("button_click.mp3"); });
    wheel_->onSettled(*this, [this](int index) { focusOn(index); });
    wheel_->setSwallowTouches(true);
    // The right edge is read once, before drawWaking moves any panel, and is the fixed point from
    // which the three panels are laid out.
    waking_right_ = get("Panel_waking").position().x + get("Panel_waking").width() / 2;
    onTap("Button_close", [] {
      // When popUIState returns false, the home scene is opened instead.
      if (!retrieveUIManagerProxy().popUIState()) openView(HOME_SCENE);
    });
    for (const std::string_view node : {"Panel_property", "Button_tips"}) {
      onTap(node, [this] {
        soundManager().playEffect("button_click.mp3");
        get("Sprite_tips_light").setVisible(true);
        // The light stays on until the preview's closeMe runs this callback.
        openView(LAIRD_PROPERTY_PREVIEW_LAYER,
                 {.cb_func = {*this, [this] { get("Sprite_tips_light").setVisible(false); }}});
      });
    }
    onTap("Panel_skill", [this] { openForCentred(LAIRD_SKILL_PREVIEW_LAYER); });
    onTap("Panel_character", [this] { openForCentred(LAIRD_CHARACTER_PREVIEW_LAYER); });
    onTap("Panel_addition", [this] {
      soundManager().playEffect("button_click.mp3");
      // While the wheel moves centred gives null, and the tap only makes its sound.
      if (centred()) openView(LAIRD_STAR_PREVIEW_LAYER, {.laird_id = centred()->laird_id});
    });
    onTap("Panel_waking", [this] {
      soundManager().playEffect("button_click.mp3");
      // drawWaking sets the id, and leaves it empty for a lord without an awakening.
      if (waking_unit_id_) openView(HERO_WAKING_DISPLAY_LAYER, {.unit_id = *waking_unit_id_});
    });
    onTap("Button_addPiece", [this] { fetchPieces(); });
    onTap("Button_up", [this] { openUpgradeLayer(); });
    onTap("Button_active", [this] { activate(); });
    onTap("Panel_up", [this] { closeUpgradeLayer(); });
    get("Panel_up").setVisible(false);
    get("Sprite_tips_light").setVisible(false);
    // The notices differ in how much they redraw. A new level rewrites one label; a new star
    // reloads everything; changed card info does the same and also moves the focus to the id it
    // carries, if any. A bag change redraws the centred lord, whose piece count may have changed.
    mediator().on(NOTI_CARD_LEVEL_UP, [this](const CardLevelUp&) { onLevelChange(); });
    mediator().on(NOTI_CARD_STAR_UP, [this](const CardPtr&) { updateLayer(); });
    mediator().on(NOTI_DECK_CARD_ACTIVE, [] {});
    mediator().on(NOTI_DECK_CARD_INFO_CHANGE, [this](const std::optional<int>& id) { updateLayer(id); });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this](const auto&) { updateWithLaird(); });
  }

  void startView() override {
    cur_index_ = FIRST_LORD;
    updateLayer();
    if (timeline().animation("action")) timeline().play("action", true);
    showWithScene();
  }

  // Null while nothing is focused, for an index outside data_ and for an empty end. The pointer
  // leads into data_, so it must not be kept across updateLayer, which refills the vector.
  const LairdListEntry* centred() const {
    if (!cur_index_ || *cur_index_ < 0 || *cur_index_ >= std::ssize(data_)) return nullptr;
    const std::optional<LairdListEntry>& entry = data_[static_cast<std::size_t>(*cur_index_)];
    return entry ? &*entry : nullptr;
  }

  // With an id the focus goes to that lord; without one, or if the id is not in the list, it stays
  // at the same index. That index is read before loseFocus empties cur_index_, and is the first
  // lord's if nothing was focused.
  void updateLayer(std::optional<int> laird_id = std::nullopt) {
    const std::vector<LairdListEntry> lords = retrieveDeckProxy().getAllLairds();
    int index = cur_index_.value_or(FIRST_LORD);
    LairdProperty sums;
    int owned = 0;
    for (std::size_t k = 0; k < lords.size(); ++k) {
      const LairdListEntry& lord = lords[k];
      if (laird_id && lord.laird_id == *laird_id) index = static_cast<int>(k) + FIRST_LORD;
      if (!lord.has) continue;
      ++owned;
      // The totals come from the row for each owned lord's present star, or star 0 if it has no
      // unit. A missing row adds nothing, though the lord still counts as owned.
      if (const LairdDataRow* row =
              utils::getLairdDataConfigByIDAndStar(lord.laird_id, lord.unit ? lord.unit->star : 0))
        sums = {sums.atk + row->atk, sums.def + row->def, sums.ap + row->ap, sums.apdef + row->apdef};
    }
    data_.assign(FIRST_LORD, std::nullopt);
    for (const LairdListEntry& lord : lords) data_.emplace_back(lord);
    data_.insert(data_.end(), FIRST_LORD, std::nullopt);
    get<Text>("Text_has").setText(fmt::format("{}/{}", owned, lords.size()));
    get<Text>("Text_ad").setText(std::to_string(sums.atk));
    get<Text>("Text_arm").setText(std::to_string(sums.def));
    get<Text>("Text_hp").setText(std::to_string(sums.apdef));
    get<Text>("Text_ap").setText(std::to_string(sums.ap));
    // With 5 lords the index is held to 2 to 6, so it stays on a lord even if the list has become
    // shorter.
    index = std::clamp(index, FIRST_LORD, static_cast<int>(data_.size()) - FIRST_LORD - 1);
    // The order counts. The old cell is deselected while cur_index_ still points to it, then the
    // wheel is reloaded, and the focus comes last because the cell handler deselects each cell it
    // fills.
    loseFocus();
    wheel_->reloadData(static_cast<int>(data_.size()));
    wheel_->runItemCenterByIndex(index);
    focusOn(index);
  }

  // Null when the wheel has no cell for the index, so select and loseFocus test the result.
  LairdCell* cellAt(int index) const {
    TableViewCell* cell = wheel_->getCellByIndex(index);
    return cell ? cell->content<LairdCell>() : nullptr;
  }

  void select(int index) {
    if (LairdCell* cell = cellAt(index)) {
      cell->setSelect(true);
      // Adding 100 raises the cell at index 3 to 103; loseFocus puts it back to 3.
      if (cell->parent()) cell->parent()->setZOrder(index + 100);
    }
  }

  // A repeated call returns at once, since the first one emptied cur_index_.
  void loseFocus() {
    if (!cur_index_) return;
    if (LairdCell* cell = cellAt(*cur_index_)) {
      cell->setSelect(false);
      if (cell->parent()) cell->parent()->setZOrder(*cur_index_);
    }
    cur_index_.reset();
  }

  // The empty ends are never focused: the nearest lord is.
  void focusOn(int index) {
    // With 5 lords, index 0 becomes 2 and index 8 becomes 6, and the wheel is then sent on to that
    // lord.
    const int lord = std::clamp(index, FIRST_LORD, static_cast<int>(data_.size()) - FIRST_LORD - 1);
    if (lord != index) {
      wheel_->runItemCenterByIndex(lord, 0.1);
      index = lord;
    }
    // Set before the calls below, because updateWithLaird finds its lord through cur_index_. The
    // earlier cell is not deselected here: loseFocus must have run first, as it does on a move and
    // in updateLayer.
    cur_index_ = index;
    select(index);
    updateWithLaird();
  }

  // Rewrites the level label alone, which never shows less than 1, even for a lord without a unit.
  void onLevelChange() {
    if (const LairdListEntry* entry = centred())
      get<Text>("Text_laird_lv").setText(fmt::format("Lv.{}", entry->unit ? std::max(entry->unit->level, 1) : 1));
  }

  // Without a focused lord, or a unit for it, the panels keep what they show. drawPieces depends
  // on this test, as it dereferences entry.unit unchecked.
  void updateWithLaird() {
    const LairdListEntry* entry = centred();
    if (!entry || !entry->unit) return;
    const UnitData& unit = *entry->unit;
    get("Button_up").setVisible(entry->has);
    get("Button_active").setVisible(!entry->has);
    utils::setLairdNameSprite(get<Image>("Sprite_laird_name"), entry->laird_id);
    get<Text>("Text_laird_lv").setText(fmt::format("Lv.{}", std::max(unit.level, 1)));
    utils::setLairdBigStar(*this, "Sprite_star_", unit.star, LAIRD_MAX_STAR);
    if (unit.info) utils::setSprite(get<Image>("Sprite_laird"), unit.info->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    utils::setLairdSkillIcon(get<Image>("Sprite_skill_icon"), entry->laird_id, unit.info);
    utils::setLairdCharacterIcon(get<Image>("Sprite_charater_icon"), entry->laird_id, unit.info);
    const std::vector<LairdBonus> bonuses = utils::getLairdProKeyMap(entry->laird_id, unit.star);
    for (std::size_t k = 0; k < 2; ++k) {
      showBonus(get<Image>(fmt::format("Sprite_add_pro_{}", k + 1)), get<Text>(fmt::format("Text_pro_add_{}", k + 1)),
                k < bonuses.size() ? &bonuses[k] : nullptr);
    }
    drawPieces(*entry);
    drawWaking(unit);
  }

  // The number needed depends on the lord: the price of activation if it is not owned, of the next
  // star below the top, and a fixed number at the top. It is also kept in need_piece_ for
  // fetchPieces.
  void drawPieces(const LairdListEntry& entry) {
    const DeckProxy& decks = retrieveDeckProxy();
    const UnitData& unit = *entry.unit;
    const int have = decks.cardRes(entry.laird_id);
    int need = 0;
    if (!entry.has) {
      need = decks.cardActiveNeedRes(entry.laird_id).pieces;
    } else if (unit.star < LAIRD_MAX_STAR) {
      need = decks.heroStarUpNeedRes(unit, unit.star);
    } else {
      need = UNIT_NEED_AT_TOP;
    }
    const bool at_top = entry.has && unit.star >= LAIRD_MAX_STAR;
    // A need of 0 is caught before the division. 30 of 40 pieces gives 75; 50 of 40 gives 125,
    // which is clamped for the bar only. At the top star the result is 0, so the bar stays empty
    // and only a possible level upgrade lights Button_up.
    const double percent = at_top || need == 0 ? 0 : 100.0 * have / need;
    need_piece_ = need;
    get<LoadingBar>("Panel_ProgressBar2").setPercent(std::clamp(percent, 0.0, 100.0));
    get<Text>("Text_Progress2").setText(fmt::format("{}/{}", have, need));
    // Both effects are switched off first, so that the button not in use keeps none from the lord
    // shown before.
    utils::setBtnFireAnim(get("Button_up"), false);
    utils::setBtnFireAnim(get("Button_active"), false);
    if (entry.has) {
      utils::setBtnFireAnim(get("Button_up"),
                            percent >= 100 || static_cast<bool>(decks.checkLairdUpgrade(entry.laird_id)));
    } else {
      utils::setBtnFireAnim(get("Button_active"), percent >= 100);
    }
  }

  void drawWaking(const UnitData& unit) {
    const WakingInfoRow* waking = unit.info ? utils::getWakingConfigByLairdUnitID(unit.unit_id) : nullptr;
    Node& panel = get("Panel_waking");
    panel.setVisible(waking != nullptr);
    // Emptied first, so that a tap cannot open the awakening of the lord shown before.
    waking_unit_id_.reset();
    if (waking) {
      // The cell is made for the first lord that needs it and then reused; later lords only change
      // its data.
      if (!waking_cell_) {
        waking_cell_ = &get("Node_waking_cell").add<DeckSimpleCell>();
        waking_cell_->doCellSize({90, 90});
        waking_cell_->setTouchEnabled(false);
      }
      waking_cell_->setData(waking->unit_id_hero);
      waking_unit_id_ = waking->unit_id_hero;
    }
    // From the right: the awakening when there is one, then the character, then the skill, each overlapping by 2.
    double right = waking_right_;
    for (const std::string_view node : {"Panel_waking", "Panel_character", "Panel_skill"}) {
      Node& part = get(node);
      if (!part.isVisible()) continue;
      part.setPosition({right - part.width() / 2, part.position().y});
      // With right at 500 and a width of 100, the part is centred at 450 and its left edge is at
      // 400; the next part's right edge is then 402. A hidden part is skipped and takes no room.
      right -= part.width() - 2;
    }
  }

  // Serves routes whose arguments have a unit field, as the skill and character previews do. The
  // sound plays even if no lord is centred.
  template <typename Route>
  void openForCentred(const Route& route) {
    soundManager().playEffect("button_click.mp3");
    if (const LairdListEntry* entry = centred()) openView(route, {.unit = entry->unit});
  }

  // Button_active is hidden for an owned lord, but ownership is tested again before the request.
  // Nothing is redrawn here: the screen changes when a notification arrives.
  void activate() {
    const LairdListEntry* entry = centred();
    if (!entry) return;
    if (entry->has) return floatMsg(tr("LAIRD_ALREADY_HAS"));
    DeckProxy& decks = retrieveDeckProxy();
    if (!decks.checkLairdCanActive(entry->laird_id, true)) return floatMsg(tr("LAIRD_UPGRADE_RES_NOT_ENOUGH"));
    decks.reqActiveCard(entry->laird_id);
  }

  void fetchPieces() {
    const LairdListEntry* entry = centred();
    if (!entry) return;
    const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, entry->laird_id);
    if (!row) return;
    // The first entry of piece_resource is used as the item's id. need_piece_ was set by
    // drawPieces when the lord was last drawn, so the amount matches the one on screen.
    const int item = row->piece_resource[0];
    retrieveItemManagerProxy().tryFetchItem(
        item, need_piece_,
        ItemArgs{.item_id = item, .item_count = retrieveBagProxy().getItemNum(item), .item_need = need_piece_});
  }

  void openUpgradeLayer() {
    const LairdListEntry* entry = centred();
    if (!entry || !entry->has) return;
    Node& holder = get("Panel_up");
    // An upgrade layer already in the holder is kept, so repeated taps do not stack several.
    if (holder.children().empty()) {
      NodePtr layer = makeUpgradeLayer(entry->unit);
      layer->setPosition({holder.width() / 2, holder.height() / 2});
      holder.addChild(layer);
    }
    holder.setVisible(true);
  }

  // The layer is removed as well as hidden; openUpgradeLayer builds one only for an empty holder,
  // so the next opening gets the lord centred at that time.
  void closeUpgradeLayer() {
    soundManager().playEffect("button_click.mp3");
    Node& holder = get("Panel_up");
    holder.removeAllChildren();
    holder.setVisible(false);
  }

  // Has the same indices as the wheel's cells, with empty entries at both ends; changing it calls
  // for reloadData.
  std::vector<std::optional<LairdListEntry>> data_;
  std::optional<int> cur_index_;
  int need_piece_ = 0;
  std::optional<int> waking_unit_id_;
  DeckSimpleCell* waking_cell_ = nullptr;
  double waking_right_ = 0;
  Bound<ArcTableView> wheel_{this, "Node_laird_list_center"};
};

}  // namespace

// A name text of "Attack" and a value of 12 give "Attack+12"; without a name text only "+12" is
// left.
std::string bonusText(const LairdBonus& bonus) {
  const std::string key = fmt::format("LAIRD_PROPERTY_NAME_{}", bonus.key);
  return fmt::format("{}+{}", hasText(key) ? tr(key) : "", bonus.value);
}

// Null hides both nodes, which lets callers pass a missing second bonus as it is. Visibility is
// set both ways, so nodes hidden for one lord come back for the next.
void showBonus(Panel& icon, Text& text, const LairdBonus* bonus) {
  icon.setVisible(bonus != nullptr);
  text.setVisible(bonus != nullptr);
  if (!bonus) return;
  utils::setLairdPropertyIcon(icon, bonus->key);
  text.setText(bonusText(*bonus));
}

void registerLairdScene(ViewRegistry& views) { views.add<LairdScene>(LAIRD_SCENE); }

}  // namespace tarvo::laird
