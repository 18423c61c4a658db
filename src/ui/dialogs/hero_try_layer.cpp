/*
 * Fills two dialogs that offer a trial battle. The first looks up a hero or lord in the config
 * tables, draws its ratings as a filled shape over a grid, and shows a skill's tip while its cell
 * is held. It relies on onCreate() having saved the layout's positions and wording, since showing
 * a hero overwrites both. The second presents one fixed hero and two items, and listens for a
 * scene change between entering and leaving so that it can close itself.
 */
#include "ui/dialogs/hero_try_layer.h"

#include "base/log.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "models/bag/bag_item.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/hero_trial.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/laird_previews.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"

namespace tarvo {
namespace {

constexpr double RADAR_MAX = 5;
constexpr double BUTTON_GAP = 35;
constexpr double PORTRAIT_SCALE = 0.9;
constexpr int LAIRD_SKILLS = 2;
constexpr int VIP_PAGE_LEVEL = 5;
// The axes in the order that goes round the radar.
constexpr std::array<int, 5> RADAR_ROUND{1, 2, 4, 5, 3};
constexpr Color RADAR_FILL = Color::rgb(0xe88f00).withAlpha(186);
constexpr Color RADAR_BORDER = Color::rgb(0xffffcc);
constexpr Color RADAR_GRID = Color::rgb(0x8fa3c8).withAlpha(110);

// Slot 0 is a filler that matches Point0, the middle of the radar, so that axes 1 to 5 index both
// arrays alike. Without a hero row all ratings are 0 and the shape collapses into the middle.
std::array<int, 6> ratingsOf(const HeroDataRow* hero) {
  if (!hero) return {};
  return {0, hero->quality_lv, hero->attack_lv, hero->alive_lv, hero->ass_lv, hero->control_lv};
}

// The large portrait, standing on the holder's origin, in place of what it held.
void showPortrait(Node& holder, const UnitInfoRow& unit) {
  holder.removeAllChildren();
  auto& portrait = holder.add<Image>();
  utils::setSprite(portrait, unit.icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
  portrait.setAnchor({0.5, 0});
  portrait.setScale(PORTRAIT_SCALE);
}

}  // namespace

// HeroTryLayer

void HeroTryLayer::onCreate() {
  onTap("Button_Back", [this] { close(); });
  onTap("Button_Try", [this] { buttonTry(); });
  onTap("Button_vip", [this] { vipClick(); });
  // The layout's texts serve as format strings; they are saved here because showTitle() writes the
  // finished words over them.
  race_format_ = get<Text>("Text_hero_race").text();
  role_format_ = get<Text>("Text_hero_dingwei").text();
  // drawRadar() moves the points, so their resting places must be taken once, beforehand;
  // measuring from moved points would shrink the shape further at each drawing.
  for (size_t index = 0; index < points_.size(); ++index) point_rest_[index] = points_[index].position();
  grid_ = &panel_draw_->add<DrawNode>();
  draw_node_ = &panel_draw_->add<DrawNode>();
  for (DrawNode* node : {grid_, draw_node_}) {
    node->setAnchor({0, 0});
    node->setPosition({0, 0});
  }
}

void HeroTryLayer::startView(const HeroTryArgs& args) {
  showWithLayer();
  hero_id_ = args.hero_id;
  is_laird_ = utils::isLairdIdRange(args.hero_id);
  unit_data_ = DeckProxy::makeUnitDataByID(args.hero_id);
  // Needs is_laird_ to be set already, as it decides which handlers the cells get. The card itself
  // is read later, when a cell is pressed.
  listenToSkills();
  const ConfigReader& config = configReader();
  const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, args.hero_id);
  // An id without a hero row is tried as a unit id directly.
  const UnitInfoRow* unit = config.read(UNIT_INFO_CONFIG, hero ? hero->unit_id : args.hero_id);
  if (!unit) {
    logError("HeroTryLayer startView Fail, can't find hero {}", args.hero_id);
    // The dialog is on screen by now, so its buttons are arranged even though the rest stays as
    // the layout has it.
    return placeButtons(args.has_vip_btn);
  }
  showTitle(*unit);
  drawRadar();
  showSkills(*unit);
  showPortrait(get("Sprite_Hero_Node"), *unit);
  const CardUpgradeRow* upgrade = config.read(CARD_UPGRADE_CONFIG, args.hero_id);
  setStar(upgrade ? upgrade->initial_star : 0);
  const SkillDataRow* ultimate = config.read(SKILL_DATA_CONFIG, unit->skill_ult_id);
  get<Text>("Text_skill_info").setMarkup(ultimate ? ultimate->description : "");
  placeButtons(args.has_vip_btn);
}

void HeroTryLayer::showTitle(const UnitInfoRow& unit) {
  auto& name = get<Text>("Text_hero_name");
  name.setText(unit.name);
  get<Text>("Text_hero_fei").setText(unit.power);
  // Qualities outside 1 to 4 borrow the nearest picture: 0 shows the first and 7 the fourth.
  get<Image>("Sprite_hero_rare").setImage(fmt::format("#s_card_rare{}.png", std::clamp(unit.quality, 1, 4)));
  get<Image>("Sprite_race_icon").setImage(fmt::format("#s_common_race_icon_{}.png", unit.race));
  auto& race = get<Text>("Text_hero_race");
  race.setText(formatText(race_format_, tr(fmt::format("CARD_RACE_{}", unit.race))));
  auto& role = get<Text>("Text_hero_dingwei");
  // A position of "0" counts as none, just like an empty one, and leaves the line blank.
  const bool has_role = !unit.hero_pos.empty() && unit.hero_pos != "0";
  role.setText(has_role ? formatText(role_format_, unit.hero_pos) : "");
  auto& cost_icon = get("Image_hero_fei");
  cost_icon.setVisible(!is_laird_);
}

// Each rating pulls its point from the middle toward the end of its axis; the grid shows the fifths.
void HeroTryLayer::drawRadar() {
  const std::array<int, 6> ratings = ratingsOf(configReader().read(HERO_DATA_CONFIG, hero_id_));
  const Vec2 centre = point_rest_[0];
  std::vector<Vec2> shape;
  for (const int axis : RADAR_ROUND) {
    // A rating of 3 gives 0.6, so a point that rests 100 from the middle is drawn 60 away.
    // Anything above 5 stops at the end of the axis.
    const double share = std::clamp(ratings[axis] / RADAR_MAX, 0.0, 1.0);
    points_[axis].setPosition(centre + (point_rest_[axis] - centre) * share);
    shape.push_back(points_[axis].position());
  }
  grid_->clear();
  for (int fifth = 1; fifth <= RADAR_MAX; ++fifth) {
    std::vector<Vec2> ring;
    // RADAR_MAX is a double, so the division yields 0.2, 0.4 and so on up to 1; between integers
    // it would give 0 for the first four rings.
    for (const int axis : RADAR_ROUND) ring.push_back(centre + (point_rest_[axis] - centre) * (fifth / RADAR_MAX));
    grid_->strokePolygon(ring, 1, RADAR_GRID);
  }
  for (const int axis : RADAR_ROUND) grid_->strokeLine(centre, point_rest_[axis], 1, RADAR_GRID);
  draw_node_->clear();
  draw_node_->fillPolygon(shape, RADAR_FILL);
  draw_node_->strokePolygon(shape, 1, RADAR_BORDER);
}

void HeroTryLayer::showSkills(const UnitInfoRow& unit) {
  for (int index = 0; index < SKILL_COUNT; ++index) {
    // A lord uses the first two cells and the others are hidden, while a hero uses all five.
    const bool shown = !is_laird_ || index < LAIRD_SKILLS;
    skill_cells_[index].setVisible(shown);
    if (shown) utils::setSprite(skill_icons_[index], unit.skill_logo[index], ART_TYPE::SKILL_ICON);
  }
}

void HeroTryLayer::setStar(int count) {
  // A count out of range is logged and leaves the marks as they were.
  if (count < 0 || count > MAX_STARS) {
    logError("HeroTryLayer setStarStyle Fail, nNumber is Error {}", count);
    return;
  }
  const int gold = count / STAR_MARKS;
  const int silver = count % STAR_MARKS;
  for (int mark = 1; mark <= STAR_MARKS; ++mark) {
    // For 7 stars, gold is 1 and silver is 2: mark 1 is gold, marks 2 and 3 are silver, and 4 and
    // 5 show neither.
    setSingleStar(mark, mark <= gold ? StarKind::GOLD : mark <= gold + silver ? StarKind::SILVER : StarKind::NONE);
  }
}

void HeroTryLayer::setSingleStar(int mark, StarKind kind) {
  Node& node = get(fmt::format("Star_Node_{}", mark));
  node.child("Image_star_silver")->setVisible(kind == StarKind::SILVER);
  node.child("Image_star_gold")->setVisible(kind == StarKind::GOLD);
}

void HeroTryLayer::placeButtons(bool has_vip_btn) {
  auto& try_button = get<Button>("Button_Try");
  auto& vip_button = get<Button>("Button_vip");
  vip_button.setVisible(has_vip_btn);
  // A hidden VIP button is kept out of the list, so the row is laid out for the try button alone.
  NodeList buttons{&try_button};
  if (has_vip_btn) buttons.push_back(&vip_button);
  utils::doLayoutUICenterHAlignment(get("Panel_btn"), BUTTON_GAP, buttons);
}

void HeroTryLayer::buttonTry() { utils::tryPlayHeroGame(hero_id_); }

void HeroTryLayer::vipClick() {
  retrieveStoreProxy().reqStoreInfo(true, false, {.vip = VIP_PAGE_LEVEL});
  closeWhenOpened();
}

// A lord's first cell previews its skill and the other its traits, all five as reached; a hero's cells show the tip
// of their skill. Either shows while the cell is held, until the finger lifts or strays.
void HeroTryLayer::listenToSkills() {
  for (int index = 0; index < SKILL_COUNT; ++index) {
    Node& cell = skill_cells_[index];
    const std::string name = fmt::format("Skill_bg_{}", index + 1);
    if (is_laird_) {
      const auto kind = index == 0 ? utils::LairdTip::SKILL : utils::LairdTip::CHARACTER;
      // The card is handed over as a function, so what counts is unit_data_ at the time of the
      // call and not at registration.
      onTouches(name, utils::lairdTipWhilePressed(*this, cell, kind, [this] { return unit_data_; }));
    } else {
      onTouches(name, TouchArea::whilePressed([this, &cell, index] { showSkillTip(cell, index + 1); },
                                              [this] { removeTips(); }));
    }
  }
}

void HeroTryLayer::showSkillTip(Node& cell, int tag) {
  // A tip that is still alive blocks another one, for example when a second cell is pressed while
  // the first is held. Without card data there is nothing to show.
  if (!tips_.expired() || !unit_data_) return;
  auto tips = makeNode<SkillTips>();
  tips->setName("SkillTips");
  tips->placeAt(*this, cell.toWorld({cell.width() / 2, cell.height()}));
  tips->updateLayer(*unit_data_, tag);
  tips_ = tips;
}

void HeroTryLayer::removeTips() {
  // The tip is held weakly and belongs to the node tree, so one that has already gone needs no
  // removal here.
  if (const auto tips = tips_.lock()) tips->removeFromParent();
  tips_.reset();
}

// SecondDayHeroTryLayer

void SecondDayHeroTryLayer::onCreate() {
  closeOnTap({"Button_Back", "btn_i_got"});
  onTap("Button_Try", [] { utils::tryPlayHeroGame(HERO_ID); });
}

void SecondDayHeroTryLayer::startView() {
  showWithLayer();
  for (size_t index = 0; index < ITEM_IDS.size(); ++index) {
    utils::setItemCell(item_nodes_[index], utils::makeItemData(ITEM_IDS[index], 1));
  }
  utils::setRichString(get<Text>("text_info"), tr("SECOND_DAY_HERO_TRY"));
  // If the unit is not found, the portrait holder keeps what the layout put there.
  if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, HERO_ID)) {
    showPortrait(get("Sprite_Hero_Node"), *unit);
  }
}

void SecondDayHeroTryLayer::onEnter() {
  View::onEnter();
  registerSceneChg();
}

void SecondDayHeroTryLayer::onExit() {
  View::onExit();
  unregisterSceneChg();
}

// The offer never outlives the scene that it was made on.
void SecondDayHeroTryLayer::registerSceneChg() {
  // A second registration would overwrite the stored id, and the first listener could then no
  // longer be removed.
  if (scene_change_id_) return;
  scene_change_id_ = retrieveUIManagerProxy().addSceneChangeEventCallFunc(scene_watch_, [this] {
    unregisterSceneChg();
    close();
  });
}

void SecondDayHeroTryLayer::unregisterSceneChg() {
  // The id is cleared as it is read, so calling this again, as onExit() may after a scene change,
  // removes nothing twice.
  if (const std::optional<int> id = std::exchange(scene_change_id_, std::nullopt)) {
    retrieveUIManagerProxy().removeSceneChangeEventCallFunc(*id);
  }
}

}  // namespace tarvo
