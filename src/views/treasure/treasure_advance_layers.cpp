// A treasure activated or levelled: its skill now and after, the extra skills and where they open, the cost beside
// what is held; and the display of a level reached, after which the heroes that a newly opened skill affects.
#include "config/client_localize.h"
#include "config/tables/skill_data_config.h"
#include "frame/sound_manager.h"
#include "models/bag/notifications.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"
#include "views/treasure/treasure_rules.h"

namespace tarvo::treasure {
namespace {

constexpr Color OPEN_COLOR{0, 158, 0};
constexpr Color CLOSED_COLOR{127, 127, 127};

// Looks the record up afresh on each call, so neither layer keeps a pointer to it between notices.
// The startView() of both layers tests the result for null before using it.
const TreasureData* treasureOf(int treasure_id) { return retrieveTreasureProxy().dataTreasureByID(treasure_id); }

// One extra skill and the level at which it opens; as tall as its text.
class TreasureAdvanceInfoCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureAdvanceInfoCell.csb"};

  void setData(const TreasureSkillInfo& info) {
    Text& label = get<Text>("Label_lv");
    Text& text = get<Text>("Text_info");
    label.setText(info.label + tr("CHARACTER_CHINESE_COLON"));
    text.setText(info.des);
    for (Text* part : {&label, &text}) part->setTextColor(info.open ? OPEN_COLOR : CLOSED_COLOR);
    constexpr double least = 34;
    // The height follows the text plus 8 points but never falls under 34: a text 20 high gives 28
    // and so 34, one 60 high gives 68. The text must be set before this step, because the measure
    // is taken from it.
    setSize({width(), std::max(least, text.textSize().height + 8)});
  }
};

// Bound to one treasure id and redrawn as a whole by updateLayer(), first from startView() and
// then after each upgrade notice for that id. The button only sends the request; the new level
// appears when the notice arrives.
class TreasureAdvanceLayer final : public DialogView<TreasureAdvanceArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "treasure/TreasureAdvanceLayer.csb", .singleton = true, .full_screen = true, .auto_visible = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_up", [this] { retrieveTreasureProxy().reqTreasureUpgrade(treasure_id_); });
    // The notice names the treasure that rose. One for another id is ignored, or this layer would
    // celebrate a level its own treasure did not reach.
    mediator().on(NOTI_TREASURE_UPGRADE, [this](int id) {
      if (id == treasure_id_) onTreasureUpgrade();
    });
    // Only the two cost slots are redrawn on a bag change; the button's state and the condition
    // text are set in updateLayer(). Slots without an entry are passed over, so a notice before
    // the first fill does nothing.
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this](const auto&) { costs_.refresh(); });
  }

  void startView(const TreasureAdvanceArgs& args) override {
    treasure_id_ = args.treasure_id;
    // An id without a record stops here, before anything is filled or shown. updateLayer()
    // dereferences the same lookup untested and relies on this check.
    if (!treasureOf(treasure_id_)) return;
    updateLayer();
    showWithLayer();
  }

  void updateLayer() {
    const TreasureData& treasure = *treasureOf(treasure_id_);
    utils::setSprite(get<Image>("Sprite_treasure_icon"), treasure.config().res_name, ART_TYPE::TREASURE_ICONS);
    get<Text>("Text_treasure").setText(treasure.getFullName());
    utils::setSprite(get<Image>("Sprite_skill_icon"), treasure.config().skill_res, ART_TYPE::SKILL_ICON);
    const std::optional<TreasureSkill> skill = treasure.dataMainSkill();
    // The main skill may be missing, or present without its data row; both give an empty name.
    get<Text>("Text_name").setText(skill && skill->data ? skill->data->name : "");
    utils::setRichString(get<Text>("Text_skill_info"), advanceDescription(treasure));
    get<Text>("Text_level_old").setText(fmt::format("Lv.{}", treasure.level()));
    // Null when there is no level above the present one. The arrow, new level, cost panel and
    // button are then hidden together, and the else branch below clears what they would have
    // shown.
    const TreasureLvRow* next = treasure.levelConfigByNextLevel();
    for (const std::string_view node : {"Text_arrow", "Text_level_new", "Panel_item_list", "Button_up"})
      get(node).setVisible(next != nullptr);
    if (next) {
      get<Text>("Text_level_new").setText(fmt::format("Lv.{}", treasure.level() + 1));
      // The proxy's verdict drives two opposite signs: the finish animation on the button when the
      // treasure can rise, the condition text when it cannot. The button itself stays visible
      // either way.
      const bool can_rise = static_cast<bool>(retrieveTreasureProxy().checkTreasureCanUpgrade(treasure_id_));
      get<Text>("Text_precondition").setText(tr("TREASURE_ADVANCE_CONDITION_DES") + std::to_string(next->treasure_lv));
      get("Text_precondition").setVisible(!can_rise);
      utils::setBtnFinishAnim(get("Button_up"), can_rise);
      get<Text>("Text_up_btn").setText(tr(treasure.isActive() ? "TREASURE_ADVANCE_TEXT" : "TREASURE_ACTIVATE_TEXT"));
      costs_.fill(next->resource_id, next->resource_num);
    } else {
      get("Text_precondition").setVisible(false);
      utils::setBtnFinishAnim(get("Button_up"), false);
      costs_.clear();
    }
    updateSkillInfoList(treasure);
    if (treasure.isActive()) {
      // Reached again on every redraw; effects already running are left alone there, so an upgrade
      // does not restart them.
      playTreasureEffects(*this, "Node_treasure_icon", treasure_id_);
    } else {
      stopTreasureEffects(*this, treasure_id_);
    }
    utils::setGray(get("Sprite_treasure_icon"), !treasure.isActive());
    get<Image>("Sprite_rare_bg").setImage(treasureBackground(treasure.quality()));
  }

  void updateSkillInfoList(const TreasureData& treasure) {
    ListView& list = get<ListView>("Panel_pro_comtent");
    list.removeAllItems();
    const std::vector<TreasureSkillInfo> infos = treasure.listSkillInfo();
    for (const TreasureSkillInfo& info : infos) {
      auto cell = makeNode<TreasureAdvanceInfoCell>();
      cell->setData(info);
      list.addItem(cell);
    }
    // The last open skill at the top.
    const auto closed = std::ranges::find_if(infos, [](const TreasureSkillInfo& info) { return !info.open; });
    // With no closed skill the search ends at infos.end(), so the index equals the list's size.
    // Open, open, closed gives 2 and scrolls to item 1; three open ones give 3 and scroll to item
    // 2; a closed first skill or an empty list gives 0. This counts on open skills standing before
    // closed ones.
    const int first_closed = static_cast<int>(closed - infos.begin());
    list.scrollToItem(std::max(first_closed - 1, 0));
  }

  // Redraws first, so this layer already shows the new level behind the display. If the level
  // opened skills, the first of them is handed on as a callback, and its influence layer opens
  // only once the display has been tapped away.
  void onTreasureUpgrade() {
    updateLayer();
    const TreasureData& treasure = *treasureOf(treasure_id_);
    const std::vector<int> opened = treasure.listSkillsByOpenLevel(treasure.level());
    Callback<> then;
    if (!opened.empty())
      then = {*this, [skill_id = opened.front()] { openView(TREASURE_INFLUENCE_LAYER, {skill_id}); }};
    openView(TREASURE_ADVANCE_DISPLAY_LAYER, {.treasure_id = treasure_id_, .cb_func = then});
    playUpgradeAnim(treasure.level());
  }

  void playUpgradeAnim(int level) {
    playElementAnim("upgrade_anim", {.res_path = "card/CardInfoUpAnim.csb",
                                     .parent_node = "Node_treasure_icon",
                                     .loop = false,
                                     .auto_remove = true});
    soundManager().playEffect("treasure_up.mp3");
    // The floating text is not started a second time while the earlier one still exists. The burst
    // on the icon and the sound come before this test, so they answer each upgrade.
    if (getElementNode("upgrade_float_anim")) return;
    TimelineNode* text =
        playElementAnim("upgrade_float_anim", {.res_path = "card/CardPropertyFloatNode.csb",
                                               .parent_node = "Panel",
                                               .offset = {get("Panel").width() / 2, get("Panel").height() / 2},
                                               .loop = false,
                                               .auto_remove = true});
    // Level 1 is the step from inactive to active and is worded as an activation; higher levels
    // are worded as an advance.
    if (Text* info = text ? text->find<Text>("Text_info") : nullptr)
      info->setText(tr(level == 1 ? "TREASURE_ACTIVATE_SUCCESS" : "TREASURE_ADVANCE_SUCCESS"));
  }

  int treasure_id_ = 0;
  CostSlots costs_{*this};
};

