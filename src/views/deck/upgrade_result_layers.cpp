// The layers that show a confirmed upgrade: the card before and after, and the values that changed counting up while
// the layer's timeline plays. A tap speeds the animation up, and closes the layer once it has ended.
#include <algorithm>
#include <cmath>
#include <regex>

#include "base/log.h"
#include "base/numbers.h"
#include "battle/unit/property.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/table_lookups.h"
#include "config/tables/equip_info_config.h"
#include "config/tables/equip_lv_config.h"
#include "config/tables/hero_skill_num_config.h"
#include "config/tables/hero_star_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/text.h"
#include "engine/widgets/text.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/deck/deck_views.h"

namespace tarvo::deck {
namespace {

// The skill counted n-th stands at index n + 1 of the skill list but at n - 1 among the logos: the
// second is skill_list[3] and skill_logo[1].
constexpr int SKILL_OFFSET = 2;
constexpr double SKILL_PANEL_MARGIN = 20;  // between the widened skill panel and the window's sides
constexpr double SKILL_TEXT_PAD = 12;      // after the description, inside the panel

// The eight rows of the star and gradation layers, and where the gradation layer reads them.
struct ValueRow {
  // The middle of the text names: "Hp" stands for Text_Hp_Old and Text_Hp_New, so it must match
  // the layouts.
  const char* node;
  double PropertySet::*member;  // null for the attack, which is ad or ap by the card
};
constexpr std::array<ValueRow, 8> VALUE_ROWS{{{"Hp", &PropertySet::hp},
                                              {"Attack", nullptr},
                                              {"Arm", &PropertySet::arm},
                                              {"Armp", &PropertySet::armp},
                                              {"Crit", &PropertySet::crit_chance},
                                              {"CritResist", &PropertySet::crit_resist},
                                              {"Hit", &PropertySet::hit},
                                              {"Dodge", &PropertySet::dodge}}};
// Which pairs of rows each frame event starts.
constexpr std::array<std::array<int, 2>, 4> LINES{{{0, 1}, {2, 3}, {4, 5}, {6, 7}}};

// A card without its info counts as a physical attacker, so the label and the value still agree.
bool magicAttack(const UnitData& card) { return card.info && card.info->attack_type == DAMAGE_TYPE_AP; }

double attackOf(const PropertySet& properties, bool magic) { return magic ? properties.ap : properties.ad; }

// The shared course of the layers: a derived startView fills the nodes and starts the timeline,
// whose events call onLine to set the figures counting. The end of the last animation sets
// anim_finish_, and from then on a tap closes the layer instead of hastening it.
class UpgradeResultLayer : public View<CardUpArgs> {
 protected:
  void onCreate() override {
    // Read before a tap can change it, since finish() goes back to this speed and panelClick()
    // multiplies it.
    normal_speed_ = timeline().timeSpeed();
    onTap("UI_Layer", [this] { panelClick(); });
    for (int line = 1; line <= 4; ++line) {
      const std::string event = fmt::format("line{}", line);
      // A layout need not have all four line events; those it lacks are passed over. The line
      // number is captured by value because the handler runs long after this loop.
      if (timeline().hasEvent(event)) timeline().onEvent(event, *this, [this, line] { onLine(line); });
    }
  }

  // Empty rather than pure, for a layer such as the magic one counts on an event of its own name
  // and needs no lines.
  virtual void onLine(int /*line*/) {}

  void makeFaces(const CardPtr& before, const CardPtr& after) {
    placeFace("Node_card_old", before);
    placeFace("Node_card_new", after);
  }

  void placeFace(const char* node, const CardPtr& card) {
    // Without a card the holder simply stays empty, and the other face is still placed.
    if (!card) return;
    auto& face = get(node).add<DeckCell>();
    face.setAnchor({0.5, 0.5});
    face.hideDown(true);
    face.updateViewByUnit(card);
    // The face lies over the layer, so it must let touches through for a tap on the card to reach
    // panelClick().
    face.setSwallowTouches(false);
    face.setStarVisiable(false);
  }

