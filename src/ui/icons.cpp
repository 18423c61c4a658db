/*
 * Turns config rows and ids into picture names and puts the pictures into nodes. Full item
 * pictures get their name from itemPicture and card pictures from cardPicture, so folder and name
 * are chosen in one place. The functions that add an icon build it in a square box under the
 * parent: newIconBox drops the former box, and place sets pictures by shares of the new one, later
 * ones over earlier ones. Nothing is kept between calls but constant lookup tables. Missing data
 * is handled differently from one function to the next: the image is left alone, emptied, or given
 * a question mark.
 */
#include "ui/icons.h"

#include <map>

#include "base/log.h"
#include "battle/core/battle_define.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/rune_info_config.h"
#include "config/tables/unit_info_config.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_item.h"
#include "ui/art_files.h"
#include "ui/puppets/effects.h"
#include "ui/stars.h"

namespace tarvo::utils {
namespace {

constexpr std::string_view ICON_NODE = "__icon";
constexpr double DEFAULT_SIDE = 96;
constexpr int MEDALS = 3;
constexpr int POINTS_PER_STAR = 100;
constexpr double GRAPH_FLAG_SHARE = 0.84;  // of the icon box, over the equipment

using Names = std::map<std::string_view, std::string_view>;

bool isOneOf(const ItemInfoRow& item, std::initializer_list<int> types) {
  return std::ranges::count(types, item.item_type) > 0;
}

// Pieces count here as well as cards, because their res_name is looked up among the small hero
// portraits.
bool showsHero(const ItemInfoRow& item) {
  return isOneOf(
      item, {ITEM_TYPE_CARDS, ITEM_TYPE_BINDING_CARDS, ITEM_TYPE_PIECE, ITEM_TYPE_BINDING_PIECE, ITEM_TYPE_LORD_PIECE});
}

bool isGraph(const ItemInfoRow& item) { return isOneOf(item, {ITEM_TYPE_GRAPH, ITEM_TYPE_BINDING_GRAPH}); }

// The square in the middle of a parent that holds an icon's pictures.
Node& newIconBox(Node& parent) {
  // The shorter side makes the box square: a parent of 120 by 80 gets a box of 80. A parent
  // without a size yet gets DEFAULT_SIDE.
  const double side = std::min(parent.width(), parent.height());
  // Removing by name before adding is what lets a reused cell be filled again without stacking
  // icons. The name must stay the same in both calls.
  parent.removeChildByName(ICON_NODE);
  Node& box = parent.add();
  box.setName(std::string(ICON_NODE));
  box.setSize(Size{1, 1} * (side > 0 ? side : DEFAULT_SIDE));
  box.setAnchor({0.5, 0.5});
  box.setPosition(parent.center());
  return box;
}

// Size and place are shares of the box.
Image& place(Node& box, std::string_view picture, double size, Vec2 at = {0.5, 0.5}) {
  Image& image = box.add<Image>(picture, box.size() * size);
  // The width serves for both axes, which holds only because the box is square. In a box of 96, a
  // place of {0.8, 0.8} is the point (76.8, 76.8).
  image.setPosition(at * box.width());
  return image;
}

void addItemBadges(Node& box, const ItemInfoRow& item) {
  // The quality becomes part of a file name, so a value outside the range is pulled to the nearest
  // end: 7 uses picture 4.
  const int quality = std::clamp(item.item_quality, 0, 4);
  if (isOneOf(item, {ITEM_TYPE_PIECE, ITEM_TYPE_BINDING_PIECE, ITEM_TYPE_LORD_PIECE, ITEM_TYPE_GRADATION_PIECE})) {
    place(box, fmt::format("s_common_item_piece_{}.png", quality), 0.38, {0.8, 0.8});
  }
  // A bound piece matches this list and the one above, so it carries both marks. They sit in
  // opposite corners and do not cover each other.
  if (isOneOf(item, {ITEM_TYPE_BINDING_CARDS, ITEM_TYPE_BINDING_GRAPH, ITEM_TYPE_BINDING_PIECE})) {
    place(box, "s_common_binding.png", 0.28, {0.2, 0.2});
  }
  if (item.item_lv > 0) {
    // Level badges are numbered from 1, unlike the piece marks, so quality 0 borrows badge 1.
    Image& badge = place(box, fmt::format("s_common_item_levelbg_{}.png", std::max(quality, 1)), 0.38, {0.18, 0.85});
    const TextStyle style{.font = std::string(FONT_BOLD), .size = 18, .outline = 2, .outline_color = {0, 105, 0}};
    badge.add<Label>(fmt::format("+{}", item.item_lv), style).setPosition(badge.center());
  }
}

// Of the icon's box: a currency's small frame is drawn larger than the box, which its cell does not clip.
double itemIconShare(const ItemInfoRow& item) {
  if (isGraph(item)) return 0.45;
  if (isOneOf(item, {ITEM_TYPE_CURRENCY}) && item.res_name.starts_with('#')) return 1.25;
  return 0.95;
}

std::optional<std::string> cardPicture(int card_id) {
  // A card without a row is an ordinary answer and is not logged. A card that has a row but no
  // unit is logged, as the two tables then disagree.
  if (!getCardInfo(card_id)) return std::nullopt;
  if (const UnitInfoRow* unit = getUnitInfo(card_id))
    return findFile(unit->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
  logError("unit config not found by card id:{}", card_id);
  return std::nullopt;
}

void setSkillLogo(Panel& image, size_t slot, int hero_id, const UnitInfoRow* unit) {
  // The table is read only when the caller passes no row. With no unit, or an empty logo in the
  // slot, the image keeps the picture it had. Slot 0 holds the skill, slot 1 the character.
  if (!unit) unit = getUnitInfo(hero_id);
  if (unit && !unit->skill_logo[slot].empty()) setSprite(image, unit->skill_logo[slot], ART_TYPE::SKILL_ICON);
}

}  // namespace

std::string itemPicture(const ItemInfoRow& item) {
  // A leading '#' names a frame of a sheet, so no folder is searched: "#abc" becomes "#abc.png".
  // Other names are looked up in the folder of their kind, and a file that is not found gives an
  // empty name.
  if (item.res_name.starts_with('#')) return item.res_name + ".png";
  const std::string_view folder = showsHero(item) ? ART_TYPE::HERO_ICON_SMALL
                                  : isGraph(item) ? ART_TYPE::HERO_EQUIPS
                                                  : ART_TYPE::ITEMS_ICON;
  return findFile(item.res_name, folder).value_or("");
}

void setItemSprite(Panel& image, const ItemInfoRow& item) { image.setImage(itemPicture(item)); }

void setItemSprite(Panel& image, int item_id) {
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
  // The question mark is for an id without a row. An item that has a row but whose file is not
  // found gets an empty picture instead.
  image.setImage(item ? itemPicture(*item) : "s_common_unknown.png");
}

Picture newResSpriteFrameByID(int item_id) {
  const std::string_view frame = getResSpriteFrameName(item_id);
  return frame.empty() ? Picture{} : pictures().get(frame);
}

Picture newResSpriteFrame(const BagItemVO& item) { return newResSpriteFrameByID(item.item_id); }

std::shared_ptr<Image> newItemSprite(const ItemInfoRow& item) { return makeNode<Image>(itemPicture(item)); }

Image& addItemIcon(Node& parent, const ItemInfoRow& item, double scale) {
  Node& box = newIconBox(parent);
  // The scale multiplies the item's own share: an ordinary item at scale 0.5 takes 0.95 * 0.5 =
  // 0.475 of the box. The icon goes in first, so that the graph's flag and the badges lie over it.
  Image& icon = place(box, itemPicture(item), itemIconShare(item) * scale);
  if (isGraph(item)) place(box, "s_common_graph_flag.png", GRAPH_FLAG_SHARE);
  addItemBadges(box, item);
  return icon;
}

bool setCardIcon(Panel& image, int card_id) {
  const std::optional<std::string> picture = cardPicture(card_id);
  if (picture) image.setImage(*picture);
  return picture.has_value();
}

Image* addCardIcon(Node& parent, int card_id) {
  const std::optional<std::string> picture = cardPicture(card_id);
  // The picture is looked up before newIconBox runs, so an unknown card does not wipe out the icon
  // that the parent already shows.
  return picture ? &place(newIconBox(parent), *picture, 1) : nullptr;
}

Image& addRuneIcon(Node& parent, const RuneInfoRow& rune, int gradation, double scale) {
  // Gradations past the list use its last name, negative ones the first: with five names,
  // gradation 7 reads index 4. The row must have at least one name.
  const std::string& name = rune.res_name_lv[std::clamp<int>(gradation, 0, rune.res_name_lv.size() - 1)];
  return place(newIconBox(parent), findFile(name, ART_TYPE::RUNE_ICON).value_or(""), scale);
}

std::shared_ptr<Image> newHeroIcon(const UnitInfoRow& unit, double y_offset, bool magic) {
  const std::string picture = magic ? unit.icon_res : unit.icon_res + "_big";
  auto icon = makeNode<Image>(findFile(picture, ART_TYPE::HERO_ICON_BIG).value_or(""));
  icon->setPosition(0, y_offset);
  // The magic portrait takes only the vertical offset. The row's position, scale, rotation and
  // flip below apply to the "_big" picture alone.
  if (magic) return icon;
  icon->setPosition(unit.image_pos_x, y_offset + unit.image_pos_y + 30);
  // The row gives a percentage, and a missing one counts as 100: that is drawn at 0.9, and 80 at
  // 0.72.
  icon->setScale(unit.image_scale.value_or(100) / 100.0 * 0.9);
  icon->setRotation(unit.image_rotation);
  icon->setFlipped(unit.image_flipx != 0);
  return icon;
}

double getUnitScale(const UnitInfoRow& unit) {
  // The row's scale counts in ten-thousandths, so 15000 makes the figure one and a half times the
  // common size. Zero or less means that the row sets none.
  return unit.scale > 0 ? COMMON_UNIT_SCALE * unit.scale / 10000.0 : COMMON_UNIT_SCALE;
}

PuppetPtr createCharacterPuppet(const UnitInfoRow& unit, double scale, std::string_view action) {
  PuppetPtr puppet = createUnitPuppet(unit);
  if (!puppet) return nullptr;
  // The scale is used as given. The unit's own scale is not mixed in, so a caller who wants it
  // passes getUnitScale.
  puppet->setScale(scale);
  puppet->setLoop(true);
  // Action names begin with the unit's res_name. If the action cannot be set, the puppet is still
  // returned, but it is not started.
  if (puppet->setAction(fmt::format("{}{}", unit.res_name, action))) puppet->play();
  return puppet;
}

bool setLairdPropertyIcon(Panel& image, std::string_view property) {
  // The picture names differ from the property names: "apdef" shows the "hp" picture and "def" the
  // "amd" one. The check below comes before any change, so an unknown property leaves the image as
  // it was.
  static const Names PICTURES = {{"ap", "ap"}, {"apdef", "hp"}, {"atk", "ad"}, {"def", "amd"}};
  if (!PICTURES.contains(property)) return false;
  image.setImage(fmt::format("s_laird_pro_{}.png", PICTURES.at(property)));
  return true;
}

void setLairdNameSprite(Panel& image, int lord_id) {
  static const std::map<int, std::string_view> NAMED = {{514, "s_laird_alice.png"},
                                                        {515, "s_laird_elizabeth.png"},
                                                        {516, "s_laird_edward.png"},
                                                        {517, "s_laird_james.png"},
                                                        {518, "s_laird_antinua.png"}};
  const auto named = NAMED.find(lord_id);
  // Lords outside the table get a name built from their id: 520 gives "s_laird_name_h520.png".
  image.setImage(named != NAMED.end() ? std::string(named->second) : fmt::format("s_laird_name_h{}.png", lord_id));
}

void setLairdSkillIcon(Panel& image, int hero_id, const UnitInfoRow* unit) { setSkillLogo(image, 0, hero_id, unit); }

void setLairdCharacterIcon(Panel& image, int hero_id, const UnitInfoRow* unit) {
  setSkillLogo(image, 1, hero_id, unit);
}

void setUnionIcon(Panel& image, int emblem_id) {
  // An id sent by a peer may name no emblem of ours: the picture is then left empty.
  const std::string path = getResourcePath(fmt::format("union_{}", emblem_id), ART_TYPE::UNION_ICON) + ".png";
  image.setImage(pictures().has(path) ? path : "");
}

std::shared_ptr<Image> newUnionIcon(int emblem_id, std::optional<Size> size) {
  auto image = makeNode<Image>();
  setUnionIcon(*image, emblem_id);
  if (!size) return image;
  image->setFit(Fit::STRETCH);
  image->setSize(*size);
  return image;
}

void setRankTextOrSprite(int rank, Text& label, Panel& medal) {
  // Ranks 1 to 3 show the medal, 4 shows "No.4", and 0 or less shows the translated text for
  // having no rank. Both nodes are switched on each call, so a reused row never shows the two
  // together.
  const bool has_medal = rank >= 1 && rank <= MEDALS;
  medal.setVisible(has_medal);
  label.setVisible(!has_medal);
  if (has_medal) return medal.setImage(fmt::format("s_common_rank_{}.png", rank));
  label.setText(rank > 0 ? fmt::format("No.{}", rank) : tr("ACTIVITY_FOREVER_FIGHT_UNOPEN_DES"));
}

void setQualifyingRank(const QualifyingRankNodes& nodes, int score) {
  const RankBattleRow* tier = getRankBattleConfigByScore(score);
  // A score that matches no tier changes none of the nodes.
  if (!tier) return;
  if (nodes.name) nodes.name->setText(tier->rank_name);
  if (nodes.emblem) {
    // The small flag picks both the name and the folder, and the two must change together.
    setSprite(*nodes.emblem, fmt::format("rank_battle_{}{}", nodes.small ? "small_" : "", tier->id),
              nodes.small ? ART_TYPE::RANK_BATTLE_SMALL_ICON : ART_TYPE::RANK_BATTLE_ICON);
  }
  if (nodes.star_owner) {
    // Whole division drops the rest: 250 points give 2 stars.
    const int stars = std::min(splitRankBattleScore(score).points / POINTS_PER_STAR, 10);
    setStar(*nodes.star_owner, nodes.star_prefix, stars, 5, {.hide_empty = true});
  }
}

void switchSpriteRedOrNew(Panel& mark, bool is_new, bool is_red) {
  mark.setVisible(is_new || is_red);
  // A hidden mark keeps its last picture, which is harmless because a picture is set whenever it
  // is shown again.
  if (is_new || is_red) mark.setImage(is_new ? "s_activity_new1.png" : "s_common_red_point_big.png");
}

void switchSpriteRedOrNewByActivityID(Panel& mark, int activity_id) {
  const ActivityInfoVO* activity = retrieveActivityProxy().getActivityInfo(activity_id);
  // An activity that is not found counts as neither new nor red, so its mark is hidden.
  switchSpriteRedOrNew(mark, activity && activity->is_new, activity && activity->red);
}

void setFFBuffIcon(Panel& image, std::string_view name, std::optional<double> side) {
  setSprite(image, name, ART_TYPE::RANDOM_EVENT);
  image.setFit(Fit::COVER);
  // Without a side given, the present width is used for both directions: an image of 60 by 40
  // becomes 60 by 60.
  image.setSize(Size{1, 1} * side.value_or(image.width()));
}

std::string getMapPointIcon(int point_type) {
  constexpr std::string_view PICTURES[] = {
      "castle_me", "castle_npc", "castle_enemy", "wood_1",    "wood_2", "wood_3",   "wood_4", "gold_1",
      "gold_2",    "gold_3",     "gold_4",       "food_1",    "food_2", "food_3",   "food_4", "crystal_1",
      "crystal_2", "crystal_3",  "crystal_4",    "diamond_1", "iron_1", "diamond_1"};
  // Pictures are found by their distance from POINT_TYPE_OUR, so their order must follow the point
  // types: the type three after it gives "#s_big_map_wood_1.png". The assert catches a missing or
  // extra entry, but not two that are swapped.
  static_assert(std::size(PICTURES) == POINT_TYPE_TS_1 - POINT_TYPE_OUR + 1);
  if (point_type < POINT_TYPE_OUR || point_type > POINT_TYPE_TS_1) return {};
  return fmt::format("#s_big_map_{}.png", PICTURES[point_type - POINT_TYPE_OUR]);
}

std::string getReportTitle(std::string_view report_type_name) {
  // The keys are compared letter by letter, including the two that begin with "CSMapReprotType",
  // so their spelling cannot be changed here alone.
  static const Names TITLES = {{"CSMapReportType_RscPointLost", "BIG_MAP_RESOURCE_POINT_LOST_TITLE"},
                               {"CSMapReportType_RscPointDef", "BIG_MAP_DEF_DEF_TITLE"},
                               {"CSMapReportType_HomeDef", "BIG_MAP_DEF_DEF_TITLE"},
                               {"CSMapReportType_HomeFire", "BIG_MAP_HOME_FIRE_TITLE"},
                               {"CSMapReprotType_RevengeWin", "BIG_MAP_REVENGE_WIN_TITLE"},
                               {"CSMapReprotType_RevengeFail", "BIG_MAP_REVENGE_LOSE_TITLE"},
                               {"CSMapReportType_ChangePrey", "BIG_MAP_RECEIVED_PREY"}};
  return TITLES.contains(report_type_name) ? tr(TITLES.at(report_type_name)) : std::string();
}

}  // namespace tarvo::utils