// Shows the step from the level below to the one just reached. It reads the treasure's present
// level itself, so it must be opened after the model has been updated.
class TreasureAdvanceDisplayLayer final : public View<TreasureAdvanceDisplayArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureAdvanceDisplayLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { panelClick(); });
    timeline().play("action", *this, [this] { timeline().play("repeat", true); });
    playElementAnim("title_light", {.res_path = "common/CommonLightNode.csb", .parent_node = "Node_titlelight"});
  }

  void startView(const TreasureAdvanceDisplayArgs& args) override {
    const TreasureData* treasure = treasureOf(args.treasure_id);
    if (!treasure) return;
    cb_func_ = args.cb_func;
    // Keeps the "old" side from going below zero: a treasure at level 0 is shown as Lv.0 to Lv.1,
    // the same as one just activated, while level 5 shows Lv.4 to Lv.5.
    const int level = std::max(treasure->level(), 1);  // only a level reached is shown
    get<Image>("Sprite_title").setImage(level == 1 ? "s_treasure_t14.png" : "s_treasure_t15.png");
    get<Text>("Text_level_old").setText(fmt::format("Lv.{}", level - 1));
    get<Text>("Text_level_new").setText(fmt::format("Lv.{}", level));
    get<Text>("BitmapFontLabel_old").setText(std::to_string(treasure->numberCombatEffectiveness(level - 1)));
    // The new figure counts up from 0 rather than from the old one, over 30 frames.
    utils::makeUpdateScrollText(get<Text>("BitmapFontLabel_new"),
                                {.from = 0,
                                 .to = static_cast<double>(treasure->numberCombatEffectiveness(level)),
                                 .format = NumberFormat("%d"),
                                 .frames = 30,
                                 .least_step = 1});
    for (const std::string_view icon : {"Sprite_skill_icon1", "Sprite_skill_icon2"})
      utils::setSprite(get<Image>(icon), treasure->config().skill_res, ART_TYPE::SKILL_ICON);
    utils::setSprite(get<Image>("Sprite_treasure_icon"), treasure->config().res_name, ART_TYPE::TREASURE_ICONS);
    get<Text>("Text_treasure_name").setText(treasure->getFullName());
    // The level is passed explicitly, so the description matches the clamped level above, with its
    // values wrapped in green.
    utils::setRichString(get<Text>("Text_skill_des"),
                         treasure->getMainSkillDescription({.level = level, .value_format = "<#00FF00>%s<!>"}));
    showWithLayer();
    soundManager().playEffect("level_up_music.mp3");
  }

  void panelClick() {
    // Taken out of the member before close(), so the follow-up call no longer depends on this
    // layer. It runs last, which makes the next layer open after this one has been closed; it is
    // empty when no skill opened.
    Callback<> then = std::move(cb_func_);
    close();
    if (then) then();
  }

  Callback<> cb_func_;
};

TreasureAdvanceArgs sampleTreasure() { return {.treasure_id = 1101}; }

}  // namespace

void registerAdvanceLayers(ViewRegistry& views) {
  views.add<TreasureAdvanceLayer>(TREASURE_ADVANCE_LAYER, sampleTreasure);
  views.add<TreasureAdvanceDisplayLayer>(TREASURE_ADVANCE_DISPLAY_LAYER,
                                         [] { return TreasureAdvanceDisplayArgs{.treasure_id = 1101}; });
}

}  // namespace tarvo::treasure
