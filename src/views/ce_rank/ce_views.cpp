// The combat-power activities: the ranking's and the gifts' pages of the activity screen, and the dialog of the town's
// combat-power button with both of them and the featured hero.
#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/shapes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/ce_rank/ce_rank_proxy.h"
#include "models/ce_rank/notifications.h"
#include "models/ce_rank/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/hero_trial.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "ui/activity_pages.h"
#include "ui/art_files.h"
#include "ui/cards/skill_tips.h"
#include "ui/day_countdown.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/node_helpers.h"
#include "ui/rank_mark.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/ce_rank/ce_cells.h"

namespace tarvo::ce_rank {
namespace {

constexpr std::string_view RULES = "008.txt";
constexpr int RANK_HERO = 39;  // featured on the ranking and the hero's tab
constexpr int GIFT_HERO = 68;  // featured on the gifts
// The rating at which a point reaches the end of its axis. Being a double, it also keeps the
// division in drawRadar from dropping fractions.
constexpr double RADAR_MAX = 5;
// Axis numbers in the order the outline visits them. The shape and the rim both walk this order,
// so their corners lie on the same axes; plain numeric order would join the points differently.
constexpr std::array<int, 5> RADAR_ROUND{1, 2, 4, 5, 3};
constexpr Color RADAR_FILL = Color::rgb(0xe88f00).withAlpha(186);
constexpr Color RADAR_BORDER = Color::rgb(0xffffcc);
constexpr Color RADAR_GRID = Color::rgb(0x8fa3c8).withAlpha(110);

using RankList = ComScrollListView<CERankCell, CERankDataVO>;
using GiftList = ComScrollListView<CEGiftCell, const CEGiftDataVO*>;

// An activity the proxy does not know counts as having no time left.
double secondsLeft(int activity_id) {
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(activity_id);
  return info ? info->timeRemain() : 0;
}

void openRules() { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); }

std::string ruleText() { return tr("ACTIVITY_CE_RANK_RULE_TEXT", CERankProxy::rankThreshold()); }

// The player's own place, the power still missing for the next one, and the rule.
void showMinePlace(ViewBase& view) {
  const MineRankInfo& mine = retrieveCERankProxy().dataMineRankInfo();
  view.get<Text>("Text_ce").setText(std::to_string(mine.mine_ce_value));
  auto& label = view.get<Text>("Label_ce_offset");
  auto& gap = view.get<Text>("Text_ce_offset");
  const bool behind = mine.offset_rank >= 1;
  label.setText(behind ? tr("ACTIVITY_CE_RANK_GAP_TEXT", mine.offset_rank) : "");
  // While the player is behind, the gap is shown as at least 1: two places behind with an
  // apart_ce_value of 0 still reads 1, not a gap of nothing.
  gap.setText(behind ? std::to_string(mine.apart_ce_value > 0 ? mine.apart_ce_value : 1) : "");
  // Emptied, the gap's line takes no room, so that the Might beside the place stands level with it.
  label.setVisible(behind);
  gap.setVisible(behind);
  utils::setRankTextOrSprite(mine.mine_rank, view.get<Text>("Text_ranked"), view.get<Image>("Sprite_ranked"));
  utils::setRichString(view.get<Text>("Text_des"), ruleText());
}

// A page's countdown: days, then the rest, in one line.
void startCountdown(ViewBase& page, int activity_id) {
  utils::showDayCountdown(page, page.get<Text>("Text_day"), page.get<Text>("Text_time"), secondsLeft(activity_id));
}

// The ranking page of the activity screen. Its rows and the player's own place are read once, at
// creation; only the countdown is set anew on each enter.
class CERanked final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CERanked.csb"};

 private:
  void onCreate() override {
    list_ = &RankList::on(get("Panel_tab"));
    list_->setCellName("ce_rank_cell");
    // A tap needs nothing from the page, so the handler captures nothing.
    onTap("Button_try", [] { utils::tryPlayHeroGame(RANK_HERO); });
    onTap("Button_info", [] { openRules(); });
    showMinePlace(*this);
    list_->reload(retrieveCERankProxy().listRankData());
  }
  // The time left is read on entering rather than at creation, so a page that enters again counts
  // from the current value.
  void onEnter() override {
    ViewBase::onEnter();
    startCountdown(*this, ACTIVITY_ID_COMBAT_EFFECTIVENESS_RANKED);
  }

