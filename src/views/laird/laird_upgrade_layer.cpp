// An owned lord raised: a star with its pieces, a level with lord experience items. The deck model checks and sends;
// this layer shows the costs and what changed, and floats the gains of a level one after another.
#include <deque>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/laird_lv_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/loading_bar.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/player/player_proxy.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/laird/laird_views.h"

namespace tarvo::laird {
namespace {

// Taken when a level has no row or its row holds no positive amount.
constexpr int LEVEL_EXP_WHEN_UNKNOWN = 100;
// Added to the present star, it gives the slot, counted from 1, of the skill that the next star
// unlocks: star 0 gives slot 3, the first after the ultimate.
constexpr int SKILL_SLOT_BEFORE_CHARACTER = 3;  // slot 1 the attack, 2 the ultimate, then the five skills

// Ties three ways to reach one property: the key of its name, its index in a hero's growth table,
// and the member that holds its value in a PropertySet. The three must name the same property, or
// a gain floats under the wrong word.
struct GrowthField {
  const char* key;  // of BASE_PROPERTY_TEXT
  Property property;
  double PropertySet::*member;
};
// The order here is the order in which gains float. Both attack kinds are listed, and
// onLevelChange leaves out the one that the lord does not use.
constexpr GrowthField GAINS[] = {{"HERO_PROPERTY_FIELD_HP", PROP_HP, &PropertySet::hp},
                                 {"HERO_PROPERTY_FIELD_AD", PROP_AD, &PropertySet::ad},
                                 {"HERO_PROPERTY_FIELD_AP", PROP_AP, &PropertySet::ap},
                                 {"HERO_PROPERTY_FIELD_ARM", PROP_ARM, &PropertySet::arm},
                                 {"HERO_PROPERTY_FIELD_ARMP", PROP_ARMP, &PropertySet::armp}};

// The result is at least 1, which updateLevelPage relies on when it divides by it.
int levelExp(int level) {
  const LairdLvRow* row = configReader().read(LAIRD_LV_CONFIG, level);
  return row && row->exp > 0 ? row->exp : LEVEL_EXP_WHEN_UNKNOWN;
}

// A unit without an info row counts as physical, so the pages then show ad and not ap.
bool magicAttack(const UnitData& unit) { return unit.info && unit.info->attack_type == DAMAGE_TYPE_AP; }

// Drops trailing zeros, so 12.0 reads "12" and 12.5 reads "12.5".
std::string plain(double value) { return formatText("%g", value); }

// Two pages share one layout, and each is drawn when its tab is first shown, then again when the
// lord or the bag changes. A tap on a raise button only sends a request through the deck model;
// the page changes when the model's notification comes back. Each redraw also stores what is still
// needed, and the add buttons pass that stored number on.
class LairdUpgradeLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdUpgradeLayer.csb"};

  // The unit has to be stored first, since all that follows reads it. The star page is the one
  // that opens; the level page waits for its tab.
  void setData(const CardPtr& unit) {
    unit_ = unit;
    showStarPage();
    updateLairdInfo();
    const DeckProxy& decks = retrieveDeckProxy();
    get("Sprite_lv_red").setVisible(static_cast<bool>(decks.checkLairdUpgrade(unit_->id)));
    get("Sprite_star_red").setVisible(static_cast<bool>(decks.checkLairdUpStar(unit_->id)));
  }

