// The treasure hub: a wheel of every treasure, and the one turned to its middle with its skill, bonuses and parts.
#include "config/client_localize.h"
#include "config/tables/skill_data_config.h"
#include "engine/action.h"
#include "frame/sound_manager.h"
#include "models/bag/notifications.h"
#include "models/home/routes.h"
#include "models/screens/layer_routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/dialogs/tips.h"
#include "ui/lists/arc_table_view.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo::treasure {
namespace {

constexpr int PART_SLOTS = 7;
constexpr double CELL_RADIUS = 510;
// Marks the bobbing action of a plus sign, so drawPart can stop that one without touching other
// actions on the node.
constexpr int BOB_TAG = 8;

// Where the parts of a treasure with that many go.
constexpr std::array<std::array<int, PART_SLOTS>, PART_SLOTS> NUMBER_POSITION_PAIRS{
    {{1}, {1, 7}, {1, 4, 7}, {1, 3, 5, 7}, {1, 2, 4, 6, 7}, {1, 2, 3, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}}};

// One treasure of the wheel: its icon, level badge and ring, a lock until activated and a red dot while it can rise.
class TreasureCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureCell.csb"};

  void setData(const TreasureData& treasure) {
    // Remembered for the red dot below, which asks the proxy by id whether the treasure or one of
    // its parts can be upgraded.
    treasure_id_ = treasure.id();
    const int quality = treasure.quality();
    Image& icon = get<Image>("Sprite_icon");
    utils::setSprite(icon, treasure.config().res_name, ART_TYPE::TREASURE_ICONS);
    get("Sprite_lock").setVisible(!treasure.isActive());
    utils::setGray(icon, !treasure.isActive());
    utils::setGray(get("Sprite_quality"), !treasure.isActive());
    Image& badge = get<Image>("Sprite_level");
    badge.setVisible(treasure.isActive());
    badge.setImage(fmt::format("s_treasure_rare_r{}.png", quality));
    get<Text>("Text_level").setText(fmt::format("+{}", treasure.level()));
    get<Image>("Sprite_quality").setImage(fmt::format("s_treasure_rare_c{}.png", quality));
    get("Sprite_red").setVisible(retrieveTreasureProxy().checkTreasureAndComponentCanUpgradeByTreasureID(treasure_id_));
  }

  // Does nothing when the state is unchanged. A new cell counts as not selected, so it keeps the
  // look of its layout until it is first selected.
  void setSelect(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setScale(selected ? 1.1 : 1);
    get("Sprite_icon").setScale(selected ? 0.47 / 0.4 : 1);
    get<Image>("Sprite_ring").setImage(selected ? "s_treasure_13.png" : "s_treasure_7.png");
  }

 private:
  int treasure_id_ = 0;
  bool selected_ = false;
};

class TreasureScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "treasure/TreasureScene.csb", .full_screen = true, .can_save_state = true};

 private:
  void onCreate() override {
    wheel_->setTableAtCellHandler(*this, CELL_RADIUS,
                                  [this](TableViewCell& cell, int index) { fillCell(cell, index); });
    wheel_->setTouchRadius(400, 600);
    // Neighbouring treasures stand 12 degrees apart, whatever their index.
    wheel_->setTableCellAngleHandler([](int) { return 12.0; });
    // Movement takes the highlight away and settling gives it to the treasure now in the middle.
    // The details beside the wheel change only on settling, so they are not redrawn for treasures
    // that merely pass by.
    wheel_->onMove(*this, [this] { loseFocus(); });
    wheel_->onClick(*this, [](int) { soundManager().playEffect("button_click.mp3"); });
    wheel_->onSettled(*this, [this](int index) { focus(index); });
    wheel_->setSwallowTouches(true);
    onTap("Panel_click_treasure", [this] { openAdvance(); });
    onTap("Button_up", [this] { openAdvance(); });
    onTap("Button_treasure_tips", [this] {
      if (const TreasureData* treasure = shown())
        utils::showBubbleTips(get("Button_treasure_tips"), treasure->config().desp);
    });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "021.txt"}); });
    onTap("Button_draw", [] { retrieveTreasureProxy().reqFetchAstrologyData(); });
    onTap("Button_resolve", [] { openView(TREASURE_RESOLVE_LAYER); });
    onTap("Button_close", [] { openView(HOME_SCENE); });
    mediator().on(NOTI_TREASURE_UPGRADE, [this](int id) { onTreasureUpgrade(id); });
    mediator().on(NOTI_TREASURE_COMPONENT_UPGRADE, [this](int id) { onPartUpgrade(id); });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this](const auto&) { onBagChange(); });
  }

  void startView() override {
    for (const TreasureData* treasure : retrieveTreasureProxy().listTreasure()) data_.push_back(treasure->id());
    wheel_->reloadData(static_cast<int>(data_.size()));
    wheel_->runItemCenterByIndex(0);
    // Called directly so that the first treasure is drawn at once, without waiting for the wheel
    // to report that it has settled.
    focus(0);
    updateTotalCE();
    showWithScene();
  }

  // Looks the treasure up by id on each call instead of keeping pointers, so callers get what the
  // proxy holds now. An index outside the list gives null.
  const TreasureData* treasureAt(int index) const {
    return index >= 0 && index < std::ssize(data_)
               ? retrieveTreasureProxy().dataTreasureByID(data_[static_cast<std::size_t>(index)])
               : nullptr;
  }
  const TreasureData* shown() const { return treasureAt(shown_index_); }

  void fillCell(TableViewCell& cell, int index) {
    auto& treasure = cell.hold<TreasureCell>();
    if (const TreasureData* data = treasureAt(index)) treasure.setData(*data);
    // Selection is set on every fill, not only in focus, because a cell may be filled after its
    // treasure took the middle. While the wheel moves centred_ is empty and equals no index, so
    // cells are filled as not selected.
    treasure.setSelect(centred_ == index);
    // The middle cell is enlarged, so it is raised to be drawn over its neighbours.
    cell.setZOrder(centred_ == index ? 1 : 0);
  }

  // Null when the wheel has no cell for the index at the moment; callers then skip the redraw, and
  // fillCell brings such a cell up to date when it is next filled.
  TreasureCell* cellAt(int index) const {
    TableViewCell* cell = wheel_->getCellByIndex(index);
    return cell ? cell->content<TreasureCell>() : nullptr;
  }

  void loseFocus() {
    if (!centred_) return;
    if (TreasureCell* cell = cellAt(*centred_)) {
      cell->setSelect(false);
      if (cell->parent()) cell->parent()->setZOrder(0);
    }
    // Only the highlight is dropped. shown_index_ stays, so the panel goes on showing the last
    // treasure and its buttons still act on it.
    centred_.reset();
  }

  void focus(int index) {
    centred_ = index;
    if (TreasureCell* cell = cellAt(index)) {
      cell->setSelect(true);
      if (cell->parent()) cell->parent()->setZOrder(1);
    }
    // Settling back on the treasure already shown redraws nothing. The flag is needed for the
    // first time, because shown_index_ starts at 0 and would already match index 0.
    if (index != shown_index_ || !shown_once_) showTreasure(index);
  }

  void refillCellOf(int treasure_id) {
    const auto found = std::ranges::find(data_, treasure_id);
    if (found == data_.end()) return;
    const int index = static_cast<int>(found - data_.begin());
    if (TreasureCell* cell = cellAt(index)) {
      if (const TreasureData* treasure = treasureAt(index)) cell->setData(*treasure);
    }
  }

  void showTreasure(int index) {
    const TreasureData* treasure = treasureAt(index);
    if (!treasure) return;
    // Has to be read before shown_index_ changes, since shown() goes by that index; afterwards the
    // effects of the treasure being left could no longer be found.
    const TreasureData* before = shown_once_ ? shown() : nullptr;
    if (before && before->id() != treasure->id()) stopTreasureEffects(*this, before->id());
    shown_index_ = index;
    shown_once_ = true;
    drawShown();
  }

  // Redraws everything about the shown treasure and needs one to exist, as it dereferences shown()
  // unchecked. The notification handlers test shown_once_ first, which showTreasure sets only
  // after it has found a treasure.
  void drawShown() {
    const TreasureData& treasure = *shown();
    const int quality = treasure.quality();
    get<Text>("Text_treasure").setText(treasure.getFullName());
    const std::optional<TreasureSkill> skill = treasure.dataMainSkill();
    // A treasure may have no main skill, or a skill without a data row; the name is then left
    // blank.
    get<Text>("Text_name").setText(skill && skill->data ? skill->data->name : "");
    utils::setSprite(get<Image>("Sprite_skill_icon"), treasure.config().skill_res, ART_TYPE::SKILL_ICON);
    utils::setSprite(get<Image>("Sprite_treasure_icon"), treasure.config().res_name, ART_TYPE::TREASURE_ICONS);
    for (int slot = 1; slot <= PART_SLOTS; ++slot)
      get<Image>(fmt::format("Sprite_part_bg_{}", slot)).setImage(fmt::format("s_treasure_rare_cbg{}.png", quality));
    get<Image>("Sprite_bg").setImage(treasureBackground(quality));
    Text& description = get<Text>("Text_skill_info");
    const bool active = treasure.isActive();
    // An active treasure has its own level's numbers in green and its effects running. An inactive
    // one describes level 1 in grey, as a preview, and has its effects stopped.
    if (active) {
      utils::setRichString(description, treasure.getMainSkillDescription(
                                            {.value_format = "<#00FF00><outLine 1><outLineColor #025800>%s<!>"}));
      playTreasureEffects(*this, "Node_treasure", treasure.id());
    } else {
      utils::setRichString(description, "<#4D4D4D>" + treasure.getMainSkillDescription({.level = 1}));
      stopTreasureEffects(*this, treasure.id());
    }
    get<Text>("Text_up_btn").setText(tr(active ? "TREASURE_ADVANCE_TEXT" : "TREASURE_ACTIVATE_TEXT"));
    utils::setGray(get("Sprite_treasure_icon"), !active);
    utils::setGray(get("Sprite_skill_icon"), !active);
    get<Text>("Text_treasure_des").setText(treasure.config().desp);
    get("Text_treasure_des").setVisible(!active);
    get("Button_treasure_tips").setVisible(active);
    properties_->getTableView().setVisible(active);
    // An inactive treasure leaves the old rows in place, which is harmless because the list has
    // just been hidden.
    if (active) properties_->reload(treasure.listComponentProperty());
    drawCE();
    drawParts();
    drawUpGlow();
  }

  void drawCE() {
    const int ce = shown()->numberAllCombatEffectiveness();
    get<Text>("Text_right_ce").setText(std::to_string(ce));
    get("Text_right_ce").setVisible(ce > 0);
    get("Label_right_ce").setVisible(ce > 0);
  }

  void drawUpGlow() {
    // Shared by drawShown and onBagChange, since the glow depends on the bag as well as on the
    // treasure.
    utils::setBtnFinishAnim(get("Button_up"),
                            static_cast<bool>(retrieveTreasureProxy().checkTreasureCanUpgrade(shown()->id())));
  }

  void drawParts() {
    const std::vector<TreasureComponentData>& parts = shown()->listComponents();
    std::array<bool, PART_SLOTS> used{};
    for (std::size_t k = 0; k < parts.size() && k < PART_SLOTS; ++k) {
      // The table row is the number of parts less one: three parts use {1, 4, 7}, so the second
      // part goes to slot 4. With no parts the loop does not run and the row is never looked up.
      // The table covers one to seven parts.
      const int slot = NUMBER_POSITION_PAIRS[parts.size() - 1][k];
      used[static_cast<std::size_t>(slot - 1)] = true;
      drawPart(slot, parts[k]);
    }
    // Slots the present treasure does not use are hidden, or the parts of one shown earlier would
    // remain.
    for (int slot = 1; slot <= PART_SLOTS; ++slot)
      get(fmt::format("Node_part_{}", slot)).setVisible(used[static_cast<std::size_t>(slot - 1)]);
  }

  // Makes the slot's cell on first use and finds it again by name later, so the click handler is
  // added only once. The handler asks the tapped cell for its part, and so follows whatever part
  // was drawn there last.
  TreasureCoponentCell& partCell(int slot) {
    Node& holder = get(fmt::format("Node_part_{}", slot));
    if (auto* cell = holder.child<TreasureCoponentCell>("part_cell")) return *cell;
    auto& cell = holder.add<TreasureCoponentCell>();
    cell.setName("part_cell");
    cell.setAnchor({0.5, 0.5});
    cell.setTouchEnabled(true);
    cell.addClickHandler(*this, [this](TreasureCoponentCell& tapped) { openPart(tapped.partId()); });
    return cell;
  }

  void drawPart(int slot, const TreasureComponentData& part) {
    TreasureCoponentCell& cell = partCell(slot);
    cell.setData(part);
    Node& plus = get(fmt::format("Sprite_part_plus_{}", slot));
    // Redraws come often, after upgrades and bag changes. Stopping the old bob first keeps them
    // from piling up, and also ends it when the plus is no longer wanted.
    plus.stopActionsByTag(BOB_TAG);
    const bool can_activate =
        !part.isActive() && static_cast<bool>(retrieveTreasureProxy().checkTreasureComponentCanUpgrade(&part));
    plus.setVisible(can_activate);
    if (can_activate) plus.runAction(bobbing(), BOB_TAG);
    // The plus sign belongs to parts that are not active yet; active ones show their own mark
    // through the cell.
    if (part.isActive()) cell.checkCanUpgrade();
  }

  void openPart(int part_id) {
    soundManager().playEffect("button_click.mp3");
    const TreasureData* treasure = shown();
    if (!treasure) return;
    openView(TREASURE_COMPONENT_ADVANCE_LAYER, {.treasure_id = treasure->id(), .component_id = part_id});
  }

  void openAdvance() {
    soundManager().playEffect("button_click.mp3");
    if (const TreasureData* treasure = shown()) openView(TREASURE_ADVANCE_LAYER, {.treasure_id = treasure->id()});
  }

  void updateTotalCE() {
    get<Text>("BF_treasure_ce").setText(std::to_string(retrieveTreasureProxy().getTreasureCEValue()));
  }

  void onTreasureUpgrade(int treasure_id) {
    if (!shown_once_) return;
    // This redraws the shown treasure, whichever one was upgraded; the line after it updates the
    // wheel cell by the id received.
    drawShown();
    refillCellOf(treasure_id);
    updateTotalCE();
  }

  void onPartUpgrade(int part_id) {
    if (!shown_once_) return;
    // The red dot on a wheel cell also covers the parts, so the cell is refilled although the
    // treasure itself has not changed.
    refillCellOf(shown()->id());
    const TreasureComponentData* part = shown()->dataComponentByID(part_id);
    if (part) get(fmt::format("Sprite_part_plus_{}", slotOf(part_id))).setVisible(false);
    drawShown();
    updateTotalCE();
  }

  // Goes through the same table as drawParts, so both agree on the place: the third of five parts
  // is in slot 4. An id not among the parts gives slot 1, which is why onPartUpgrade looks the
  // part up first.
  int slotOf(int part_id) const {
    const std::vector<TreasureComponentData>& parts = shown()->listComponents();
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (parts[k].id() == part_id) return NUMBER_POSITION_PAIRS[parts.size() - 1][k];
    }
    return 1;
  }

  void onBagChange() {
    // New items can change what may be upgraded on any treasure, so all indexes are tried and
    // those without a cell are skipped.
    for (int index = 0; index < std::ssize(data_); ++index) {
      if (TreasureCell* cell = cellAt(index)) cell->setData(*treasureAt(index));
    }
    if (!shown_once_) return;
    drawParts();
    drawUpGlow();
  }

  std::vector<int> data_;  // treasure ids in the order of the opening
  // The highlighted index, empty while the wheel moves, unlike shown_index_, which keeps the last
  // treasure drawn.
  std::optional<int> centred_;
  int shown_index_ = 0;
  bool shown_once_ = false;
  Bound<ArcTableView> wheel_{this, "Node_left_center"};
  BoundList<TreasureProCell, TreasureProperty> properties_{this, "Panel_pro_comtent"};
};

}  // namespace

void registerTreasureScene(ViewRegistry& views) { views.add<TreasureScene>(TREASURE_SCENE); }

}  // namespace tarvo::treasure