  // One step a UI step from the text's present figure to `to`.
  static void countTo(Text& text, double from, double to, NumberFormat format, double step) {
    utils::makeUpdateScrollText(text, {.from = from, .to = to, .format = std::move(format), .step = step});
  }

  // Without a skill that opened, the values take the skill's place: their foot drops to the skill panel's.
  void showNoSkill() {
    Node& skill = get("Panel_NewSkill");
    skill.setVisible(false);
    Node& values = get("Panel_text");
    // The foot is the position less the anchor's share of the height: at y 100, anchor 0.5 and
    // height 80 it is 60. Values 200 high with the same anchor then go to y 160, their foot at 60
    // too. This holds while both panels share a parent and are unscaled.
    const double skill_foot = skill.position().y - skill.anchor().y * skill.height();
    values.setPositionY(skill_foot + values.anchor().y * values.height());
  }

  void showAttackLabel(bool magic) {
    get("Label_ad").setVisible(!magic);
    get("Label_ap").setVisible(magic);
  }

  // Call it last in startView, once the texts are set and the event handlers attached. With
  // "action" as the last animation the layer finishes when that one ends; with any other name the
  // caller's own handlers must play the later animations and call finish(), or a tap would never
  // close the layer.
  void showAndPlay(const char* sound, const char* last_animation) {
    if (sound) soundManager().playEffect(sound);
    showWithLayer();
    timeline().play("action", *this, [this, last_animation] {
      if (std::string_view(last_animation) == "action") finish();
    });
  }

  // The speed goes back to normal before the light loops, so that a player who tapped twice does
  // not see it run four times too fast. A layout without a "light" animation just stays at its
  // last frame.
  void finish() {
    anim_finish_ = true;
    timeline().setTimeSpeed(normal_speed_);
    if (timeline().animation("light")) timeline().play("light", true);
  }

  void panelClick() {
    if (anim_finish_) {
      close();
      return;
    }
    // Each tap doubles the speed: 2, 4, then 8 times the normal one. The factor is kept apart from
    // the speed because the star layer also applies it to the star's own timeline.
    speed_factor_ *= 2;
    timeline().setTimeSpeed(normal_speed_ * speed_factor_);
  }

  double speed_factor_ = 1;
  double normal_speed_ = 1;
  bool anim_finish_ = false;
};

// ---- A star more: every value rises by the star table's bonus.

class HeroStarUpLayer final : public UpgradeResultLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/HeroStarUpLayer.csb", .full_screen = true, .shows_a_rise = true};

