/*
 * Draws one card face from a CardListEntry and refreshes it in place when the entry changes.
 * setData stores the entry, draws the face through _updateCard, and then render turns it grey or
 * coloured; render must come last, because it works on the icon and the name colours that
 * _updateCard has just set. Hints that an upgrade is possible come from the deck proxy and run
 * only for owned cards with tips enabled. Animations are built on first need and kept as raw
 * pointers, which are set to null whenever their node is removed.
 */
#include "views/card/simple_card_cell.h"

#include <algorithm>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/shader.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/stars.h"
#include "ui/timeline_node.h"
#include "views/card/card_active_layer.h"

namespace tarvo::card {
namespace {

constexpr int RUNE_FLAGS = 4;
constexpr double MAGIC_PICTURE_DROP = -26;
constexpr double LIGHT_SCALE = 0.6;
constexpr double FLAG_BOB = 5;

// The parts of a face that turn grey while the card is not owned.
constexpr std::string_view GREY_PARTS[] = {"Node_icon",   "Sprite_Icon_Bg", "Sprite_Race",    "Panel_Rune",
                                           "Sprite_LvBg", "Sprite_rare_b",  "Sprite_herotype"};
constexpr std::string_view GREY_STATE_PARTS[] = {"Image_frame", "Image_rare_t", "Image_InfoBg"};

// Stars of a card the player does not own. A missing row and a negative value both give 0.
int initialStar(int card_id) {
  const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, card_id);
  return row ? std::max(row->initial_star, 0) : 0;
}

// The shader is set node by node down the tree, since a picture may consist of nested nodes.
// Passing false brings the colours back.
void setGrey(Node& node, bool grey) {
  node.setShader(grey ? Shader::GRAY : Shader::PLAIN);
  for (const NodePtr& child : node.children()) setGrey(*child, grey);
}

}  // namespace

void SimpleCardCell::onCreate() {
  get("Sprite_red").setVisible(false);
  get("Sprite_pick").setVisible(false);
  up_tips_enabled_ = false;
}

void SimpleCardCell::doCellSize(Size size) {
  // A room at least as large as the face in both directions needs no scaling.
  if (size.width >= CELL_ORIGINAL_SIZE.width && size.height >= CELL_ORIGINAL_SIZE.height) return;
  // The smaller ratio keeps the proportions: a room of 162.5 by 490 gives min(0.5, 1) = 0.5 and a
  // face of 162.5 by 245.
  const double scale = std::min(size.width / CELL_ORIGINAL_SIZE.width, size.height / CELL_ORIGINAL_SIZE.height);
  getResourceNode()->setScale(scale);
  // The face is as large as what it shows, so that it centres where it is put.
  setSize({CELL_ORIGINAL_SIZE.width * scale, CELL_ORIGINAL_SIZE.height * scale});
}

void SimpleCardCell::setData(const CardListEntry& entry) {
  // Stored first, because quality(), subQuality() and the tips below read entry_.
  entry_ = entry;
  const bool owned = entry.have && entry.unit;
  const int level = owned ? entry.unit->level : 1;
  // A cell may be refilled with another card, so an unowned one must drop the tips of the card
  // before it.
  owned ? updateTips() : stopTips();
  const int stars = owned ? entry.unit->star : initialStar(entry.id);
  if (entry.config) _updateCard(entry.id, *entry.config, level, stars, quality(), subQuality());
  drawRedDot();
  render(owned);
  const bool magic = entry.config && entry.config->type == UNIT_TYPE_MAGIC;
  // Only an unowned hero shows its pieces. In the other cases the lambda, called on the spot,
  // removes the progress left from an earlier entry and clears the pointer, so showPieces can
  // build it anew.
  !magic && !owned ? showPieces() : [this] {
    if (piece_progress_) piece_progress_->removeFromParent();
    piece_progress_ = nullptr;
  }();
}

void SimpleCardCell::showPieces() {
  // Built once and then only updated; it sits at the bottom centre of the touch panel.
  if (!piece_progress_) {
    Node& holder = get("Panel_Touch");
    piece_progress_ = &holder.add<CardActiveLayer>();
    piece_progress_->setAnchor({0.5, 0});
    piece_progress_->setPosition({holder.width() / 2, 0});
  }
  piece_progress_->updateCell(entry_.id);
}

