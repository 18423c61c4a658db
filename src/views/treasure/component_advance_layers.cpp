// The parts of a treasure, one chosen and levelled: its bonuses now and after, the cost beside what is held; and the
// display of a part before and after a level.
#include "config/client_localize.h"
#include "config/tables/item_info_config.h"
#include "frame/sound_manager.h"
#include "models/bag/notifications.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/animations.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo::treasure {
namespace {

// Drives two dialogs: one picks a treasure's part and asks for its next level, the other compares
// the part before and after. The first finds its treasure and part in the proxy each time it
// draws, by treasure_id_ and cur_index_. Its button only sends a request;
// NOTI_TREASURE_COMPONENT_UPGRADE then renews the row, opens the second dialog with both states of
// the part and redraws the chosen part's details. The second dialog works from its arguments
// alone, so it needs no treasure to be looked up.
constexpr int PROPERTY_LINES = 3;

std::string nameWithColon(const TreasureProperty& property) {
  return property.pro_name + tr("CHARACTER_CHINESE_COLON");
}

class TreasureComponentAdvanceLayer final : public DialogView<TreasureComponentAdvanceArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "treasure/TreasureComponentAdvanceLayer.csb", .full_screen = true, .auto_visible = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_up", [this] { upClick(); });
    parts_->setCellName("part_cell");
    parts_->onCreate(*this, [](TreasureCoponentCell& cell) {
      cell.setScale(1.15);
      // The cell's own touch is off here; the choice is made through the list's onTouch() below.
      cell.setTouchEnabled(false);
    });
    parts_->onUpdate(*this, [this](TreasureCoponentCell& cell, const TreasureComponentData&, int index) {
      // The selection belongs to the position and not to the part's data, so it is applied again
      // whenever a cell is updated.
      index == cur_index_ ? cell.showSelected() : cell.showUnselected();
      cell.checkCanUpgrade();
    });
    parts_->onTouch(*this, [this](TreasureCoponentCell&, const TreasureComponentData&, int index) { choose(index); });
    // The id names the part that was levelled, which need not be the chosen one. Its row is
    // renewed first, then the details of whichever part is chosen.
    mediator().on(NOTI_TREASURE_COMPONENT_UPGRADE, [this](int id) {
      onComponentAdvance(id);
      updateCurrentComponent();
    });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this](const auto&) { onBagItemChg(); });
  }

  void startView(const TreasureComponentAdvanceArgs& args) override {
    // data() looks the treasure up by this id, so it must be set first.
    treasure_id_ = args.treasure_id;
    const std::vector<TreasureComponentData> parts = data();
    const auto chosen = std::ranges::find(parts, args.component_id, &TreasureComponentData::id);
    // The chosen part is kept as a position: among the ids 11, 12 and 13, asking for 12 gives 1.
    // An id that is not there falls back to 0, the first part.
    cur_index_ = chosen == parts.end() ? 0 : static_cast<int>(chosen - parts.begin());
    updateLayer();
    showWithLayer();
  }

  // The model's own parts, whose levels its replies set.
  std::vector<TreasureComponentData> data() const {
    const TreasureData* treasure = retrieveTreasureProxy().dataTreasureByID(treasure_id_);
    return treasure ? treasure->listComponents() : std::vector<TreasureComponentData>{};
  }
  // Gives null for an unknown treasure or a position past its last part, and the callers then do
  // nothing. The pointer leads into the model's own list, so it is fetched anew for each use
  // instead of being kept.
  const TreasureComponentData* current() const {
    const TreasureData* treasure = retrieveTreasureProxy().dataTreasureByID(treasure_id_);
    if (!treasure || cur_index_ >= std::ssize(treasure->listComponents())) return nullptr;
    return &treasure->listComponents()[static_cast<std::size_t>(cur_index_)];
  }

  void updateLayer() {
    parts_->reload(data());
    // With more than four parts the chosen one may lie outside the visible rows, so the list is
    // moved to it.
    if (parts_->entries().size() > 4) parts_->offsetByCellIndex(cur_index_);
    updateCurrentComponent();
  }

  void choose(int index) {
    soundManager().playEffect("button_click.mp3");
    // The sound has already played, so a tap on the part already chosen still clicks but redraws
    // nothing.
    if (index == cur_index_) return;
    // The old cell must be unmarked before cur_index_ changes, as its position is known only from
    // there. A position without a cell gives null, and the onUpdate() handler marks the row by
    // cur_index_ when it is filled.
    if (auto* old_cell = parts_->getCellByIndex(cur_index_)) old_cell->showUnselected();
    cur_index_ = index;
    if (auto* cell = parts_->getCellByIndex(index)) cell->showSelected();
    updateCurrentComponent();
  }

  void updateCurrentComponent() {
    const TreasureComponentData* part = current();
    if (!part) return;
    const TreasureItemLvRow* next = part->levelConfigByNextLevel();
    // At the top level there is no next row, so the part is compared with its own level; the lines
    // then still list its bonuses, with the arrow and the new value hidden.
    const std::vector<TreasurePropertyChange> lines =
        part->listPropertyChange(part->level(), next ? next->item_lv : part->level());
    for (int line = 1; line <= PROPERTY_LINES; ++line) {
      const std::size_t k = static_cast<std::size_t>(line - 1);
      get(fmt::format("Panel_pro_line{}", line)).setVisible(k < lines.size());
      if (k >= lines.size()) continue;
      const TreasurePropertyChange& change = lines[k];
      get<Text>(fmt::format("Text_pro_name_{}", line)).setText(nameWithColon(change.after));
      // At the top level this is the only value left visible, so it takes the one from
      // change.after.
      get<Text>(fmt::format("Text_old_pro_{}", line))
          .setText(plainPercent(next ? change.before : change.after.pro_value));
      get<Text>(fmt::format("Text_new_pro_{}", line)).setText(plainPercent(change.after.pro_value));
      get(fmt::format("Sprite_arrow_{}", line)).setVisible(next != nullptr);
      get(fmt::format("Text_new_pro_{}", line)).setVisible(next != nullptr);
    }
    get("Button_up").setVisible(next != nullptr);
    get("Panel_item_list").setVisible(next != nullptr);
    get("Text_max_tips").setVisible(next == nullptr);
    if (next) {
      costs_.fill(next->resource_id, next->resource_num);
      // The animation plays only when the proxy finds the upgrade possible; its answer is not a
      // plain bool, hence the cast.
      utils::setBtnFinishAnim(get("Button_up"),
                              static_cast<bool>(retrieveTreasureProxy().checkTreasureComponentCanUpgrade(part)));
      // For a part not yet active the next level is its activation, so the button is worded
      // differently.
      get<Text>("Text_up_btn").setText(tr(part->isActive() ? "TREASURE_ADVANCE_TEXT" : "TREASURE_ACTIVATE_TEXT"));
    } else {
      costs_.clear();
      utils::setBtnFinishAnim(get("Button_up"), false);
    }
    // Built on the first draw and only refilled afterwards; adding a cell on each draw would stack
    // them on the same node.
    if (!big_cell_) {
      big_cell_ = &get("Node_component").add<TreasureCoponentCell>();
      big_cell_->setAnchor({0.5, 0.5});
      big_cell_->setScale(1.4);
      big_cell_->setTouchEnabled(false);
    }
    big_cell_->setData(*part);
    Text& name = get<Text>("Text_component_name");
    name.setText(part->config().item_name);
    name.setTextColor(itemNameColor(part->quality()));
    get<Image>("Sprite_rare_bg").setImage(treasureBackground(part->quality()));
  }

  // Nothing on the screen changes yet: the new level appears only with the upgrade notification.
  void upClick() {
    if (const TreasureComponentData* part = current()) retrieveTreasureProxy().reqComponentUpgrade(part->id());
  }

  void onComponentAdvance(int part_id) {
    const std::vector<TreasureComponentData> parts = data();
    const auto found = std::ranges::find(parts, part_id, &TreasureComponentData::id);
    const bool known = found != parts.end();
    if (known) {
      const int index = static_cast<int>(found - parts.begin());
      // The list holds copies made at the last reload, so the entry is replaced as well as the
      // cell. With the cell alone, a later refill would bring back the old level.
      parts_->set(index, *found);
      if (auto* cell = parts_->getCellByIndex(index)) {
        cell->setData(*found);
        cell->checkCanUpgrade();
        cell->playUpgradeAnim();
      }
    }
    // Level 1 now means level 0 before, so the part has just been activated. An id outside this
    // treasure gets the general text and no display.
    playFloatText(known && found->level() == 1 ? "TREASURE_ACTIVATE_SUCCESS" : "TREASURE_ADVANCE_SUCCESS");
    if (known) {
      // The model already holds the new level, so the earlier state is built again from the level
      // below: a part now at 5 is shown beside one at 4.
      openView(TREASURE_COMPONENT_ADVANCE_DISPLAY_LAYER,
               {.data = *found, .old_data = TreasureComponentData::create(part_id, found->level() - 1)});
    }
    soundManager().playEffect("rune_up.mp3");
  }

  void playFloatText(std::string_view key) {
    // One text at a time: while the last one is still there, a further upgrade adds none.
    // auto_remove frees the name once it has played.
    if (getElementNode("upgrade_anim")) return;
    Node& panel = get("Panel");
    TimelineNode* text = playElementAnim("upgrade_anim", {.res_path = "card/CardPropertyFloatNode.csb",
                                                          .parent_node = "Panel",
                                                          .offset = {panel.width() / 2, panel.height() / 2},
                                                          .loop = false,
                                                          .auto_remove = true});
    if (Text* info = text ? text->find<Text>("Text_info") : nullptr) info->setText(tr(key));
  }

  void onBagItemChg() {
    parts_->forEachCell([](TreasureCoponentCell& cell, int) { cell.checkCanUpgrade(); });
    costs_.refresh();
  }

  int treasure_id_ = 0;
  // A position in the treasure's parts, shared by the list and the details, so both must keep the
  // model's order.
  int cur_index_ = 0;
  // Null until the first draw; the cell belongs to Node_component and is only borrowed here.
  TreasureCoponentCell* big_cell_ = nullptr;
  CostSlots costs_{*this};
  BoundList<TreasureCoponentCell, TreasureComponentData> parts_{this, "Panel_component_list"};
};