  RankList* list_ = nullptr;
};

class CEGift final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CEGift.csb"};

 private:
  void onCreate() override {
    list_ = &GiftList::on(get("Panel_tab"));
    list_->setCellName("ce_gift_cell");
    onTap("Button_try", [] { utils::tryPlayHeroGame(GIFT_HERO); });
    // A claim or other change of the gifts redraws the rows through the same method that fills
    // them at creation.
    mediator().on(NOTI_ACTIVITY_CE_GIFT_CHANGE, [this] { updateRankingList(); });
    // The power as it is now; a later change does not redraw it.
    get<Text>("BitmapFontLabel_mine_ce").setText(std::to_string(retrievePlayerProxy().playerCEValue()));
    updateRankingList();
  }
  void onEnter() override {
    ViewBase::onEnter();
    startCountdown(*this, ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
  }
  void updateRankingList() { list_->reloadAndHold(retrieveCERankProxy().listGiftData()); }

  // Set in onCreate before the notification is subscribed, so updateRankingList can use it
  // unchecked.
  GiftList* list_ = nullptr;
};

// The featured hero: race, role, ratings, skills with their tips, and story.
class CEActivityHeroInfoLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CEActivityHeroInfoLayer.csb"};

  // May be called again for another hero: each call sets the texts and redraws the radar. The card
  // for the skill tips is made first, then a hero or unit absent from the tables ends the call
  // with the other nodes untouched.
  void updateLayer(int hero_id) {
    const ConfigReader& config = configReader();
    const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, hero_id);
    const UnitInfoRow* unit = hero ? config.read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    unit_ = DeckProxy::makeUnitDataByID(hero_id);
    // The unit is looked up only through a found hero, so this one check also covers the
    // dereference of hero below.
    if (!unit) return;
    get<Text>("Text_hero_name").setText(unit->name);
    get<Image>("Sprite_race_icon").setImage(fmt::format("s_common_race_icon_{}.png", unit->race));
    get<Text>("Text_hero_race").setText(tr(fmt::format("CARD_RACE_{}", unit->race)));
    // Both an empty string and "0" stand for no role in the table, and either leaves the text
    // blank.
    const bool has_role = !unit->hero_pos.empty() && unit->hero_pos != "0";
    get<Text>("Text_hero_dingwei").setText(has_role ? unit->hero_pos : "");
    drawRadar(*hero);
    for (int slot = 0; slot < SKILLS; ++slot) {
      // The logos count from 0 and the nodes from 1: skill_logo[0] goes to Skill_icon_1,
      // skill_logo[4] to Skill_icon_5.
      utils::setSprite(get<Image>(fmt::format("Skill_icon_{}", slot + 1)), unit->skill_logo[slot],
                       ART_TYPE::SKILL_ICON);
    }
    const SkillDataRow* ultimate = config.read(SKILL_DATA_CONFIG, unit->skill_ult_id);
    // With no row for the ultimate the text is cleared, so the last hero's description does not
    // stay.
    get<Text>("Text_skill_des")
        .setMarkup(ultimate ? fmt::format("\t\t{}：{}", ultimate->name, ultimate->description) : "");
    get<Text>("Text_hero_des").setText(unit->hero_des);
  }

 private:
  static constexpr int SKILLS = 5;

  void onCreate() override {
    // The layout's positions are saved before drawRadar moves the points. Point0 is the middle and
    // Point1 to Point5 are the axis ends; reading them after a draw would give the pulled-in
    // places, and the radar would shrink with each redraw.
    for (int point = 0; point <= SKILLS; ++point) {
      rest_[static_cast<std::size_t>(point)] = get(fmt::format("Point{}", point)).position();
    }
    // Grid and shape have a node each, so that either can be cleared and drawn without the other.
    grid_ = &get("Panel_Draw").add<DrawNode>();
    shape_ = &get("Panel_Draw").add<DrawNode>();
    for (int slot = 1; slot <= SKILLS; ++slot) {
      // The tip lasts as long as the press. Slots count from 1 here, as in the node names, and
      // that number goes on to the tip unchanged.
      onTouches(fmt::format("Skill_bg_{}", slot),
                TouchArea::whilePressed([this, slot] { showTip(slot); }, [this] { hideTip(); }));
    }
  }

  // Each rating pulls its point from the middle toward the end of its axis.
  void drawRadar(const HeroDataRow& hero) {
    // The leading 0 is a filler, so that a rating's index equals its axis number and the number in
    // its point's name.
    const std::array<int, 6> ratings{0, hero.quality_lv, hero.attack_lv, hero.alive_lv, hero.ass_lv, hero.control_lv};
    const Vec2 centre = rest_[0];
    std::vector<Vec2> shape;
    grid_->clear();
    for (const int axis : RADAR_ROUND) {
      // A rating of 3 puts the point 3 / 5 = 0.6 of the way out, 0 leaves it in the middle, and
      // the clamp holds a 7 at the axis end.
      const Vec2 point = centre + (rest_[axis] - centre) * std::clamp(ratings[axis] / RADAR_MAX, 0.0, 1.0);
      get(fmt::format("Point{}", axis)).setPosition(point);
      shape.push_back(point);
      grid_->strokeLine(centre, rest_[axis], 1, RADAR_GRID);
    }
    std::vector<Vec2> rim;
    // The rim joins the axis ends as saved, so it shows full ratings whatever the hero's are.
    for (const int axis : RADAR_ROUND) rim.push_back(rest_[axis]);
    grid_->strokePolygon(rim, 1, RADAR_GRID);
    shape_->clear();
    shape_->fillPolygon(shape, RADAR_FILL);
    shape_->strokePolygon(shape, 1, RADAR_BORDER);
  }

  void showTip(int slot) {
    // One tip at a time: a second press while one is up is ignored, since tip_ could not track
    // both for removal.
    if (!unit_ || tip_) return;
    Node& cell = get(fmt::format("Skill_bg_{}", slot));
    tip_ = &add<SkillTips>();
    tip_->updateLayer(*unit_, slot);
    // The tip is anchored at the middle of the cell's upper edge, turned into world coordinates
    // because cell and tip have different parents.
    tip_->placeAt(*this, cell.toWorld({cell.width() / 2, cell.height()}));
  }
  void hideTip() {
    if (tip_) tip_->removeFromParent();
    // Cleared with the node's removal, or the next press would take the old tip for one still up.
    tip_ = nullptr;
  }

  std::array<Vec2, SKILLS + 1> rest_{};
  DrawNode* grid_ = nullptr;
  DrawNode* shape_ = nullptr;
  SkillTips* tip_ = nullptr;
  CardPtr unit_;
};