// Works from its arguments and does not read entry_, so it can be called without setData. It also
// leaves the two name colours behind for render.
void SimpleCardCell::_updateCard(int card_id, const UnitInfoRow& row, int level, int stars, int quality,
                                 int rune_flags) {
  const bool magic = row.type == UNIT_TYPE_MAGIC;
  get<Text>("shrinkText_name").setText(row.name);
  get<Text>("Text_power").setText(row.power);
  Node& icon = get("Node_icon");
  icon.removeAllChildren();
  icon.addChild(utils::newHeroIcon(row, magic ? MAGIC_PICTURE_DROP : 0, magic));
  drawName(row, magic);
  if (!magic) {
    // The type badge belongs to the unit behind the hero: the card id leads to the hero row, and
    // its unit_id to the unit row. A type outside 1 to HERO_TYPES hides the badge, as the type is
    // part of the picture's name.
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, card_id);
    const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    if (unit) {
      Image& badge = get<Image>("Sprite_herotype");
      const bool known = unit->hero_type >= 1 && unit->hero_type <= HERO_TYPES;
      badge.setVisible(known);
      if (known) badge.setImage(fmt::format("s_card_hero_type{}.png", unit->hero_type));
    }
  }
  utils::setSprite(get<Image>("Sprite_Icon_Bg"), row.icon_res + "_bg", ART_TYPE::HERO_ICON_BIG);
  get<Image>("Image_InfoBg").setImage("s_cf_info_bg_4.png");
  drawFrames(row, magic, quality, rune_flags);
  get("Panel_Star").setVisible(!magic);
  get("Sprite_Race").setVisible(!magic);
  if (!magic) {
    // A race below 1 falls back to the first picture.
    get<Image>("Sprite_Race").setImage(fmt::format("s_common_race_{}.png", std::max(row.race, 1)));
    utils::setStar(*this, "Sprite_Star_", stars, STAR_COUNT);
  }
  get<Text>("Text_lv").setText(level);
}

// Chooses the coloured and the grey form of the name together. A magic card uses one colour for
// both, so its name looks the same whether owned or not.
void SimpleCardCell::drawName(const UnitInfoRow& row, bool magic) {
  if (magic) {
    normal_name_color_ = gray_name_color_ = MAGIC_NAME_COLOR;
    get("Sprite_herotype").setVisible(false);
  } else {
    normal_name_color_ = heroNameColor(std::max(row.quality, 1));
    gray_name_color_ = GRAY_NAME_COLOR;
  }
  utils::setNameColor(get<Text>("shrinkText_name"), normal_name_color_);
}

// Two qualities meet here: the argument picks the pictures of the frames and flags, while
// row.quality decides whether the card is rare at all.
void SimpleCardCell::drawFrames(const UnitInfoRow& row, bool magic, int quality, int rune_flags) {
  get<Image>("Image_frame").setImage(fmt::format("s_cf_frame_{}.png", quality));
  const bool rare = !magic && row.quality == RARE_QUALITY;
  get("Image_rare_t").setVisible(rare);
  get("Sprite_rare_b").setVisible(rare);
  if (rare) {
    get<Image>("Image_rare_t").setImage(fmt::format("s_cf_rare_frame_{}.png", quality));
    get<Image>("Sprite_rare_b").setImage(fmt::format("s_cf_rare1_frame_{}.png", quality));
  }
  for (int flag = 1; flag <= RUNE_FLAGS; ++flag) {
    Image& rune = get<Image>(fmt::format("Rune_Star{}", flag));
    // With rune_flags at 2, flags 1 and 2 show and the others are hidden.
    rune.setVisible(flag <= rune_flags);
    rune.setImage(fmt::format("s_common_frame_bflag_{}.png", quality));
  }
}

// Only a hero that fights in some deck asks for the player's attention.
void SimpleCardCell::drawRedDot() {
  const bool owned = entry_.have && entry_.unit;
  const bool used = entry_.pick || entry_.ma || entry_.arena || entry_.editer;
  bool shown = false;
  // Ownership is tested first because the unit is read right after it.
  if (owned && !entry_.unit->isMagic() && used) {
    const DeckProxy& decks = retrieveDeckProxy();
    shown = decks.checkHeroUpStar(entry_.id) || decks.checkHeroUpgrade(entry_.id) ||
            decks.checkCardCanGradationUp(entry_.id).verdict || decks.checkCardCanUpgradeExclusive(entry_.id);
  }
  get("Sprite_red").setVisible(shown);
}

void SimpleCardCell::render(bool owned) {
  // Runs for owned cards too, since a reused cell may still be grey from its last entry.
  for (const std::string_view part : GREY_PARTS) setGrey(get(part), !owned);
  for (const std::string_view part : GREY_STATE_PARTS) setGrey(get(part), !owned);
  utils::setNameColor(get<Text>("shrinkText_name"), owned ? normal_name_color_ : gray_name_color_);
  get("Sprite_Picked").setVisible(owned && (entry_.pick || entry_.arena || entry_.editer));
  if (!owned) get("Sprite_UpFlag").setVisible(false);
}

