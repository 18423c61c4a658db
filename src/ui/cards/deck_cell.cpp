/*
 * Draws one hero or spell onto a ready-made layout. A new card enters through updateViewByUnit,
 * and reload redraws what depends on it. Form, name room, grey and glow are kept in fields of
 * their own, so they outlast a change of card and can be set while the cell is empty. During a
 * battle updateState compares the player's power with the card's cost and passes the outcome to
 * the glow, the grey shader and the cost text. Stars are drawn apart from reload, by setStar.
 */
#include "ui/cards/deck_cell.h"

#include <algorithm>

#include "base/markup.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "battle/match/player_input.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/table_lookups.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/layout_nodes.h"
#include "ui/puppets/puppet.h"
#include "ui/stars.h"

namespace tarvo {
namespace {

// The sizes of one form. hideDown gives `frame` to the cell and its root node, `cut` and `touch`
// to their panels; sizeInfo and fitName apply the other two, since these depend on more than the
// form.
struct Form {
  Size frame;
  Size cut;
  Size touch;
  Size info;
  double name_width;
};
constexpr Form FULL_FORM{{351, 505}, {298, 458}, {298, 385}, {298, 165}, 270};
constexpr Form COMPACT_FORM{{351, 412}, {298, 355}, {298, 355}, {298, 70}, 270};

constexpr int SKILL_TEXT_WIDTH = 100;
constexpr int RUNE_FLAGS = 4;
constexpr Color DEAD_TINT{126, 126, 126};
// Both runs white with a thin black outline; the name bold and a little larger.
constexpr std::string_view SKILL_NAME_STYLE = "<font fonts/bold.ttf><22><outLine 1><outLineColor #000>";
// A spell's picture stands lower on the face than a unit's.
constexpr double MAGIC_ART_DROP = -75;
constexpr std::string_view SKILL_WORDS_STYLE = "<font fonts/regular.ttf><20>";

// A spell's description has "#d" for its strength at the card's level.
std::string describe(const UnitData& card, const SkillDataRow& skill) {
  // Without a spell row the text is returned as written. A spell row without a row for this level
  // still replaces "#d", by "0".
  const MagicDataRow* magic = card.isMagic() ? MagicDataConfig::getDataByUnit(configReader(), card.unit_id) : nullptr;
  if (!magic) return skill.description;
  const MagicLvRow* level = configReader().read(MAGIC_LV_CONFIG, magicLvKey(magic->magic_id, card.level));
  return replaceAll(skill.description, "#d", level ? level->value : "0");
}

}  // namespace

void DeckCell::onCreate() {
  setAnchor({0.5, 0.5});
  panel_bg_->setVisible(false);
  setTrainAble(false);
  // The flag and the handler are looked up at each touch, not here, so both may change after the
  // cell is made. Switching touch_enable_ off in the middle of a touch also holds back its later
  // phases.
  const auto forward = [this](TouchPhase phase) {
    return [this, phase](const Touch& touch) {
      if (touch_enable_) touch_handler_(*this, phase, touch);
    };
  };
  listener_ = &get("Panel_Touch")
                   .addTouchListener(*this, {.began =
                                                 [began = forward(TouchPhase::BEGAN)](const Touch& touch) {
                                                   began(touch);
                                                   // True even while touch_enable_ is off: the flag
                                                   // silences the handler, but the listener's answer
                                                   // stays the same.
                                                   return true;
                                                 },
                                             .moved = forward(TouchPhase::MOVED),
                                             .ended = forward(TouchPhase::ENDED),
                                             .cancelled = forward(TouchPhase::CANCELLED)});
}

void DeckCell::setTrainAble(bool able) {
  auto& train = get<Button>("Button_Train");
  train.setVisible(false);
  train.setTouchEnabled(able);
}

void DeckCell::updateViewByUnit(CardPtr unit) {
  // Compares pointers, not contents. Null is a valid argument and empties the cell.
  if (unit == save_unit_info_) return;
  save_unit_info_ = std::move(unit);
  reload();
}

void DeckCell::showHandCard(CardPtr unit, BattleEngine& battle) {
  // Borrowed, not owned: the battle must outlive every later updateState on this cell.
  // updateViewByUnit alone leaves this pointer as it is.
  battle_ = &battle;
  updateViewByUnit(std::move(unit));
}

void DeckCell::reload() {
  panel_bg_->setVisible(card() != nullptr);
  if (!card()) return;
  const UnitInfoRow& info = *card()->info;
  // Keeps the picture name within 1 to RARE_QUALITY: a row with quality 0 still gets
  // s_cf_quality_1.png.
  const int base_quality = std::clamp(info.quality, 1, RARE_QUALITY);

  setPicked(false);
  name_->setText(info.name);
  level_->setText(card()->level);
  showCost();
  drawSkillText();

  Node& art = get("Node_icon");
  // The icon is a new node at each reload; without this the former card's picture would stay
  // beside it.
  art.removeAllChildren();
  art.addChild(utils::newHeroIcon(info, card()->isMagic() ? MAGIC_ART_DROP : 0, card()->isMagic()));
  get<Image>("Image_Quality").setImage(fmt::format("s_cf_quality_{}.png", base_quality));
  utils::setSprite(*icon_bg_, info.icon_res + "_bg", ART_TYPE::HERO_ICON_BIG);

  // Virtual, so a subclass can draw other frames. It receives the card's present quality as it is,
  // and the clamped quality of its table row.
  updateCardFrame(card()->isMagic(), card()->quality(), base_quality);
  drawBadges();
  drawRunes();
  // The name's colour depends on the card's quality as well as on the grey state, so the kept
  // state is applied again to the new card.
  setGray(gray_);
}

void DeckCell::drawSkillText() {
  Text& label = get<Text>("Text_Skill");
  const std::vector<SkillData>& skills = card()->skills.skill_list;
  // A spell shows its first skill, a unit its second. A unit with one skill has no slot 1, so the
  // label is hidden and sizeInfo picks the small box.
  const size_t slot = card()->isMagic() ? 0 : 1;
  const SkillDataRow* skill = slot < skills.size() ? skills[slot].data : nullptr;
  label.setVisible(skill != nullptr);
  has_skill_text_ = skill != nullptr;
  sizeInfo();
  if (!skill) return;

  // Name and description are measured as one text, so a long name leaves less room for the
  // description.
  const utils::CutText cut = utils::utfStrSub2(skill->name + describe(*card(), *skill), SKILL_TEXT_WIDTH, false);
  // Takes the name off again, because it gets its own style below. If the cut fell inside the
  // name, the text is shorter than the name: std::min then starts substr at the end, where a
  // larger position would throw, and only " ..." is left.
  const std::string words = cut.text.substr(std::min(skill->name.size(), cut.text.size())) + (cut.cut ? " ..." : "");
  label.setMarkup(fmt::format("{}{}{}{}", SKILL_NAME_STYLE, literalMarkup(skill->name + ":  "), SKILL_WORDS_STYLE,
                              literalMarkup(words)));
}

void DeckCell::updateCardFrame(bool is_magic, int quality, int base_quality) {
  image_frame_->setImage(fmt::format("s_cf_frame_{}.png", quality));
  // The two extra pieces depend on the table row's quality, while their pictures follow the
  // present quality. Both are hidden in the other case, since the cell may have shown a rare hero
  // before.
  const bool rare = !is_magic && base_quality == RARE_QUALITY;
  rare_top_->setVisible(rare);
  rare_bottom_->setVisible(rare);
  if (!rare) return;
  rare_top_->setImage(fmt::format("s_cf_rare_frame_{}.png", quality));
  rare_bottom_->setImage(fmt::format("s_cf_rare1_frame_{}.png", quality));
}

void DeckCell::drawBadges() {
  const UnitInfoRow& info = *card()->info;
  Image& race = get<Image>("Sprite_Race");
  // A race of 0 or less means no badge. The picture is set only for a visible badge, so no file
  // name is built from such a number.
  race.setVisible(!card()->isMagic() && info.race > 0);
  if (race.isVisible()) race.setImage(fmt::format("s_common_race_{}.png", info.race));

  Image& type = get<Image>("Sprite_herotype");
  type.setVisible(!card()->isMagic() && info.hero_type >= 1 && info.hero_type <= HERO_TYPES);
  if (type.isVisible()) type.setImage(fmt::format("s_card_hero_type{}.png", info.hero_type));
  if (card()->isMagic()) setStarVisiable(false);
}

void DeckCell::drawRunes() {
  for (int number = 1; number <= RUNE_FLAGS; ++number) {
    Image& flag = get<Image>(fmt::format("Rune_Star{}", number));
    // With a subQuality of 2, flags 1 and 2 show and 3 and 4 are hidden; 0 hides them all.
    flag.setVisible(number <= card()->subQuality());
    if (flag.isVisible()) flag.setImage(fmt::format("s_common_frame_bflag_{}.png", card()->quality()));
  }
}

void DeckCell::showCost() {
  const int cost = card()->variables.power_realtime;
  const int base = card()->baseProperty().power;
  cost_->setText(std::max(cost, 0));
  // The colour compares the unclamped cost: at -1 against a base of 3 the text reads 0 in green.
  cost_->setTextColor(cost < base ? colors::GREEN : cost > base ? colors::RED : colors::WHITE);
}

void DeckCell::setStar() {
  if (card() && !card()->isMagic()) utils::setStar(*this, "Sprite_Star_", card()->star, STAR_COUNT);
}

void DeckCell::setStarVisiable(bool visible) {
  get("Panel_Star").setVisible(visible && !(card() && card()->isMagic()));
}

void DeckCell::hideDown(bool compact) {
  // Set first, because sizeInfo, fitName and updateGlow below read it.
  hide_down_ = compact;
  const Form& form = compact ? COMPACT_FORM : FULL_FORM;
  getResourceNode()->setSize(form.frame);
  setSize(form.frame);
  get("Panel_Cut").setSize(form.cut);
  get("Panel_Touch").setSize(form.touch);
  sizeInfo();
  fitName();
  get("Panel_SkillInfo").setVisible(!compact);
  icon_bg_->setImage(compact ? "s_cf_bg_small_4.png" : "s_cf_bg_4.png");
  updateGlow();
}

// A card with nothing to tell below its name keeps no empty box there: the name stands at the foot, as on a compact
// card.
void DeckCell::sizeInfo() {
  get("Image_InfoBg").setSize((hide_down_ || !has_skill_text_ ? COMPACT_FORM : FULL_FORM).info);
}

void DeckCell::setNameRoom(std::optional<double> width) {
  // An empty value gives the name the whole width of the form again.
  name_room_ = width;
  fitName();
}

void DeckCell::fitName() {
  const double form_width = (hide_down_ ? COMPACT_FORM : FULL_FORM).name_width;
  // The room can only narrow the name: 180 gives 180, while 300 or no value gives the form's 270.
  name_->setWidth(std::min(form_width, name_room_.value_or(form_width)));
}

void DeckCell::updateState(int power, bool people_full) {
  if (!card()) return;
  const bool affordable = power >= card()->variables.power_realtime;
  // A full field stops heroes but not spells. With power 5, cost 3 and a full field, a hero loses
  // its glow yet stays in colour, because grey depends on the power alone.
  const bool playable = affordable && (card()->isMagic() || !people_full);
  playable ? light() : unlight();
  setGray(!affordable);
  showCost();
  if (const auto priority = card()->variables.pri_realtime; AI_DEBUG_MODE && priority) {
    get<Text>("AI_pri_value").setText(fmt::format("{:g}", *priority));
  }
  // Sent at every call that finds the card playable, not just when it becomes so.
  if (playable && battle_) signalCardPlayable(*battle_, card());
}

void DeckCell::setGray(bool gray) {
  // Kept before the check for an empty cell, so that the next card's reload can apply it.
  gray_ = gray;
  panel_face_->setShader(gray ? Shader::GRAY : Shader::PLAIN);
  if (!card()) return;
  // A spell keeps its own name colour even when grey.
  utils::setNameColor(*name_, card()->isMagic() ? MAGIC_NAME_COLOR
                              : gray            ? GRAY_NAME_COLOR
                                                : heroNameColor(std::max(card()->info->quality, 1)));
}

void DeckCell::light() {
  // The effect is built at the first call and then only shown or hidden. Node_light holds it;
  // cell_light_ is a plain pointer to it.
  if (!cell_light_) {
    const bool free = card() && card()->variables.power_realtime == 0;
    const PuppetPtr glow =
        utils::createPuppet(free ? "Effect/UItexiao/kapailzerofee.csb" : "Effect/UItexiao/kapailight.csb");
    get("Node_light").addChild(glow);
    glow->setLoop(true);
    glow->play();
    cell_light_ = glow.get();
  }
  light_on_ = true;
  updateGlow();
}

void DeckCell::unlight() {
  light_on_ = false;
  updateGlow();
}

void DeckCell::updateGlow() {
  if (!cell_light_) return;
  // light_on_ can be true with nothing to see: light() in the full form leaves the effect hidden
  // and frozen, and hideDown(true) then brings it out.
  cell_light_->setVisible(light_on_ && hide_down_);
  cell_light_->isVisible() ? cell_light_->unfreeze() : cell_light_->freeze();
}

void DeckCell::playNewCardAnim() {
  Node& holder = get("Node_newicon");
  // The icon is made once; stopNewCardAnim merely hides its holder, and later calls show the same
  // node again.
  if (holder.children().empty()) holder.addChild(utils::createCsbNode("card/NewCardIcon.csb"));
  holder.setVisible(true);
}

void DeckCell::setLevelLocked(bool locked) {
  get("Sprite_Lock").setVisible(locked);
  // The lock and the level number take turns: one is hidden whenever the other shows.
  level_->setVisible(!locked);
}

void DeckCell::setDead(bool dead) {
  get("Sprite_Die").setVisible(dead);
  get("UI_Layer").setColor(dead ? DEAD_TINT : colors::WHITE);
}

}  // namespace tarvo