 private:
  // The card already carries its new star, so the old state is worked out as one star less. The
  // animations form a chain: "action" raises startStar, which plays the star; the star raises
  // "next", which plays "text"; and the end of "text" finishes the layer.
  void startView(const CardUpArgs& args) override {
    if (!args.unit_data) return;
    const CardPtr& card = args.unit_data;
    // At least 1, so that star - 1 is never negative in the table rows and the star's place below.
    const int star = std::max(card->star, 1);
    // The table holds hundredths of a percent, and the fields keep whole percents: 1500 gives 15
    // and 1250 gives 12. A missing row means no bonus.
    const auto percent = [](int row) {
      const HeroStarRow* found = configReader().read(HERO_STAR_CONFIG, row);
      return found ? found->value / 100 : 0;
    };
    old_percent_ = percent(star - 1);
    new_percent_ = percent(star);
    showAttackLabel(magicAttack(*card));
    makeFaces(card, card);
    for (const ValueRow& row : VALUE_ROWS) {
      get<Text>(fmt::format("Text_{}_Old", row.node)).setText(fmt::format("+{}%", old_percent_));
      // The right column starts from the old figure, written as the count in onLine writes it, so
      // the text keeps its form when the counting begins.
      get<Text>(fmt::format("Text_{}_New", row.node)).setText(fmt::format("{}%", old_percent_));
    }
    utils::setStar(*this, "Sprite_old_star", star - 1, 5);
    // The right row also starts with the old number of stars; the one gained is star_node_, which
    // is laid over its place.
    utils::setStar(*this, "Sprite_new_star", star - 1, 5);
    Node& row = get("Panel_Star_New");
    // The row holds five places and starts again after the fifth star. For star 7 in a row 150
    // wide, 6 % 5 = 1 gives x = 30 + 15 = 45, and the gold star is used, as from star 6 on.
    star_node_ = &TimelineNode::create(row, {((star - 1) % 5) * row.width() / 5 + 15, row.height() / 2},
                                       star <= 5 ? "deck/GrayStar.csb" : "deck/GoldStar.csb");
    star_node_->setVisible(false);
    // The "text" animation waits for the star's own event rather than for the end of the layer's
    // "action", so the star is seen before the values move on.
    star_node_->timeline().onEvent("next", *this, [this] {
      star_node_->setScale(1.2);
      timeline().play("text", *this, [this] { finish(); });
    });
    timeline().onEvent("startStar", *this, [this] {
      star_node_->setVisible(true);
      // The star has a timeline of its own, which taps on the layer do not reach, so it takes over
      // the haste gathered so far: after two taps it plays four times as fast.
      star_node_->timeline().setTimeSpeed(star_node_->timeline().timeSpeed() * speed_factor_);
      star_node_->timeline().play("action");
      get("Panel_Star_Old").setVisible(true);
      get("Panel_Star_New").setVisible(true);
    });
    get("Panel_Star_Old").setVisible(false);
    get("Panel_Star_New").setVisible(false);
    showNoSkill();  // a star never opens one
    showAndPlay("level_up_music.mp3", "text");
  }

  void onLine(int line) override {
    for (const int index : LINES[static_cast<std::size_t>(line - 1)]) {
      Text& text = get<Text>(fmt::format("Text_{}_New", VALUE_ROWS[static_cast<std::size_t>(index)].node));
      // About twelve steps: from 15% to 27% goes up by 1 each time. The floor of 0.2 keeps the
      // step above zero when both percents are equal.
      countTo(text, old_percent_, new_percent_, NumberFormat("%d%%"),
              std::max((new_percent_ - old_percent_) / 12.0, 0.2));
    }
  }

  int old_percent_ = 0;
  int new_percent_ = 0;
  TimelineNode* star_node_ = nullptr;
};

// ---- The layers whose eight values count from the card as it was to the card as it is.

class ValuesUpLayer : public UpgradeResultLayer {
 protected:
  // Keeps the card before and after, false when the arguments lack either.
  bool keepCards(const CardUpArgs& args) {
    // Both cards are needed, for the differences are taken between them. They are kept as fields
    // because countLine() reads them from timeline events, after startView has returned. A caller
    // that gets false must leave before using card_.
    if (!args.unit_data || !args.old) return false;
    card_ = args.unit_data;
    old_ = *args.old;
    return true;
  }

  // The values from before, in both columns.
  void showOldValues() {
    showAttackLabel(magicAttack(*card_));
    for (const ValueRow& row : VALUE_ROWS) {
      // Rounded down, so that a fraction never shows as a point the card did not have: 105.8 is
      // written as 105.
      const std::string text = plainNumber(std::floor(valueOf(old_.properties, row)));
      get<Text>(fmt::format("Text_{}_Old", row.node)).setText(text);
      get<Text>(fmt::format("Text_{}_New", row.node)).setText(text);
    }
  }

  double valueOf(const PropertySet& properties, const ValueRow& row) const {
    // The card as it is now decides between ad and ap for both columns, so that one kind of attack
    // is compared with itself. card_ must therefore be set before this is called.
    return row.member ? properties.*row.member : attackOf(properties, magicAttack(*card_));
  }

  // The line's values count up in about STEPS steps.
  void countLine(int line, double steps) {
    for (const int index : LINES[static_cast<std::size_t>(line - 1)]) {
      const ValueRow& row = VALUE_ROWS[static_cast<std::size_t>(index)];
      const double from = valueOf(old_.properties, row);
      const double to = valueOf(card_->baseProperty(), row);
      // From 100 to 220 in 12 steps the figure rises by 10 each time. From 100 to 100.6 the step
      // would be 0.05 and is raised to 0.2, which also keeps it above zero for a value that did
      // not change.
      countTo(get<Text>(fmt::format("Text_{}_New", row.node)), from, to, NumberFormat("%d"),
              std::max((to - from) / steps, 0.2));
    }
  }

