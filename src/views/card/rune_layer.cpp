// The rune dialog: one rune of a hero, strengthened for gold up to the hero's level, and advanced with materials once
// it stands high enough.
#include "base/numbers.h"
#include "battle/unit/progression.h"
#include "battle/unit/property.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/table_lookups.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/rune_info_config.h"
#include "config/tables/rune_lv_config.h"
#include "config/tables/rune_lv_gold_config.h"
#include "config/tables/rune_step_config.h"
#include "engine/action.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/player/game_data.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "ui/icons.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/card_pages.h"
#include "views/card/card_views.h"

namespace tarvo::card {
namespace {

constexpr int RUNE_SLOTS = 4;
constexpr int MATERIALS = 3;
// Seconds that bag and player changes wait before the dialog redraws, so that a burst of them
// costs one redraw.
constexpr double REDRAW_DELAY = 0.2;
const Color RED{255, 0, 0};
const Color GREEN{0, 255, 0};

// Carries the tapped slot, counted from 1, from a RuneNode1 to the RuneLayer, so the entries need
// no pointer back to the dialog.
inline constexpr Notification<int> NOTI_RUNE_SELECTED{"noti_rune_selected"};

// Slots count from 1 and the vector from 0, so slot 3 reads runes[2]. A slot out of range and a
// rune with id 0 both give null, and callers treat them alike as an empty place. The pointer leads
// into the card's own vector: it holds only while that card lives and its runes are not resized.
const Rune* runeAt(const UnitData& card, int slot) {
  const auto index = static_cast<std::size_t>(slot - 1);
  return slot >= 1 && index < card.runes.size() && card.runes[index].id != 0 ? &card.runes[index] : nullptr;
}

// What a rune adds to the property of that slot of its level row, at a level and gradation.
double runeValue(const Rune& rune, int level, std::size_t slot) {
  const RuneLvRow* row = configReader().read(RUNE_LV_CONFIG, rune.id);
  if (!row) return 0;
  // The level is changed on a copy, so drawStrengthen can ask for a level the rune has not reached
  // while the card stays as it is.
  Rune at = rune;
  at.strengthen = level;
  const PropertyField* field = findProperty(static_cast<int>(row->prop_type[slot]));
  // The property is computed from this one rune alone, then a single field is picked. A type
  // without a field counts as 0, like a rune without a level row.
  return field ? getRuneProperty(configReader(), std::span(&at, 1))[*field] : 0;
}

std::string propertyName(Property type) {
  return getPropertyCnNameByID(static_cast<int>(type)) + tr("CHARACTER_CHINESE_COLON");
}

// The tables hold shares in ten-thousandths: 1250 / 100.0 gives 12.5, shown as a percentage.
std::string percent(int ten_thousandths) { return utils::numberToString(ten_thousandths / 100.0, 2) + "%"; }

// One rune of the row to choose from.
class RuneNode1 final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/RuneNode1.csb"};

  // Runs again at each redraw of the dialog, so the old icon has to go before the new one is
  // added, or they would pile up.
  void setData(const Rune& rune, int slot) {
    slot_ = slot;
    Node& icon = get("Panel_Icon");
    icon.removeAllChildren();
    if (const RuneInfoRow* row = configReader().read(RUNE_INFO_CONFIG, rune.id)) {
      utils::addRuneIcon(icon, *row, rune.gradation, 0.8);
    }
    const GradationQuality look = runeQuality(rune.gradation);
    // The sub-quality is the number of marks lit: at 2, marks 1 and 2 show and 3 and 4 are hidden.
    // The quality picks the picture of the marks, the frame and the background.
    for (int mark = 1; mark <= RUNE_SLOTS; ++mark) {
      Image& star = get<Image>(fmt::format("Rune_Star{}", mark));
      star.setVisible(mark <= look.sub_quality);
      if (mark <= look.sub_quality) star.setImage(fmt::format("s_common_frame_flag_{}.png", look.quality));
    }
    get<Image>("Spr_Frame").setImage(fmt::format("s_common_item_frame_{}.png", look.quality));
    get<Image>("Image_Bg").setImage(fmt::format("s_common_item_bg_{}.png", look.quality));
    get<Text>("Text_Lv").setText(fmt::format("Lv.{}", rune.strengthen));
    drawRuneFlag(get<Image>("Sprite_Flag"), rune);
  }