 private:
  void onCreate() override {
    get<Widget>("Panel_root").setTouchEnabled(true);  // taps on the layer do not reach its holder
    onTap("Button_star_tab", [this] { showStarPage(); });
    onTap("Button_lv_tab", [this] { showLevelPage(); });
    // Nothing on the page is changed here. The redraw and the floating gains follow from
    // NOTI_CARD_LEVEL_UP.
    onTap("Button_up_lv", [this] { allowedOrExplain(retrieveDeckProxy().heroUpgrade(unit_->id)); });
    onTap("Button_up_star", [this] { allowedOrExplain(retrieveDeckProxy().heroUpStar(unit_->id)); });
    // The need is read at the tap, so it is the one that the last updateLevelPage stored.
    onTap("Button_addScroll", [this] { fetch(ITEM_ID_LAIRD_EXP, need_exp_num_); });
    onTap("Button_addPiece", [this] { fetch(pieceItem(), need_piece_); });
    // The item is built at the tap, so it carries the pieces held and needed at that moment.
    onTap("Button_piece", [this] {
      BagItemVO piece(pieceItem(), retrieveDeckProxy().cardRes(unit_->id),
                      retrieveDeckProxy().heroStarUpNeedRes(*unit_, unit_->star));
      openView(PIECE_EXCHANGE_LAYER, {.item_vo_list = {piece}, .piece_type = PieceKind::LAIRD});
    });
    // The notification comes for other cards too, so ids are compared. The check of unit_ covers a
    // notification that arrives before setData.
    mediator().on(NOTI_CARD_LEVEL_UP, [this](const CardLevelUp& body) {
      if (body.unit && unit_ && body.unit->id == unit_->id) onLevelChange(body);
    });
    mediator().on(NOTI_CARD_STAR_UP, [this](const CardPtr& unit) {
      if (unit && unit_ && unit->id == unit_->id) onStarChange();
    });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this](const auto&) { onBagChange(); });
  }

  // Gives 0 for a lord without an upgrade row, and fetch turns that into doing nothing.
  int pieceItem() const {
    const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, unit_->id);
    return row ? row->piece_resource[0] : 0;
  }

  // Passes on the count held next to the count needed. An id of 0 or less means that there is no
  // item to get.
  void fetch(int item_id, int need) const {
    if (item_id <= 0) return;
    retrieveItemManagerProxy().tryFetchItem(
        item_id, need,
        ItemArgs{.item_id = item_id, .item_count = retrieveBagProxy().getItemNum(item_id), .item_need = need});
  }

  void showStarPage() {
    for (const std::string_view node : {"Panel_star_pro", "Panel_star_up", "Sprite_select_star"})
      get(node).setVisible(true);
    for (const std::string_view node : {"Panel_lv_pro", "Panel_lv_up", "Sprite_select_lv"}) get(node).setVisible(false);
    // std::exchange sets the flag and returns its old value, so the page is drawn here only the
    // first time. Later visits just switch the nodes, because the notifications keep a page that
    // was once drawn up to date.
    if (!std::exchange(init_star_page_, true)) updateStarPage();
  }

  void showLevelPage() {
    for (const std::string_view node : {"Panel_star_pro", "Panel_star_up", "Sprite_select_star"})
      get(node).setVisible(false);
    for (const std::string_view node : {"Panel_lv_pro", "Panel_lv_up", "Sprite_select_lv"}) get(node).setVisible(true);
    // The flag set here also tells onBagChange that this page now has to be kept up to date.
    if (!std::exchange(init_level_page_, true)) updateLevelPage();
  }

  void updateLairdInfo() {
    const UnitInfoRow* row = unit_->info;
    // Without an info row the pictures stay as they are and the name is left empty.
    if (row) {
      utils::setSprite(get<Image>("Sprite_laird"), row->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
      utils::setSprite(get<Image>("Sprite_laird_small"), row->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    }
    utils::setLairdSmallStar(*this, "Spr_star", unit_->star, LAIRD_MAX_STAR);
    get<Text>("Text_laird_lv").setText(fmt::format("Lv.{}", std::max(unit_->level, 1)));
    get<Text>("Text_laird_name").setText(row ? row->name : "");
  }

  void updateLevelPage() {
    const int level = std::max(unit_->level, 1);
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, unit_->id);
    // Growth is kept in hundredths: an entry of 250 is 2.5 a level and shows as "+2.5". A lord
    // without a hero row grows by 0.
    const auto growth = [hero](Property property) { return hero ? hero->grow[property] / 100.0 : 0.0; };
    const bool magic = magicAttack(*unit_);
    for (const std::string_view node : {"Label_ap", "Sprite_ap"}) get(node).setVisible(magic);
    for (const std::string_view node : {"Label_ad", "Sprite_ad"}) get(node).setVisible(!magic);
    const PropertySet& now = unit_->baseProperty();
    // The names are parts of node names: "hp" fills Text_hp and Text_hp_add. Both kinds of attack
    // share the "attack" pair of texts, so value and growth must be picked by the same test.
    const std::pair<const char*, std::pair<double, double>> values[] = {
        {"hp", {now.hp, growth(PROP_HP)}},
        {"attack", {magic ? now.ap : now.ad, growth(magic ? PROP_AP : PROP_AD)}},
        {"arm", {now.arm, growth(PROP_ARM)}},
        {"armp", {now.armp, growth(PROP_ARMP)}}};
    get<Text>("Text_lv").setText(fmt::format("Lv.{}", level));
    // Put out before the level is looked at, because the branch for the top level returns without
    // touching it again.
    utils::setBtnFireAnim(get("Button_up_lv"), false);
    const bool at_top = level >= LAIRD_MAX_LEVEL;
    for (const auto& [name, value] : values) {
      get<Text>(fmt::format("Text_{}", name)).setText(plain(value.first));
      Text& add = get<Text>(fmt::format("Text_{}_add", name));
      add.setVisible(!at_top);
      add.setText("+" + plain(value.second));
    }
    for (const std::string_view node : {"Sprite_arrow_lv", "Text_lv_next", "Text_Progress_lv"})
      get(node).setVisible(!at_top);
    const int held = retrievePlayerProxy().numberByItemID(ITEM_ID_LAIRD_EXP);
    LoadingBar& bar = get<LoadingBar>("Panel_ProgressBar_lv");
    Button& up = get<Button>("Button_up_lv");
    if (at_top) {
      bar.setPercent(0);
      Text& caption = get<Text>("Text_btn_up_lv");
      caption.setText(tr("LAIRD_LEVEL_MAX"));
      caption.setTextColor(colors::GRAY);
      get<Button>("Button_addScroll").setEnabled(false);
      up.setEnabled(false);
      // At the top the texts turn round: none is taken, of what is held; always green.
      Text& exp = get<Text>("Text_exp");
      exp.setText(fmt::format("0/{}", held));
      utils::switchUITextColor(true, exp);
      need_exp_num_ = 0;
      return;
    }
    // The exp is that gained within the level: 30 of 120 gives 25. A negative amount counts as 0.
    const double percent = 100.0 * std::max(unit_->exp, 0) / levelExp(level);
    const int items = itemsStillNeeded(level, unit_->exp);
    bar.setPercent(std::clamp(percent, 0.0, 100.0));
    // The cast drops the fraction, so 99.9 reads "99%" and an unfinished level is not shown as
    // 100%.
    get<Text>("Text_Progress_lv").setText(fmt::format("{}%", static_cast<int>(percent)));
    utils::setHeldNeeded(get<Text>("Text_exp"), held, items);
    utils::setBtnFireAnim(up, static_cast<bool>(retrieveDeckProxy().checkLairdUpgrade(unit_->id)));
    get<Text>("Text_lv_next").setText(fmt::format("Lv.{}", level + 1));
    // Kept for Button_addScroll, which asks for this many items.
    need_exp_num_ = items;
  }

  void updateStarPage() {
    const int star = std::max(unit_->star, 0);
    const DeckProxy& decks = retrieveDeckProxy();
    const std::vector<LairdBonus> now = utils::getLairdProKeyMap(unit_->id, star);
    // There is room for two bonuses. A place without one hides its icon and empties its texts, so
    // nothing of an earlier star is left.
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string n = std::to_string(k + 1);
      const LairdBonus* bonus = k < now.size() ? &now[k] : nullptr;
      get("Sprite_star_pro" + n).setVisible(bonus != nullptr);
      if (bonus) utils::setLairdPropertyIcon(get<Image>("Sprite_star_pro" + n), bonus->key);
      const std::string key = bonus ? fmt::format("LAIRD_PROPERTY_NAME_{}", bonus->key) : "";
      // A bonus whose property has no name text still shows its icon and value, with an empty
      // label.
      get<Text>("Label_star_pro" + n).setText(bonus && hasText(key) ? tr(key) : "");
      get<Text>("Text_star_pro" + n).setText(bonus ? std::to_string(bonus->value) : "");
    }
    utils::setLairdBigStar(*this, "Sprite_star_", star, LAIRD_MAX_STAR);
    // As on the level page, the glow goes out before the return for the top star and is lit again
    // only below it.
    utils::setBtnFireAnim(get("Button_up_star"), false);
    const bool at_top = star >= LAIRD_MAX_STAR;
    for (std::size_t k = 1; k <= 2; ++k) {
      get(fmt::format("Sprite_star_pro_arrow{}", k)).setVisible(!at_top);
      get(fmt::format("Text_star_pro_next{}", k)).setVisible(!at_top);
    }
    for (const std::string_view node : {"Text_Progress_piece", "Sprite_star_arrow", "Label_star_character",
                                        "scrollVText_star_character", "Panel_star_next"})
      get(node).setVisible(!at_top);
    LoadingBar& bar = get<LoadingBar>("Panel_ProgressBar2");
    if (at_top) {
      bar.setPercent(0);
      get<Button>("Button_addPiece").setEnabled(false);
      get<Button>("Button_up_star").setEnabled(false);
      Text& caption = get<Text>("Text_btn_up_star");
      caption.setText(tr("LAIRD_STAR_MAX"));
      caption.setTextColor(colors::GRAY);
      need_piece_ = 0;
      return;
    }
    const std::vector<LairdBonus> next = utils::getLairdProKeyMap(unit_->id, star + 1);
    for (std::size_t k = 0; k < 2; ++k)
      get<Text>(fmt::format("Text_star_pro_next{}", k + 1))
          .setText(k < next.size() ? std::to_string(next[k].value) : "");
    // This is the price of going from the present star to the next one, not the sum of all stars.
    const int need = decks.heroStarUpNeedRes(*unit_, star);
    const int have = decks.cardRes(unit_->id);
    // With 15 pieces of 20 this is 75. A need of 0 gives 0 instead of a division by zero, and so
    // no glow on the button.
    const double percent = need > 0 ? 100.0 * have / need : 0;
    const std::vector<SkillData>& skills = unit_->skills.skill_list;
    // Slots count from 1 and the list from 0, hence slot - 1 below: star 2 gives slot 5, which is
    // entry 4.
    const std::size_t slot = static_cast<std::size_t>(star + SKILL_SLOT_BEFORE_CHARACTER);
    // Three cases: a slot past the end of the list reads as no character, a skill without its data
    // row gives an empty text, and otherwise the description is shown.
    get<Text>("scrollVText_star_character")
        .setText(slot <= skills.size() ? (skills[slot - 1].data ? skills[slot - 1].data->description : "")
                                       : tr("LAIRD_CHARACTER_NONE"));
    utils::setLairdBigStar(*this, "Sprite_star_next_", star + 1, LAIRD_MAX_STAR);
    get<Text>("Label_star_character").setText(tr(fmt::format("LAIRD_CHARACTER_UNLOCK_STAR{}", star + 1)));
    bar.setPercent(std::clamp(percent, 0.0, 100.0));
    get<Text>("Text_Progress_piece").setText(fmt::format("{}/{}", have, need));
    // Lit once the pieces suffice, as with 20 of 20.
    utils::setBtnFireAnim(get("Button_up_star"), percent >= 100);
    need_piece_ = need;
  }

  // New values come from unit_ and old ones from body.old, so unit_ must already hold the raised
  // level when this runs.
  void onLevelChange(const CardLevelUp& body) {
    updateLairdInfo();
    updateLevelPage();
    const bool magic = magicAttack(*unit_);
    for (const GrowthField& field : GAINS) {
      if ((field.property == PROP_AD && magic) || (field.property == PROP_AP && !magic)) continue;
      // Without the old card the whole present value counts as gained.
      const double before = body.old ? body.old->properties.*field.member : 0;
      const double gain = unit_->baseProperty().*field.member - before;
      // An unchanged property floats nothing. Going from 100 to 112.5 queues the property's name
      // followed by "+12.5".
      if (gain != 0) float_pro_list_.push_back(fmt::format("{}+{}", tr(field.key), plain(gain)));
    }
    TimelineNode& burst = TimelineNode::create(get("Node_upanim"), {}, "card/CardInfoUpAnim.csb");
    // The burst takes itself out of the tree through this callback; otherwise one node would stay
    // behind for each level gained.
    burst.timeline().play("action", burst, [&burst] { burst.removeFromParent(); });
    // If floats are still running this does nothing, and the new gains follow at the end of the
    // queue.
    startFloat();
    get("Sprite_lv_red").setVisible(static_cast<bool>(retrieveDeckProxy().checkLairdUpgrade(unit_->id)));
  }

  void onStarChange() {
    updateLairdInfo();
    updateStarPage();
    get("Sprite_star_red").setVisible(static_cast<bool>(retrieveDeckProxy().checkLairdUpStar(unit_->id)));
  }

  // A page that was never shown is skipped, as it reads the bag when its tab is first opened.
  void onBagChange() {
    if (init_level_page_) updateLevelPage();
    if (init_star_page_) updateStarPage();
  }

  // The flag allows one chain at a time. A second one would take from the same queue and show two
  // gains at once.
  void startFloat() {
    if (float_playing_ || float_pro_list_.empty()) return;
    float_playing_ = true;
    showNextFloat();
  }

  // Each float starts the next on its "fade" event, until the queue is empty. The flag falls only
  // at the fade of the last float, so gains queued before then are still picked up by the running
  // chain.
  void showNextFloat() {
    if (float_pro_list_.empty()) {
      float_playing_ = false;
      return;
    }
    // A copy, since pop_front destroys the string that front refers to.
    const std::string text = float_pro_list_.front();
    float_pro_list_.pop_front();
    TimelineNode& node = TimelineNode::create(get("Node_float_anim"), {}, "card/CardPropertyFloatNode.csb");
    if (Text* info = node.find<Text>("Text_info")) info->setText(text);
    node.timeline().onEvent("fade", *this, [this] { showNextFloat(); });
    node.timeline().play("action", node, [&node] { node.removeFromParent(); });
    soundManager().playEffect("anniudianji.mp3");
  }

  CardPtr unit_;
  bool init_star_page_ = false;
  bool init_level_page_ = false;
  // What was still needed at the last redraw of the level page; 0 at the top level.
  int need_exp_num_ = 0;
  // The price in pieces of the next star, set by updateStarPage; 0 at the top star.
  int need_piece_ = 0;
  std::deque<std::string> float_pro_list_;
  bool float_playing_ = false;
};

}  // namespace

int itemsStillNeeded(int level, int exp) {
  if (level >= LAIRD_MAX_LEVEL) return 0;
  // At least 1, so a missing or zero setting cannot make the division below fail.
  const int per_item = std::max(configReader().param(Param::LAIRD_ITEM_EXP), 1);
  // Rounds up to whole items. With 100 for the level, 30 gained and 20 an item, (70 + 19) / 20
  // gives 4, where 3 items would leave it 10 short. Experience beyond the level gives 0.
  return std::max((levelExp(level) - std::max(exp, 0) + per_item - 1) / per_item, 0);
}

// The lord must not be null, since setData reads it at once.
NodePtr makeUpgradeLayer(const CardPtr& lord) {
  auto layer = makeNode<LairdUpgradeLayer>();
  layer->setName("LairdUpgradeLayer");
  layer->setAnchor({0.5, 0.5});
  layer->setData(lord);
  return layer;
}

}  // namespace tarvo::laird