  CardPtr card_;
  UnitDataParam old_;
};

// ---- A gradation more: the values from before to after, and perhaps a skill that opened.

class HeroGradationUpLayer final : public ValuesUpLayer {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "deck/HeroGradationUpLayer.csb", .full_screen = true, .shows_a_rise = true};

 private:
  // The face on the left is rebuilt from the old data, so it shows the card as it was. After
  // startStar a newly opened skill gets its own animation ahead of "text"; without one "text"
  // follows at once. has_skill_ must be known before the timeline starts, as the handler chooses
  // by it.
  void startView(const CardUpArgs& args) override {
    if (!keepCards(args)) return;
    makeFaces(UnitData::initialize(configReader(), old_), card_);
    title("Text_GradationOld", old_.gradation_lv);
    title("Text_GradationNew", card_->gradation_lv);
    showOldValues();
    has_skill_ = showNewSkill();
    timeline().onEvent("startStar", *this, [this] {
      if (has_skill_) {
        timeline().play("skill", *this, [this] { timeline().play("text", *this, [this] { finish(); }); });
      } else {
        timeline().play("text", *this, [this] { finish(); });
      }
    });
    showAndPlay("level_up_music.mp3", "text");
  }

  void title(const char* node, int gradation) {
    // A gradation without a name and colour leaves the layout's own text in place.
    if (const auto grade = gradationColor(gradation)) {
      Text& text = get<Text>(node);
      text.setText(grade->name);
      text.setTextColor(grade->color);
    }
  }

  // A skill has opened when the table gives this gradation more skills than the one before. If
  // gradation 2 has one and gradation 3 has two, reaching 3 shows the second skill. The result
  // also tells startView which animations to play.
  bool showNewSkill() {
    const int gradation = card_->gradation_lv;
    const auto count = [](int step) {
      const HeroSkillNumRow* row = configReader().read(HERO_SKILL_NUM_CONFIG, step);
      // A gradation without a row counts as having one skill.
      return row ? row->skill_num : 1;
    };
    // Outside 1 to 10 both counts are 1, so no skill is announced.
    const bool in_table = gradation >= 1 && gradation <= 10;
    const int before = in_table ? count(gradation - 1) : 1;
    const int after = in_table ? count(gradation) : 1;
    if (after <= before) {
      showNoSkill();
      return false;
    }
    get("Panel_NewSkill").setVisible(true);
    const std::vector<SkillData>& skills = card_->skills.skill_list;
    const auto place = static_cast<std::size_t>(after + SKILL_OFFSET - 1);
    if (place < skills.size() && skills[place].data && card_->info) {
      Image& icon = get<Image>("Skill_Icon");
      utils::setSprite(icon, card_->info->skill_logo[static_cast<std::size_t>(after - 1)], ART_TYPE::SKILL_ICON);
      // Scaled to the width of its background: an icon 120 wide on a background of 60 gets 0.5. An
      // icon without width is left alone, as the division would fail.
      if (icon.width() > 0) icon.setScale(get("Image_SkillBg").width() / icon.width());
      Text& name = get<Text>("Text_SkillName");
      name.setText(skills[place].data->name + ": ");
      Text& description = get<Text>("Text_SkillDesc");
      description.setText(skills[place].data->description);
      // The description follows 5 after the name, so the name must have its text before it is
      // measured, and the description its place before the panel is fitted around it.
      description.setPositionX(name.position().x + name.textSize().width + 5);
      fitSkillPanel(description);
    }
    return true;
  }