// Tips

void SimpleCardCell::setUpTipsEnabled(bool on) {
  up_tips_enabled_ = on;
  if (on && entry_.have && entry_.unit) updateTips();
}

// Call only for an owned card: updateStarTip reads entry_.unit without a test.
void SimpleCardCell::updateTips() {
  if (!up_tips_enabled_) return;
  updateStarTip();
  updateGradationTip();
}

void SimpleCardCell::stopTips() {
  // Loops over the addresses of the members, so that the pointers themselves become null and a
  // second call does nothing to them.
  for (TimelineNode** tip : {&star_tip_, &gradation_tip_}) {
    if (*tip) (*tip)->removeFromParent();
    *tip = nullptr;
  }
  get("Sprite_UpFlag").setVisible(false);
}

void SimpleCardCell::updateStarTip() {
  if (star_tip_) star_tip_->removeFromParent();
  star_tip_ = nullptr;
  if (!retrieveDeckProxy().checkHeroUpStar(entry_.id)) return;
  // The stars fill in rounds of five, and the tip sits on the one to be lit next. From 2 stars it
  // is star 3; from 4, (4 + 1) % 5 is 0 and means star 5; from 5, 6 % 5 starts again at star 1.
  const int next = (entry_.unit->star + 1) % STAR_COUNT;
  Node& star = get(fmt::format("Sprite_Star_{}", next == 0 ? STAR_COUNT : next));
  star_tip_ = &TimelineNode::create(star, star.center(), RESOURCE_UPSTAR_ANIM_FILENAME);
  star_tip_->play("action", true);
}

void SimpleCardCell::updateGradationTip() {
  const GradationCheck check = retrieveDeckProxy().checkCardCanGradationUp(entry_.id);
  if (gradation_tip_) gradation_tip_->removeFromParent();
  gradation_tip_ = nullptr;
  // The verdict drives the animation on the frame and the readiness drives the flag, so either can
  // show without the other.
  if (check.verdict) {
    Node& frame = get("Image_frame");
    gradation_tip_ = &TimelineNode::create(frame, {frame.width() / 2, 0}, RESOURCE_UPECS_ANIM_FILENAME);
    gradation_tip_->play("action", true);
  }
  Image& flag = get<Image>("Sprite_UpFlag");
  flag.setVisible(check.readiness != RuneReadiness::NONE);
  if (check.readiness == RuneReadiness::NONE) return;
  flag.setImage(check.readiness == RuneReadiness::PAID ? "s_card_info_15_big.png" : "s_card_info_16_big.png");
  using namespace action;
  // The bob starts again from the flag's place of rest, wherever a refill caught it.
  if (!flag_rest_) flag_rest_ = flag.position();
  // moveBy counts from wherever the flag stands, so a bob cut off halfway would shift every later
  // one. Up 5 and down 5 cancel out, and with the pause a round takes one second.
  flag.stopAllActions();
  flag.setPosition(*flag_rest_);
  flag.runAction(repeatForever(sequence({moveBy(0.6, {0, FLAG_BOB}), moveBy(0.3, {0, -FLAG_BOB}), delay(0.1)})));
}

void SimpleCardCell::onExit() {
  // The tips go before the base class handles the exit; with their pointers null, a later setData
  // creates new ones.
  stopTips();
  ViewBase::onExit();
}

// Marks

void SimpleCardCell::playNewCardAnim() {
  if (!new_card_anim_) {
    new_card_anim_ = &TimelineNode::create(*getResourceNode(), center(), "card/NewCardAnimSim.csb");
    // Behind the other children of the face, so the glow does not cover the card.
    new_card_anim_->setZOrder(-1);
    new_card_icon_ = &TimelineNode::create(get("Node_newicon"), {}, "card/NewCardIcon.csb");
  }
  new_card_anim_->play("action", true);
  get("Node_newicon").setVisible(true);
}

// Removes both nodes, unlike unlight, so the next playNewCardAnim builds them again.
void SimpleCardCell::stopNewCardAnim() {
  for (TimelineNode** node : {&new_card_anim_, &new_card_icon_}) {
    if (*node) (*node)->removeFromParent();
    *node = nullptr;
  }
}

void SimpleCardCell::light() {
  if (!light_) {
    light_ = &TimelineNode::create(*getResourceNode(), center(), "Effect/UItexiao/kapailight.csb");
    light_->setScale(LIGHT_SCALE);
  }
  light_->setVisible(true);
  light_->play("action", true);
}

// Stops and hides the node but keeps it, so that light can reuse it.
void SimpleCardCell::unlight() {
  if (!light_) return;
  light_->stop();
  light_->setVisible(false);
}

}  // namespace tarvo::card