class TreasureComponentAdvanceDisplayLayer final : public View<TreasureComponentDisplayArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureComponentAdvanceDisplayLayer.csb",
                                     .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { close(); });
    // The opening part plays once, and its end starts the looping one.
    timeline().play("action", *this, [this] { timeline().play("repeat", true); });
    playElementAnim("title_light", {.res_path = "common/CommonLightNode.csb", .parent_node = "Node_titlelight"});
  }

  void startView(const TreasureComponentDisplayArgs& args) override {
    // Both states are needed for the comparison; with either missing nothing is filled in.
    if (!args.data || !args.old_data) return;
    const TreasureComponentData& now = *args.data;
    const TreasureComponentData& old = *args.old_data;
    placeCell("Node_component_1", old);
    placeCell("Node_component_2", now);
    get<Text>("Text_name_old").setText(old.config().item_name);
    get<Text>("Text_name_new").setText(now.config().item_name);
    get<Text>("BitmapFontLabel_old").setText(std::to_string(old.numberCombatEffectiveness()));
    utils::makeUpdateScrollText(get<Text>("BitmapFontLabel_new"),
                                {.from = 0,
                                 .to = static_cast<double>(now.numberCombatEffectiveness()),
                                 .format = NumberFormat("%d"),
                                 .frames = 30,
                                 .least_step = 1});
    // Compares exactly the two levels passed in, so each row's old and new values match the two
    // cells above.
    const std::vector<TreasurePropertyChange> changes = now.listPropertyChange(old.level(), now.level());
    for (int row = 1; row <= 2; ++row) {
      const std::size_t k = static_cast<std::size_t>(row - 1);
      const bool shown = k < changes.size();
      // The names come from a loop, so the format string is not a constant that can be checked at
      // compile time; fmt::runtime() allows that. A missing second change hides all three nodes of
      // its row.
      for (const std::string_view node : {"Label_pro_{}", "Text_old_pro_{}", "Text_new_pro_{}"})
        get(fmt::format(fmt::runtime(node), row)).setVisible(shown);
      if (!shown) continue;
      get<Text>(fmt::format("Label_pro_{}", row)).setText(nameWithColon(changes[k].after));
      get<Text>(fmt::format("Text_old_pro_{}", row)).setText(partPercent(changes[k].before));
      get<Text>(fmt::format("Text_new_pro_{}", row)).setText(partPercent(changes[k].after.pro_value));
    }
    // An old level of 0 means the part was activated rather than advanced, which has a title
    // picture of its own.
    get<Image>("Sprite_title").setImage(old.level() == 0 ? "s_treasure_t14.png" : "s_treasure_t15.png");
    showWithLayer();
    soundManager().playEffect("level_up_music.mp3");
  }

  // Centres the cell by its middle: in a holder of 100 by 80 it stands at 50, 40. Each call adds a
  // new cell, so it is meant for one call per holder.
  void placeCell(std::string_view holder, const TreasureComponentData& part) {
    Node& place = get(holder);
    auto& cell = place.add<TreasureCoponentCell>();
    cell.setAnchor({0.5, 0.5});
    cell.setPosition({place.width() / 2, place.height() / 2});
    cell.setScale(1.3);
    cell.setTouchEnabled(false);
    cell.setData(part);
  }
};

}  // namespace

void registerComponentAdvanceLayers(ViewRegistry& views) {
  views.add<TreasureComponentAdvanceLayer>(TREASURE_COMPONENT_ADVANCE_LAYER,
                                           [] { return TreasureComponentAdvanceArgs{.treasure_id = 1401}; });
  // The default arguments are one part at levels 2 and 1, since startView() needs both states to
  // show anything.
  views.add<TreasureComponentAdvanceDisplayLayer>(TREASURE_COMPONENT_ADVANCE_DISPLAY_LAYER, [] {
    return TreasureComponentDisplayArgs{.data = TreasureComponentData::create(14011, 2),
                                        .old_data = TreasureComponentData::create(14011, 1)};
  });
}

}  // namespace tarvo::treasure