  // The panel widens about its middle until the description keeps to one line, as far as the window has room, for the
  // values stand just above it; past that the description wraps inside the panel.
  void fitSkillPanel(Text& description) {
    Node& panel = get("Panel_NewSkill");
    const double one_line = measureText(description.text(), description.style()).width;
    const double room = width() - 2 * SKILL_PANEL_MARGIN;
    // In a window 640 wide there is room for 600. A description at x 150 and 380 long wants 150 +
    // 380 + 12 = 542 and stays on one line; one 600 long wants 762, is held to 600 and wraps at
    // 600 - 150 - 12 = 438.
    const double wanted = std::clamp(description.position().x + one_line + SKILL_TEXT_PAD, panel.width(), room);
    // Taken before the resize, since the panel grows from its anchor and not from its middle. With
    // anchor 0, x 100 and width 400 the middle is 300; at width 542 the panel moves to x 29 to
    // keep it.
    const double middle = panel.position().x + (0.5 - panel.anchor().x) * panel.width();
    panel.setSize({std::max(wanted, panel.width()), panel.height()});
    panel.setPositionX(middle - (0.5 - panel.anchor().x) * panel.width());
    description.setWidth(panel.width() - description.position().x - SKILL_TEXT_PAD);
  }

  void onLine(int line) override { countLine(line, 12); }

  bool has_skill_ = false;
};

// ---- A forge more: up to three properties by their percentages.

class HeroExclusiveUpLayer final : public UpgradeResultLayer {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "deck/HeroExclusiveUpLayer.csb", .full_screen = true, .shows_a_rise = true};

 private:
  // This layer runs its own course instead of showAndPlay(): "action", then the animation made for
  // the number of rows shown, then finishExclusive(). A card without equipment is logged and
  // returns before anything is shown.
  void startView(const CardUpArgs& args) override {
    if (!args.unit_data) return;
    const CardPtr& card = args.unit_data;
    const EquipInfoRow* equip = card->info ? configReader().read(EQUIP_INFO_CONFIG, card->info->equip_id) : nullptr;
    if (!equip) return logWarn("No equipment for card {}", card->id);
    showWithLayer();
    makeFaces(card, card);
    // At least 1, so that the level before is never below 0.
    const int level = card->exclusive_lv > 0 ? card->exclusive_lv : 1;
    get<Text>("Text_Lv_Old").setText(tr("CARD_EQUIP_LEVEL") + std::to_string(level - 1));
    get<Text>("Text_Lv_New").setText(tr("CARD_EQUIP_LEVEL") + std::to_string(level));
    const DeckProxy& decks = retrieveDeckProxy();
    const EquipLvRow* before = decks.levelEquipConfigByUnitIDAndLv(card->unit_id, level - 1);
    const EquipLvRow* after = decks.levelEquipConfigByUnitIDAndLv(card->unit_id, level);
    for (std::size_t i = 0; i < equip->forge_prop_type.size(); ++i) {
      // Hundredths of a percent again, but with the fraction kept: 250 is 2.5%. A level without a
      // row counts as 0%.
      const double old_percent = before ? before->forge_prop_value[i] / 100.0 : 0;
      const double new_percent = after ? after->forge_prop_value[i] / 100.0 : 0;
      // Properties that are zero at both levels take no row, and the next one moves up: if the
      // second of three is empty, the third is written to Label_pro2.
      if (old_percent == 0 && new_percent == 0) continue;
      const std::size_t k = rows_.size() + 1;
      get<Text>(fmt::format("Label_pro{}", k))
          .setText(getPropertyCnNameByID(static_cast<int>(equip->forge_prop_type[i])) + tr("CHARACTER_CHINESE_COLON"));
      const std::string shown = utils::numberToString(old_percent, 2) + "%";
      get<Text>(fmt::format("Text_old_pro{}", k)).setText(shown);
      get<Text>(fmt::format("Text_newpro{}", k)).setText(shown);
      rows_.push_back({old_percent, new_percent});
    }
    timeline().onEvent("showlight", *this, [this] {
      // The event may come more than once, but the looping light is made only the first time.
      if (!title_light_) {
        title_light_ = &TimelineNode::create(get("Node_title"), {}, "card/TitleLightAction.csb");
        title_light_->play("action", true);
      }
    });
    timeline().play("action", *this, [this] {
      TimelineNode& burst = TimelineNode::create(get("Node_card_new"), {}, "Effect/UItexiao/zhuanshu.csb");
      // The burst removes itself when it has played, so it does not stay on the new card.
      burst.timeline().play("action", burst, [&burst] { burst.removeFromParent(); });
      // Without a single row the one-row animation still plays, because its end is what lets a tap
      // close the layer.
      const std::size_t shown = std::max<std::size_t>(rows_.size(), 1);
      timeline().play(fmt::format("show_pro{}", shown), *this, [this] { finishExclusive(); });
    });
  }

  void onLine(int line) override {
    const auto k = static_cast<std::size_t>(line);
    // The timeline may raise more lines than there are rows; those beyond the last are ignored.
    if (k < 1 || k > rows_.size()) return;
    const auto [from, to] = rows_[k - 1];
    // Counted over a number of frames rather than by a fixed step, in hundredths, because these
    // percents have up to two decimals.
    utils::makeUpdateScrollText(get<Text>(fmt::format("Text_newpro{}", k)),
                                {.from = from,
                                 .to = to,
                                 .format = NumberFormat([](double value) { return plainNumber(value) + "%"; }),
                                 .frames = 15,
                                 .least_step = 0.01,
                                 .quantum = 0.01});
  }

  // Used here in place of finish(): a tap closes the layer from now on, and the hint fades down
  // and up to say so. The timeline's speed is left as it is.
  void finishExclusive() {
    anim_finish_ = true;
    using namespace action;
    get("Text_tips").runAction(repeatForever(sequence({fadeTo(1, 255), fadeTo(1, 64)})));
  }

  // The percents before and after of the rows shown; entry k - 1 belongs to the texts numbered k.
  std::vector<std::pair<double, double>> rows_;
  TimelineNode* title_light_ = nullptr;
};