// The dialog fills its tabs on demand: each list is loaded, and the hero's page built, the first
// time its tab opens. Later switches change visibility alone, so a tab keeps what it showed.
class CEActivityLayer final : public DialogView<CEActivityArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CEActivityLayer.csb", .full_screen = true};
  // The values are also the suffixes of the node names, such as Button_select2 for the gifts, and
  // start at 1 so that 0 can mean no tab yet.
  enum Page { RANK = 1, GIFT = 2, HERO_INFO = 3 };

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Back"});
    rank_list_ = &RankList::on(get("Table_rank"));
    rank_list_->setCellName("ce_rank_cell");
    gift_list_ = &GiftList::on(get("Table_gift"));
    gift_list_->setCellName("ce_gift_cell");
    for (int page = RANK; page <= HERO_INFO; ++page) {
      onTap(fmt::format("Button_select{}", page), [this, page] { tabTo(page); });
    }
    onTap("Button_info", [] { openRules(); });
    // The tab is read at the tap. The gift tab plays its own hero; the ranking and the hero's tab
    // share the other.
    onTap("Button_play", [this] { utils::tryPlayHeroGame(cur_tab_ == GIFT ? GIFT_HERO : RANK_HERO); });
    mediator().on(NOTI_ACTIVITY_CE_GIFT_CHANGE, [this] {
      updateRed();
      // Before the gift tab has been opened there is nothing to redraw; tabTo will then load the
      // current list. The red mark follows the change either way.
      if (gift_shown_) updateCEGift();
    });
  }

  void startView(const CEActivityArgs& args) override {
    showMinePlace(*this);
    // Opened without a page, the dialog starts on the ranking. The tab is chosen before the layer
    // shows, so the layout's initial state is not seen.
    tabTo(args.page.value_or(RANK));
    showWithLayer();
    // Opening the dialog takes away the gifts' new mark on whichever tab it opens.
    retrieveActivityProxy().removeActivityNewRemindeByID(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
  }

  void onEnter() override {
    DialogsViewBase::onEnter();
    updateRed();
    utils::showTimeLeftCountdown(*this, get<Text>("Text_remian_time"),
                                 secondsLeft(ACTIVITY_ID_COMBAT_EFFECTIVENESS_RANKED));
  }

  // Lit only while the gift activity is known, not outdated and flagged red.
  void updateRed() {
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
    get("Sprite_t_red2").setVisible(info && !info->is_outdate && info->red);
  }

  void updateCEGift() { gift_list_->reloadAndHold(retrieveCERankProxy().listGiftData()); }

  void tabTo(int page) {
    // The current tab and numbers outside 1 to 3 are ignored. On the first call cur_tab_ is 0,
    // which matches no page, so the ranking gets through too.
    if (page == cur_tab_ || page < RANK || page > HERO_INFO) return;
    // The chosen tab shows its picture in place of its button; the others show the button.
    for (int tab = RANK; tab <= HERO_INFO; ++tab) {
      get(fmt::format("Image_select{}", tab)).setVisible(tab == page);
      get(fmt::format("Button_select{}", tab)).setVisible(tab != page);
    }
    get("Table_rank").setVisible(page == RANK);
    get("Table_gift").setVisible(page == GIFT);
    // The hero's page does not exist until its tab is first opened; the branch at the end creates
    // it.
    if (hero_info_) hero_info_->setVisible(page == HERO_INFO);
    get("Image_mine_rank").setVisible(page == RANK);
    if (page == RANK && !rank_shown_) {
      rank_shown_ = true;
      rank_list_->reload(retrieveCERankProxy().listRankData());
    } else if (page == GIFT && !gift_shown_) {
      // Set before the load, and from here on gift changes also redraw the list.
      gift_shown_ = true;
      updateCEGift();
    } else if (page == HERO_INFO && !hero_info_) {
      hero_info_ = &get("Panel_Content").add<CEActivityHeroInfoLayer>();
      hero_info_->updateLayer(RANK_HERO);
    }
    cur_tab_ = page;
  }

  RankList* rank_list_ = nullptr;
  GiftList* gift_list_ = nullptr;
  CEActivityHeroInfoLayer* hero_info_ = nullptr;
  int cur_tab_ = 0;
  bool rank_shown_ = false;
  bool gift_shown_ = false;
};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<CEActivityLayer>(CE_ACTIVITY_LAYER);
  // The two pages ask the proxy for different data: the ranking its places, the gifts their own
  // fetch. Each page is added under the holder it is given, which then owns it.
  addActivityPage(ACTIVITY_ID_COMBAT_EFFECTIVENESS_RANKED,
                  {.fetch = [] { retrieveCERankProxy().reqFetchRankData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<CERanked>(); }});
  addActivityPage(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT,
                  {.fetch = [] { retrieveCERankProxy().reqFetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<CEGift>(); }});
  declareFeature("ce_rank", {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                                          .place = "Button_ce_activity",
                                          .holder = "Image_ce_activity",
                                          .order = 60,
                                          .shown =
                                              [] {
                                                const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(
                                                    ACTIVITY_ID_COMBAT_EFFECTIVENESS_RANKED);
                                                // The button shows only for a known and open
                                                // activity, and is judged again when the opening
                                                // times change.
                                                return info && info->open;
                                              },
                                          .open = [] { retrieveCERankProxy().reqOpenCEActivityLayer(); },
                                          .changed_by = {changedBy(NOTI_ACTIVITY_OPENTIME_UPDATE)}}},
                             .player_changed = [](const PlayerStateChange& change) {
                               // Other changes of the player are ignored; only a change of power
                               // can affect the combat-power data.
                               if (change.kind == PlayerStateChange::Kind::POWER) retrieveCERankProxy().onCEChange();
                             }});
}

}  // namespace tarvo::ce_rank