  void setSelected(bool selected) { get("Rune").setVisible(selected); }
  void playUpAnim() { timeline().play("action"); }

 private:
  void onCreate() override {
    onTap("Panel_Container", [this] {
      // The slot stays 0 until setData has run, and a tap before that sends nothing.
      if (slot_ > 0) sendNotification(NOTI_RUNE_SELECTED, slot_);
    });
  }

  int slot_ = 0;
};

// The state is the card in unit_data_ and the chosen slot in current_idx_; redraw derives the
// panels from these two. Buttons only send requests through the deck proxy. The results come back
// as notifications that replace the card and redraw, so no handler changes a rune here.
class RuneLayer final : public DialogView<RuneArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "card/RuneLayer.csb", .singleton = true, .full_screen = true, .can_save_state = true};

  // Saves the slot chosen now, not the one the dialog was opened with. startView takes the same
  // arguments, so a restored dialog shows the same rune.
  std::any saveUIArgs() const override { return RuneArgs{.idx = current_idx_, .unit_data = unit_data_}; }

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_Strengthen1", [this] { strengthen(RuneStrengthen::SINGLE_SINGLE); });
    onTap("Button_Strengthen5", [this] { strengthen(RuneStrengthen::SINGLE_MULTI); });
    onTap("Button_Gradation", [this] {
      // The request counts runes from 0 while current_idx_ counts from 1: the third rune goes out
      // as 2.
      if (unit_data_) retrieveDeckProxy().reqRuneGradationUp(unit_data_->id, current_idx_ - 1);
    });
    // n is captured by value, since the loop variable is gone by the time a panel is tapped.
    for (int n = 1; n <= MATERIALS; ++n) onTap(fmt::format("Panel_MIcon{}", n), [this, n] { fetchMaterial(n); });
    Mediator& mediator = this->mediator("RuneLayerMediator");
    mediator.on(NOTI_RUNE_SELECTED, [this](int slot) { updateRune(slot); });
    // The new card is stored and drawn first, so the animation plays over the new numbers. The
    // earlier values for the floating texts come from the change itself, because unit_data_ no
    // longer holds them.
    mediator.on(NOTI_RUNE_CHANGED, [this](const RuneChange& change) {
      updateUnit(change.unit_data);
      playUpAnim(change);
    });
    mediator.on(NOTI_CARD_GRADATION_UP, [this](const CardPtr& card) { updateUnit(card); });
    // Held materials and gold colour the costs, so both kinds of change need a redraw. One
    // purchase can raise several of them, hence the delayed form.
    mediator.on(NOTI_BAG_ITEM_CHANGE, [this] { delayUpdateCurrentRune(); });
    mediator.on(NOTI_PLAYER_INFO_CHANGED, [this] { delayUpdateCurrentRune(); });
  }

  void startView(const RuneArgs& args) override {
    // Without a card nothing is built and showWithLayer is not reached.
    if (!args.unit_data) return;
    // The index is later used for entries_ and must lie in 1 to 4: 0 opens the first rune and 9
    // the last.
    current_idx_ = std::clamp(args.idx, 1, RUNE_SLOTS);
    unit_data_ = args.unit_data;
    for (int slot = 1; slot <= RUNE_SLOTS; ++slot) {
      const Rune* rune = runeAt(*unit_data_, slot);
      // An empty slot gets no entry and its pointer stays null, which is why each later use of
      // entries_ tests it.
      if (!rune) continue;
      Node& holder = get(fmt::format("MenuNode{}", slot));
      auto& entry = holder.add<RuneNode1>();
      entry.setAnchor({0.5, 0.5});
      entry.setPosition(holder.size().center());
      entry.setData(*rune, slot);
      entry.setSelected(slot == current_idx_);
      entries_[static_cast<std::size_t>(slot - 1)] = &entry;
    }
    redraw();
    showWithLayer();
  }

  // Moves the highlight only when the slot changes, but redraws in either case.
  void updateRune(int slot) {
    if (slot != current_idx_) {
      current_idx_ = slot;
      for (int i = 1; i <= RUNE_SLOTS; ++i) {
        if (RuneNode1* entry = entries_[static_cast<std::size_t>(i - 1)]) entry->setSelected(i == slot);
      }
    }
    redraw();
  }

  void updateUnit(const CardPtr& card) {
    if (!card) return;
    unit_data_ = card;
    redraw();
  }

  // The first change starts the timer and further ones are dropped while dirty_ is set. The timer
  // tests the flag again: if updateRune or updateUnit has redrawn in the meantime, it has nothing
  // left to do.
  void delayUpdateCurrentRune() {
    if (dirty_) return;
    dirty_ = true;
    after(REDRAW_DELAY, [this] {
      if (dirty_) redraw();
    });
  }

  void redraw() {
    // Cleared before the early return below, so that a missing rune cannot leave the flag set and
    // block later delayed redraws.
    dirty_ = false;
    const Rune* rune = unit_data_ ? runeAt(*unit_data_, current_idx_) : nullptr;
    if (!rune) return;
    Node& icon = get("Panel_Current");
    icon.removeAllChildren();
    const RuneInfoRow* info = configReader().read(RUNE_INFO_CONFIG, rune->id);
    if (info) utils::addRuneIcon(icon, *info, rune->gradation);
    get<Text>("Rune_Name").setText(info ? info->rune_name : "");
    if (const auto grade = gradationColor(rune->gradation)) {
      Text& text = get<Text>("Rune_GradationLv");
      text.setText(grade->name);
      text.setTextColor(grade->color);
    }
    // The whole row is refilled, not just the chosen rune, because the card as a whole may have
    // been replaced. Entries are filled here but created only in startView.
    for (int slot = 1; slot <= RUNE_SLOTS; ++slot) {
      const Rune* each = runeAt(*unit_data_, slot);
      if (RuneNode1* entry = entries_[static_cast<std::size_t>(slot - 1)]; entry && each) entry->setData(*each, slot);
    }
    drawStrengthen(*rune);
    drawAdvance(*rune);
    get<Text>("Text_RuneLv").setText(fmt::format("Lv{}", rune->strengthen));
    drawGold(*rune);
    // At the top level both strengthen buttons are disabled and dimmed, and Panel_Max takes the
    // place of Panel_NotMax. The gradation has its own pair of panels below, as a rune can reach
    // one limit before the other.
    const bool level_top = rune->strengthen >= RUNE_STRENGTHEN_MAX;
    for (const char* button : {"Button_Strengthen1", "Button_Strengthen5"}) {
      get<Button>(button).setEnabled(!level_top);
      get<Button>(button).setBright(!level_top);
    }
    get("Panel_Max").setVisible(level_top);
    get("Panel_NotMax").setVisible(!level_top);
    const bool gradation_top = rune->gradation >= RUNE_GRADATION_MAX;
    get("Panel_Max1").setVisible(gradation_top);
    get("Panel_NotMax1").setVisible(!gradation_top);
    get("Row_Materials").setVisible(!gradation_top);
  }

  // Shows each property at the present level and one level higher. The preview is a single step,
  // whichever strengthen button is used later.
  void drawStrengthen(const Rune& rune) {
    const RuneLvRow* row = configReader().read(RUNE_LV_CONFIG, rune.id);
    if (!row) return;
    for (std::size_t n = 0; n < row->prop_type.size(); ++n) {
      get<Text>(fmt::format("Text_PropertyName{}", n + 1)).setText(propertyName(row->prop_type[n]));
      get<Text>(fmt::format("Text_PropertyOld{}", n + 1))
          .setText(fmt::format("{:.1f}", runeValue(rune, rune.strengthen, n)));
      get<Text>(fmt::format("Text_PropertyNew{}", n + 1))
          .setText(fmt::format(">>> {:.1f}", runeValue(rune, rune.strengthen + 1, n)));
    }
  }

  void drawAdvance(const Rune& rune) {
    // The row of the present gradation holds both its property values and what leaving it takes:
    // the rune level and the materials. The row of the next gradation is read only for the
    // preview.
    step_config_ = configReader().read(RUNE_STEP_CONFIG, runeStepKey(rune.id, rune.gradation));
    // Emptied before the early return and before drawMaterial refills it, so a tap cannot fetch a
    // material of the rune shown before.
    item_info_ = {};
    if (!step_config_) return;
    const RuneStepRow* next = rune.gradation <= RUNE_GRADATION_MAX
                                  ? configReader().read(RUNE_STEP_CONFIG, runeStepKey(rune.id, rune.gradation + 1))
                                  : nullptr;
    Text& need = get<Text>("Text_LvNeed");
    need.setText(std::to_string(step_config_->need_rune_lv));
    need.setTextColor(rune.strengthen < step_config_->need_rune_lv ? RED : GREEN);
    // The level alone is not enough. With a need of 20, a rune at 19 shows the number in red and
    // one at 20 in green, but at the highest gradation the button stays off even then.
    const bool can_advance = rune.strengthen >= step_config_->need_rune_lv && rune.gradation < RUNE_GRADATION_MAX;
    get<Button>("Button_Gradation").setEnabled(can_advance);
    get<Button>("Button_Gradation").setBright(can_advance);
    for (std::size_t n = 0; n < step_config_->prop_type.size(); ++n) {
      // These widget names carry an extra 1 before the index: the first property is
      // Text_PropertyName11, apart from Text_PropertyName1 in the strengthen part.
      get<Text>(fmt::format("Text_PropertyName1{}", n + 1)).setText(propertyName(step_config_->prop_type[n]));
      get<Text>(fmt::format("Text_PropertyOld1{}", n + 1)).setText(percent(step_config_->prop_value[n]));
      get<Text>(fmt::format("Text_PropertyNew1{}", n + 1)).setText(next ? ">>> " + percent(next->prop_value[n]) : "");
    }
    for (std::size_t n = 0; n < MATERIALS; ++n) drawMaterial(static_cast<int>(n) + 1);
  }

  // Needs step_config_ to be set, which drawAdvance has checked. n counts from 1 and the arrays
  // from 0.
  void drawMaterial(int n) {
    const auto index = static_cast<std::size_t>(n - 1);
    const int id = step_config_->resource_id[index];
    const int need = step_config_->resource_num[index];
    const ItemInfoRow* item = id != 0 ? configReader().read(ITEM_INFO_CONFIG, id) : nullptr;
    Node& slot = get(fmt::format("Panel_Material{}", n));
    Panel& icon = get<Panel>(fmt::format("Panel_MIcon{}", n));
    // A material id of 0 or an unknown item hides the slot and turns off its touch. Its item_info_
    // stays empty, so fetchMaterial has nothing to act on.
    slot.setVisible(item != nullptr);
    icon.setTouchEnabled(item != nullptr);
    if (!item) return;
    icon.removeAllChildren();
    utils::addItemIcon(icon, *item);
    get<Image>(fmt::format("Spr_MFrame{}", n)).setImage(fmt::format("s_common_item_frame_{}.png", item->item_quality));
    get<Image>(fmt::format("Image_Material{}", n)).setImage(fmt::format("s_common_item_bg_{}.png", item->item_quality));
    const int held = retrievePlayerProxy().numberByItemID(id);
    // The helper writes the count and reports whether it suffices. A shortage greys the slot, and
    // the add mark appears only if the item can also be fetched.
    const bool short_of = !utils::setHeldNeeded(get<Text>(fmt::format("Text_MCount{}", n)), held, need);
    // Kept for fetchMaterial, so that a tap works with the same counts that are on display.
    item_info_[index] = ItemArgs{id, held, need};
    get(fmt::format("Panel_MGray{}", n)).setVisible(short_of);
    get(fmt::format("Spr_MAdd{}", n)).setVisible(short_of && utils::isCanFetchResourceByHeroBattle(id));
  }

  void drawGold(const Rune& rune) {
    Text& cost = get<Text>("Text_GoldCost");
    // The price is looked up by the present level, not the one to be reached.
    const RuneLvGoldRow* row = configReader().read(RUNE_LV_GOLD_CONFIG, rune.strengthen);
    if (!row) return cost.setText("0");
    cost.setText(utils::numberConversion(row->gold));
    // Gold equal to the price is enough and shows green.
    cost.setTextColor(retrievePlayerProxy().numberByItemID(ITEM_ID_GOLD) < row->gold ? RED : GREEN);
  }

  void strengthen(RuneStrengthen type) {
    if (!unit_data_ || !runeAt(*unit_data_, current_idx_)) return;
    DeckProxy& decks = retrieveDeckProxy();
    // A refusal is explained to the player and no request goes out. The check takes the slot from
    // 1, the request from 0.
    if (allowedOrExplain(decks.checkCardSingleRuneCanStrengthenUp(unit_data_->id, current_idx_, true))) {
      decks.reqRuneStrengthenUp(unit_data_->id, current_idx_ - 1, type);
    }
  }

  void fetchMaterial(int n) {
    const std::optional<ItemArgs>& slot = item_info_[static_cast<std::size_t>(n - 1)];
    if (!step_config_ || !slot) return;
    retrieveItemManagerProxy().tryFetchItem(slot->item_id, slot->item_need, slot);
  }

  void playUpAnim(const RuneChange& change) {
    if (RuneNode1* entry = entries_[static_cast<std::size_t>(current_idx_ - 1)]) entry->playUpAnim();
    TimelineNode& burst = TimelineNode::create(get("Node_UpAnim"), {}, "card/wp_ts.csb");
    burst.setScale(1.5);
    // The node removes itself when its timeline ends, so repeated upgrades leave none behind. The
    // capture refers to the node, not to a local of this function, and so outlives the call.
    burst.timeline().play("action", burst, [&burst] { burst.removeFromParent(); });
    // The floating texts need both states of the card, before and after, and are skipped if either
    // is missing.
    if (change.old && change.unit_data) queueFloats(*change.old, *change.unit_data);
  }

  void queueFloats(const UnitDataParam& old, const UnitData& unit) { floats_.queue(get("Node_float_anim"), old, unit); }

  int current_idx_ = 1;
  CardPtr unit_data_;
  // Row of the shown rune's present gradation, set by drawAdvance; null when the table has none.
  const RuneStepRow* step_config_ = nullptr;
  // Item, held and needed count per material, at the same index as resource_id in the step row.
  std::array<std::optional<ItemArgs>, MATERIALS> item_info_{};
  // Pointers to children of the MenuNode holders, by slot - 1; null where the card had no rune
  // when the view started.
  std::array<RuneNode1*, RUNE_SLOTS> entries_{};
  bool dirty_ = false;
  PropertyFloats floats_;
};

}  // namespace

void registerRuneLayer(ViewRegistry& views) {
  views.add<RuneLayer>(RUNE_LAYER, [] {
    const std::vector<CardPtr> cards = retrieveDeckProxy().getCardLibrary();
    CardPtr hero;
    // There is no break, so the last hero with runes in the library becomes the sample.
    for (const CardPtr& card : cards) {
      if (!card->isMagic() && !card->runes.empty()) hero = card;
    }
    if (!hero) hero = DeckProxy::makeUnitDataByID(2);
    // A card in its base form has no runes yet: the sample gives it the four of its table.
    if (hero && hero->runes.empty()) {
      // Only the card made by id can arrive here without runes, since the loop accepts no such
      // card. The runes pushed here therefore never go to a hero picked from the library.
      if (const HeroAdvanceRow* row = configReader().read(HERO_ADVANCE_CONFIG, heroAdvanceKey(hero->id, 1))) {
        for (const int id : row->rune_id) hero->runes.push_back({.id = id, .gradation = 0, .strengthen = 1});
      }
    }
    return RuneArgs{.idx = 1, .unit_data = hero};
  });
}

}  // namespace tarvo::card