// ---- A magic level more: its effect value from before to after.

double firstNumber(const std::string& text) {
  // Finds digits with an optional fraction and no sign: "+12.5% for 3 s" gives 12.5. A text
  // without digits gives 0.
  static const std::regex NUMBER{R"([0-9]+(\.[0-9]+)?)"};
  std::smatch match;
  return std::regex_search(text, match, NUMBER) ? std::stod(match.str()) : 0;
}

class MagicUpLayer final : public UpgradeResultLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/MagicUpLayer.csb", .full_screen = true, .shows_a_rise = true};

 private:
  // Only the card as it is now is needed: the value before is read from the table at one level
  // less. A missing row leaves an empty text, which reads as 0.
  void startView(const CardUpArgs& args) override {
    if (!args.unit_data) return;
    const CardPtr& card = args.unit_data;
    const MagicDataRow* magic = configReader().read(MAGIC_DATA_CONFIG, card->id);
    const MagicLvRow* now = configReader().read(MAGIC_LV_CONFIG, magicLvKey(card->id, card->level));
    const MagicLvRow* before = configReader().read(MAGIC_LV_CONFIG, magicLvKey(card->id, card->level - 1));
    makeFaces(DeckProxy::makeUnitDataByID(card->id, std::max(card->level - 1, 1)), card);
    get<Text>("Text_Lv_Old").setText(tr("CARD_STRENGTH_LEVEL") + std::to_string(card->level - 1));
    get<Text>("Text_Lv_New").setText(tr("CARD_STRENGTH_LEVEL") + std::to_string(card->level));
    label_ = magic ? magic->description2 : "";
    old_text_ = before ? before->value : "";
    new_text_ = now ? now->value : "";
    from_ = firstNumber(old_text_);
    to_ = firstNumber(new_text_);
    // With no figure at either level the description stands alone, without a colon and a value.
    const std::string shown = from_ == 0 && to_ == 0 ? label_ : label_ + tr("CHARACTER_CHINESE_COLON") + old_text_;
    get<Text>("Text_Magic_1").setText(shown);
    get<Text>("Text_Magic_2").setText(shown);
    timeline().onEvent("line", *this, [this] { countValue(); });
    showAndPlay("level_up_music.mp3", "action");
  }

  void countValue() {
    const double step = (to_ - from_) / 12;
    // Nothing to count, so the text stays as startView wrote it.
    if (step == 0) return;
    const std::string prefix = label_ + tr("CHARACTER_CHINESE_COLON");
    const std::string pattern = new_text_;
    // Steps above 1 are rounded down so that whole figures stay whole: from 10 to 40 the step is
    // 2.5 and becomes 2. From 10 to 16 it stays 0.5, and anything below 0.2 is raised to that.
    const double shown_step = std::max(step > 1 ? std::floor(step) : step, 0.2);
    utils::makeUpdateScrollText(get<Text>("Text_Magic_2"),
                                {.from = from_,
                                 .to = to_,
                                 .format = NumberFormat([prefix, pattern](double value) {
                                   static const std::regex NUMBER{R"([0-9]+(\.[0-9]+)?)"};
                                   // The wording is that of the new level with only its first
                                   // number replaced: "15% for 3 s" runs from "12% for 3 s"
                                   // upwards while the 3 stays. The prefix and the pattern are
                                   // captured by copy, as this runs after countValue() has
                                   // returned.
                                   return prefix + std::regex_replace(pattern, NUMBER, plainNumber(value),
                                                                      std::regex_constants::format_first_only);
                                 }),
                                 .step = shown_step});
  }

  std::string label_;
  std::string old_text_;
  std::string new_text_;
  double from_ = 0;
  double to_ = 0;
};

// ---- A level more, with every value counting up.

class HeroLvUpLayer final : public ValuesUpLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/HeroUpLayer.csb", .full_screen = true, .shows_a_rise = true};

 private:
  void startView(const CardUpArgs& args) override {
    if (!keepCards(args)) return;
    // Both faces show the card as it is now; the difference lies in the level texts and the
    // values.
    makeFaces(card_, card_);
    get<Text>("Text_Lv_Old").setText(fmt::format("Lv.{}", old_.level));
    get<Text>("Text_Lv_New").setText(fmt::format("Lv.{}", card_->level));
    showOldValues();
    showAndPlay("level_up_music.mp3", "action");
  }

  // Fewer steps than the gradation layer's twelve, so the same rise counts in larger strides.
  void onLine(int line) override { countLine(line, 8); }
};

// A hero of the sample player, and the same hero a level and a gradation higher, its values from the tables.
CardUpArgs sampleUpgrade() {
  CardPtr card;
  for (const CardPtr& each : retrieveDeckProxy().getCardLibrary()) {
    // Without a break the last card that is not magic is the one taken.
    if (!each->isMagic()) card = each;
  }
  if (!card) card = DeckProxy::makeUnitDataByID(2, 5);
  Progression higher = card->progression();
  higher.level += 1;
  // Raised only if the next gradation has a name and colour, so a card at the top keeps its own.
  if (gradationColor(higher.gradation_lv + 1)) higher.gradation_lv += 1;
  return {.unit_data = UnitData::initializeByLevel(configReader(), card->id, higher),
          .old = UnitDataParam::initFromUnitData(*card)};
}

}  // namespace

void registerUpgradeResultLayers(ViewRegistry& views) {
  views.add<HeroStarUpLayer>(HERO_STAR_UP_LAYER, sampleUpgrade);
  views.add<HeroGradationUpLayer>(HERO_GRADATION_UP_LAYER, sampleUpgrade);
  views.add<HeroExclusiveUpLayer>(HERO_EXCLUSIVE_UP_LAYER, sampleUpgrade);
  views.add<HeroLvUpLayer>(HERO_LV_UP_LAYER, sampleUpgrade);
  // No old card is given, since this layer works out the former level itself; level 2 leaves it a
  // level 1 to compare with.
  views.add<MagicUpLayer>(MAGIC_UP_LAYER, [] { return CardUpArgs{.unit_data = DeckProxy::makeUnitDataByID(1001, 2)}; });
}

}  // namespace tarvo::deck
