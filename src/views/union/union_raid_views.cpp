// The union raid's screens: the open chapter's five bosses, the chapters to open, a boss before its fight, the result
// of a fight, and the damage ranking by boss and in all.
#include <fmt/format.h>
#include <algorithm>

#include <cmath>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/ui_effect_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/home/home_proxy.h"
#include "models/map/routes.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/store/store_proxy.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/dialogs/tips.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/player_heads.h"
#include "ui/puppets/puppet.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/map/challenge_win_layer.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

UnionChallengeProxy& raid() { return retrieveUnionChallengeProxy(); }

// additionText shows a bonus as its value over 100, so one pip here covers what that text counts
// as 10.
constexpr int ADDITION_PIP = 1000;
// Stands in for the portrait of a chapter that names no boss of its own.
constexpr int DEFAULT_BOSS_HERO = 28;

// Goes from the hero's row to the unit row it names. Null comes back when either step finds
// nothing, and the callers test for it before they read a name, a quality or a skill.
const UnitInfoRow* unitOfHero(int hero_id) {
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id);
  return hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
}

// One file serves two places in the level cell. Each place has its own parent node, and setData
// and showLocked play them under different keys, so one can stop while the other turns.
constexpr std::string_view SWORDS = "Effect/UItexiao/xdaditu/daditu_zhandoudaiji.csb";
constexpr ElementAnim CELL_FIGHT_ANIM{.res_path = SWORDS, .parent_node = "Node_fight_anim"};
constexpr ElementAnim CELL_STATUES_FIGHTING{.res_path = SWORDS, .parent_node = "Node_fighting"};

// Empties the place first, so a second call replaces the icon instead of stacking another on it. A
// hero without a unit row leaves the place empty.
void showHeroIcon(Panel& place, int hero_id) {
  place.removeAllChildren();
  const UnitInfoRow* unit = unitOfHero(hero_id);
  if (!unit) return;
  auto icon = utils::newHeroIcon(*unit);
  icon->setSize(place.size());
  icon->setPosition(place.size().center());
  place.addChild(icon);
}

// The union list is asked for only once home is reached. The callback captures nothing and fetches
// the proxy again when it runs, so it does not depend on the layer whose button started it.
void goToUnionActivity() {
  retrieveHomeProxy().goHomeAndDo(
      {retrieveUnionProxy(), [] { retrieveUnionProxy().reqFetchUnionList(true, UnionPage::ACTIVITY); }});
}

class UnionChallengeRaceAdditionCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeRaceAdditionCell.csb"};

  // One pip a thousandth of bonus begun.
  void setData(const RaidAddition& addition) {
    // The icon's number is the race type, and a type below 1 takes the first icon.
    get<Image>("Sprite_hero_type").setImage(fmt::format("s_union_challenge_ht{}.png", std::max(addition.add_type, 1)));
    // Rounds up: 1000 gives one pip, 1001 two and 2500 three. The floor of 100 turns a zero or
    // negative bonus into ceil(0.1) = 1, the pip the layout already has. Dividing by a double
    // keeps the fraction that ceil needs.
    const int pips = static_cast<int>(std::ceil(std::max(addition.add_value, 100) / double(ADDITION_PIP)));
    Node& first = get("Image_level");
    // Counting starts at 1 because the layout's own image is the first pip. Three pips therefore
    // make two copies, 5 and 10 above it. Nothing removes earlier copies, so a cell takes its data
    // once, and both callers make a new cell for each bonus.
    for (int pip = 1; pip < pips; ++pip) {
      auto copy = first.clone();
      copy->setPosition(first.position() + Vec2{0, 5.0 * pip});
      addChild(copy);
    }
  }

  void showTipOnTouch(std::string text) {
    // The text is captured by value, since the caller's string is gone by the time of a touch.
    onTouches("Sprite_hero_type", {.click = [this, text](const Touch&) { utils::showBubbleTips(*this, text, true); }});
  }
};

class UnionChallengeDamageRankSmallCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeDamageRankSmallCell.csb"};

  // The player may be null when nothing is known of that uid: the row then reads "unknown" with
  // head 1, while rank, damage and uid still come from the entry.
  void setData(const RaidDamage& entry, const PlayerDataVO* player) {
    get<Text>("Text_name").setText(fmt::format("{}.{}", entry.rank, player ? player->name : "unknown"));
    get<Text>("Text_damage").setText(utils::numberConversion(static_cast<double>(entry.damage)));
    const int head = player ? player->player_head : 1;
    utils::setPlayerHeadSprite(get<Image>("Sprite_head"), head, entry.uid);
    utils::setHeadFrameSprite(get<Image>("Sprite_headframe"), head);
  }
};

// One place on the raid's map. setData derives state_ from the level and the raid's current index,
// and everything else follows from it: which nodes show, whether a touch opens the boss, whether
// the timer works and whether a ranking is listed.
class UnionChallengeLevelCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeLevelCell.csb"};
  // LOCK means neither beaten nor current. A current boss that cannot be challenged just now stays
  // FIGHTING, and showLocked marks that case separately.
  enum STATE { LOCK = 1, FIGHTING = 2, PASS = 3 };

  // Runs again on the same cell at each refresh of the layer, so each part must undo its earlier
  // look as well as set the new one. number_ and state_ are settled before the helpers that read
  // them.
  void setData(UnionChallengeLevelData& level) {
    number_ = level.levelIndex();
    const UnitInfoRow* unit = unitOfHero(level.bossHeroId());
    get<Text>("Text_boss_name").setText(unit ? unit->name : "");
    Panel& hero = get<Panel>("Node_hero");
    // The boss stands in the cell, idling; made once, as the cell keeps its place's boss.
    if (!figure_ && unit) {
      figure_ = utils::createCharacterPuppet(*unit);
      figure_->setPosition({hero.width() / 2, 0});
      hero.addChild(figure_);
    }
    showAdditions(level.listAdditionRace());
    // With the first two bosses beaten and the index at 3, the five cells become PASS, PASS,
    // FIGHTING, LOCK and LOCK. A beaten level is never current, even if the index still points at
    // it.
    const bool current = !level.isPass() && number_ == raid().indexCurChallengeLevel();
    state_ = level.isPass() ? PASS : current ? FIGHTING : LOCK;
    get("Sprite_pass").setVisible(state_ == PASS);
    get("Sprite_lock").setVisible(state_ == LOCK);
    get("Button_rank").setVisible(state_ != LOCK);
    get("Image_progress").setVisible(state_ == FIGHTING);
    // The shader is set both ways because the puppet outlives a refresh: one greyed earlier has to
    // turn plain again when its place holds an unbeaten boss.
    if (figure_) figure_->setShader(state_ == PASS ? Shader::GRAY : Shader::PLAIN);
    // A boss beaten stands grey, without its quality's glow.
    stopPortraitGlow();
    // Needs the unit for its quality, and starts from a cleared glow, so a refresh never leaves
    // two sets running.
    if (state_ != PASS && unit) playPortraitGlow(unit->quality);
    // The current boss has its swords; while another member fights it, the lock's own swords turn too.
    if (state_ == FIGHTING) {
      playElementAnim("cell_fight_anim", CELL_FIGHT_ANIM);
    } else {
      stopElementAnim("cell_fight_anim");
    }
    // The server's clock decides, as in the timer and in the fight button's own check, so the
    // three agree on when the lock ends.
    showLocked(state_ == FIGHTING && !level.isCanChallenge(serverNow()));
    if (state_ == FIGHTING) {
      const auto [total, remaining] = level.getDeckCardsHpInfo();
      // A total of zero gives an empty bar instead of a division by zero.
      get<LoadingBar>("LoadingBar").setPercent(total > 0 ? remaining / total * 100 : 0);
      get<Text>("Text_progress_value").setText(utils::numberConversion(remaining));
    }
    // Comes after state_ and number_ are set, as it reads both.
    showTopThree(level);
  }

 private:
  void onCreate() override {
    onTouches("Panel_click", {.click = [this](const Touch&) {
                // The state is looked at when the touch comes, so one handler serves the cell
                // through all its changes. The boss's layer opens even while another member fights
                // it; the refusal comes later, from that layer's fight button.
                if (state_ == FIGHTING) raid().reqOpenChallengeLevelLayer(number_);
              }});
    // Reads number_ on the tap, not here, where it is still 0.
    onTap("Button_rank", [this] { raid().reqOpenDamageRankLayer(number_); });
    // While another member fights the current boss, the cell looks each second whether the lock has run out.
    every(1, [this] {
      // The visibility of Node_fighting serves as the lock flag. Once showLocked(false) has hidden
      // it, later ticks stop at this line. The timer only lifts a lock; a new one arrives through
      // setData.
      if (state_ != FIGHTING || !get("Node_fighting").isVisible()) return;
      // The level is looked up afresh on each tick instead of being kept from setData, because the
      // open chapter may have changed. A level that is no longer there lifts the lock as well.
      const UnionChallengeChapterData* open = raid().dataChapterByCurrent();
      const UnionChallengeLevelData* level = open ? open->level(number_) : nullptr;
      if (!level || level->isCanChallenge(serverNow())) showLocked(false);
    });
  }

  static constexpr double RACE_SIDE = 30;
  static constexpr double RACE_GAP = 2;
  static constexpr std::size_t STILL_RACES = 4;  // as many as the strip shows

  // Each race small in a slot of its own, the strip as wide as they need and centred; it scrolls only when it holds
  // more than it shows.
  void showAdditions(const std::vector<RaidAddition>& races) {
    ListView& strip = get<ListView>("Panel_addition");
    strip.removeAllItems();
    const auto shown = static_cast<double>(std::min(races.size(), STILL_RACES));
    // Three races need 3 * 32 - 2 = 94, as the last one has no gap after it. Six are counted as
    // four and get 126. With none the sum is -2, which the lower bound raises to 0.
    strip.setWidth(std::max(shown * (RACE_SIDE + RACE_GAP) - RACE_GAP, 0.0));
    strip.setTouchEnabled(races.size() > STILL_RACES);
    for (const RaidAddition& addition : races) {
      auto slot = makeNode<Panel>(Size{RACE_SIDE, RACE_SIDE});
      auto& cell = slot->add<UnionChallengeRaceAdditionCell>();
      cell.setData(addition);
      // The scale comes from the layout's own width, so a cell 60 wide is drawn at 0.5 and fills
      // its slot.
      cell.setScale(RACE_SIDE / cell.width());
      strip.addItem(slot);
    }
  }

  // Node and animation change together here, and nowhere else in the cell, because the timer takes
  // the node's visibility as proof that the lock is on.
  void showLocked(bool locked) {
    get("Node_fighting").setVisible(locked);
    if (locked) {
      playElementAnim("cell_statues_fighting", CELL_STATUES_FIGHTING);
    } else {
      stopElementAnim("cell_statues_fighting");
    }
  }

  // The boss's portrait glows in its quality's colour; each refresh first stops what the last one started.
  static constexpr double GLOW_PORTRAIT = 300;
  // Stops by the remembered keys and not by the quality, since the boss now in the cell may have
  // another quality than the one whose effects are running.
  void stopPortraitGlow() {
    for (const std::string& key : glows_) stopElementAnim(key);
    glows_.clear();
  }
  // The quality picks a group of effects: quality 4 reads "hero_q4_bg_effect". A quality without
  // such a group simply has no glow, and glows_ stays empty.
  void playPortraitGlow(int quality) {
    const auto* effects = configReader().read(UI_EFFECT_CONFIG, fmt::format("hero_q{}_bg_effect", quality));
    if (!effects) return;
    constexpr std::string_view LAYOUTS = "UI_csd0/";
    for (const auto& [key, element] : *effects) {
      const std::string_view path = element.res_path;
      // The table's paths may begin with a folder that is dropped here: "UI_csd0/a.csb" becomes
      // "a.csb", and a path without it passes unchanged.
      const std::string layout(path.starts_with(LAYOUTS) ? path.substr(LAYOUTS.size()) : path);
      TimelineNode* glow = playElementAnim(key, {.res_path = layout,
                                                 .parent_node = "Node_hero",
                                                 .offset = get("Node_hero").center(),
                                                 .zorder = element.zorder.value_or(0),
                                                 .loop = element.loop});
      // Drawn for a portrait of the temple's size: here it keeps within the boss's own column.
      if (glow) {
        glow->setName(key);
        // GLOW_PORTRAIT is the width the effect is scaled from: a hero node 150 wide gives 150 /
        // 300 = 0.5.
        glow->setScale(get("Node_hero").width() / GLOW_PORTRAIT);
      }
      // The key is kept even when no node came back, so the next refresh stops every effect that
      // was tried.
      glows_.push_back(key);
    }
  }

  // Works in two steps: the list is emptied and shown or hidden at once, and the rows follow in
  // the callback. A locked boss gets no request at all.
  void showTopThree(const UnionChallengeLevelData& level) {
    ListView& list = get<ListView>("Panel_rank_view");
    list.removeAllItems();
    list.setTouchEnabled(false);
    list.setVisible(state_ != LOCK);
    if (state_ == LOCK) return;
    RaidRanking top = level.listDamageInfos();
    // The size test matters, since resize(3) on a ranking of one or two would add blank entries
    // and they would be drawn as rows.
    if (top.size() > 3) top.resize(3);
    // The answer may come after the cell has gone, so the callback holds a weak pointer and does
    // nothing if it cannot be locked. The trimmed ranking travels with it by value, independent of
    // the level.
    raid().reqDisplayDamageRankView(number_, [weak = weak_from_this(), top] {
      auto self = weak.lock();
      if (!self) return;
      auto& list_view = static_cast<UnionChallengeLevelCell&>(*self).get<ListView>("Panel_rank_view");
      // Emptied a second time because two refreshes can both be waiting for their answers; without
      // this the later one would add its rows below those of the earlier.
      list_view.removeAllItems();
      for (const RaidDamage& entry : top) {
        auto cell = makeNode<UnionChallengeDamageRankSmallCell>();
        cell->setData(entry, retrievePlayerBaseInfoCacheProxy().getPlayerBaseInfoByUID(entry.uid));
        list_view.addItem(cell);
      }
    });
  }

  int number_ = 0;
  // Starts as LOCK, so a touch before the first setData opens nothing.
  STATE state_ = LOCK;
  // Keys of the portrait effects started by the last playPortraitGlow.
  std::vector<std::string> glows_;
  // Kept so that a refresh reuses the puppet; the hero node holds it as a child too.
  std::shared_ptr<Puppet> figure_;
};

// The cells are made once in onCreate, filled in startView and filled again whenever the raid
// changes. The layer keeps no raid data of its own and reads the proxy on each refresh.
class UnionChallengeLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_back", goToUnionActivity);
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "027.txt"}); });
    onTap("Button_damage_rank", [] { raid().reqOpenDamageRankLayer(); });
    onTap("Button_addtimes", [this] { buy(); });
    // A purchase alters the number of tries alone, so the cells and their puppets are left as they
    // are.
    mediator().on(NOTI_UNION_CHALLENGE_BUY_TIMES, [this] { showTimes(); });
    mediator().on(NOTI_UNION_CHALLENGE_CHANGE, [this] {
      // A change that leaves no current chapter means there is nothing more to show here. The
      // player is told so, and confirming leads back to the union's activity page.
      if (raid().dataChapterByCurrent()) return update();
      openView(CONFIRM_BOX, {.msg = tr("UNION_CHALLENGE_FINISH_TIPS_DES"),
                             .confirm_handle = {*this, goToUnionActivity},
                             .auto_close = true,
                             .is_single = true});
    });
    for (int place = 1; place <= UnionChallengeLevelData::MAX_LEVEL; ++place)
      cells_.push_back(&get(fmt::format("Node_level_{}", place)).add<UnionChallengeLevelCell>());
  }

  void startView() override {
    update();
    // The countdown takes a moment, not a length: 3600 remaining at server time 10000 makes it end
    // at 13600.
    utils::setTextCountDownTo(get<Text>("Text_remain_time"), serverNow() + raid().timeRemainChallenge(),
                              {.format = tr("UNION_CHALLENGE_REMAIN_TIME_DES")});
    showWithScene();
  }

  using View<>::update;
  // Without the using declaration above, this method would hide the update members of the base
  // class.
  void update() {
    UnionChallengeChapterData* chapter = raid().dataChapterByCurrent();
    for (int place = 1; place <= UnionChallengeLevelData::MAX_LEVEL; ++place) {
      UnionChallengeLevelData* level = chapter ? chapter->level(place) : nullptr;
      // A place without a level is hidden and keeps its old contents. With no chapter at all every
      // cell is hidden, and the title keeps its last text.
      cells_[place - 1]->setVisible(level != nullptr);
      if (level) cells_[place - 1]->setData(*level);
    }
    if (chapter)
      get<Text>("Text_chapter_title")
          .setText(fmt::format("-{}-", tr("UNION_CHALLENGE_CHAPTER_TITLE", chapter->chapterIndex())));
    showTimes();
  }

  void showTimes() {
    get<Text>("Text_remain_times").setText(tr("UNION_CHALLENGE_REMAIN_TIMES_DES", raid().timesRemainChallenge()));
  }

  void buy() {
    // The price is absent when no purchase is possible; the player then goes to the VIP privileges
    // for the raid instead of to a question.
    const std::optional<int> price = raid().isCanBuyTimes();
    if (!price) return retrieveVIPSystemProxy().handleVIPPrivileges(VIP_PRIVILEGES_TYPE_UNION_CHALLENGE);
    openView(CONFIRM_BOX, {.msg = tr("UNION_CHALLENGE_BUY_DES", *price, raid().timesBuy(), raid().timesMaxBuy()),
                           .is_rich = true,
                           .confirm_handle = {*this,
                                              [price = *price] {
                                                // The diamonds are compared on confirming, not when
                                                // the box opens, since the balance can change in
                                                // between. The price is the one the question named,
                                                // captured by value. Too few diamonds lead to the
                                                // shortage handling and no request goes out.
                                                if (retrievePlayerProxy().playerDiamond() < price)
                                                  return retrieveStoreProxy().handleDiamondShortage();
                                                raid().reqBuyTimes();
                                              }},
                           .auto_close = true,
                           .panel_close = true,
                           .text_confirm = tr("ARENA_BUY")});
  }

  // Plain pointers; the layout's Node_level nodes own the cells.
  std::vector<UnionChallengeLevelCell*> cells_;
};

class UnionChallengeChapterCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeChapterCell.csb"};

  // One answer, openable, drives the whole look: mask, background, corners, and either the button
  // or the label with its condition.
  void setData(const UnionChallengeChapterData& chapter) {
    chapter_ = chapter.chapterIndex();
    const bool openable = raid().isCanOpenChapterByIndex(chapter_);
    showHeroIcon(get<Panel>("Sprite_boss"), chapter.getChapterBossID().value_or(DEFAULT_BOSS_HERO));
    get("Sprite_bg_mask").setVisible(!openable);
    get<Image>("Sprite_chapter_bg").setImage(openable ? "s_union_challenge_6.png" : "s_union_challenge_4.png");
    for (const std::string_view corner : {"Sprite_left_corner", "Sprite_right_corner"})
      get<Image>(corner).setImage(openable ? "s_union_challenge_10.png" : "s_union_challenge_9.png");
    get("Button_open").setVisible(openable);
    get("Label_open").setVisible(!openable);
    Text& condition = get<Text>("Text_open_condition");
    condition.setVisible(!openable);
    // The condition names the chapter before this one, so chapter 4 asks for 3. It is written for
    // an openable chapter too, where the text is hidden.
    condition.setText(tr("UNION_CHALLENGE_OPEN_CHAPTER_LIMIT_DES", std::to_string(chapter_ - 1)));
    get<Text>("Text_lv").setText(tr("UNION_CHALLENGE_SUGGEST_LEVEL", chapter.levelSuggestConfig()));
    get<Text>("Text_hot").setText(tr("UNION_CHALLENGE_LIVENESS_COST", chapter.pointConsumeConfig()));
    get<Text>("Text_chapter").setText(tr("UNION_CHALLENGE_CHAPTER_TITLE", chapter_));
    showAwards(chapter.listDisplayAwards());
  }

 private:
  static constexpr double AWARD_SLOT = 100;
  static constexpr std::size_t STILL_AWARDS = 3;  // as many as the strip shows whole

  // Each reward in the middle of a slot of its own; the strip scrolls only when it holds more than it shows.
  void showAwards(const ItemList& items) {
    ListView& awards = get<ListView>("Panel_awards");
    awards.removeAllItems();
    // Three rewards stay still and a fourth makes the strip scroll.
    awards.setTouchEnabled(items.size() > STILL_AWARDS);
    for (const BagItemVO& item : items) {
      auto slot = makeNode<Panel>(Size{AWARD_SLOT, AWARD_SLOT});
      auto& cell = slot->add<ItemCell>();
      cell.setData(item);
      cell.setCountVisiable(false);
      cell.setAnchor({0.5, 0.5});
      cell.setPosition(slot->size().center());
      awards.addItem(slot);
    }
  }

  void onCreate() override {
    onTap("Button_open", [this] {
      // The tap reads the member as it is then, and the confirmation carries its own copy, so the
      // chapter opened is the one the question named.
      askPlayer(tr("UNION_CHALLENGE_OPEN_CHAPTER_TIPS", chapter_),
                {*this, [chapter = chapter_] { raid().reqOpenChapter(chapter); }});
    });
  }

  int chapter_ = 0;
};

class UnionChallengeChapterLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeChapterLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_close"}); }

  // The chapters are listed in the order the proxy's collection gives them, and each cell works
  // out for itself whether it can be opened.
  void startView() override {
    ListView& list = get<ListView>("ListView_chapters");
    for (const auto& [id, chapter] : raid().listChapters()) {
      auto cell = makeNode<UnionChallengeChapterCell>();
      cell->setData(chapter);
      list.addItem(cell);
    }
    const UnionDataVO* own = retrieveUnionProxy().mineUnion();
    // A player without union data sees 0. Each cell shows what its chapter costs in liveness, so
    // the two can be compared on one screen.
    get<Text>("Text_hot").setText(own ? own->liveness : 0);
    showWithLayer();
  }
};

// The boss before its fight. Only the level's number is kept; the level itself is looked up in the
// open chapter both when the layer fills and when the fight button is tapped.
class UnionChallengeLevelLayer final : public DialogView<UnionChallengeLevelArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeLevelLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    onTap("Button_deck", [] { openView(DECK_OPERATION_SCENE); });
    onTap("Button_fight", [this] { fight(); });
  }

  void startView(const UnionChallengeLevelArgs& args) override {
    number_ = args.level;
    UnionChallengeChapterData* chapter = raid().dataChapterByCurrent();
    UnionChallengeLevelData* level = chapter ? chapter->level(number_) : nullptr;
    // All that follows reads the level, so a chapter closed meanwhile ends the filling here.
    if (!level) return;
    showHeroIcon(get<Panel>("Sprite_Boss"), level->bossHeroId());
    const UnitInfoRow* unit = unitOfHero(level->bossHeroId());
    Text& name = get<Text>("Text_hero_name");
    name.setText(unit ? unit->name : "");
    // Without a unit there is no quality to colour by, and the name, then empty, keeps the
    // layout's colour.
    if (unit) name.setTextColor(heroNameColor(unit->quality).color);
    // Two rows can be missing here, the unit's and its skill's. Either way the pointer is null and
    // the title and description are filled with empty text.
    const SkillDataRow* ult = unit ? configReader().read(SKILL_DATA_CONFIG, unit->skill_ult_id) : nullptr;
    get<Text>("Text_skill_title").setText(tr("UNION_CHALLENGE_LEVEL_SKILL_TIELE_DES", ult ? ult->name : ""));
    get<Text>("Text_skill_des").setText(ult ? ult->description : "");
    get<Text>("Text_suggest_des").setText(level->config().advice_des);
    // Rewards that fit stand centred and still; more scroll across the whole strip.
    ListView& awards = get<ListView>("Panel_awards");
    const auto rewards = level->listAwards();
    // Read before setWidth changes it, as both the test and the scrolling case need the layout's
    // own width.
    const double strip = awards.width();
    const double needed = static_cast<double>(rewards.size()) * AWARD_SLOT;
    // The 1 taken off forgives a difference smaller than one unit. Four rewards need 400: a strip
    // of 399.5 still counts as holding them, since 399 < 399.5, while one of 399 scrolls.
    const bool fits = needed - 1 < strip;
    awards.setWidth(fits ? needed : strip);
    awards.setTouchEnabled(!fits);
    for (const auto& [kind, item] : rewards) {
      auto slot = makeNode<Panel>(Size{AWARD_SLOT, AWARD_SLOT});
      auto& cell = slot->add<ItemCell>();
      cell.setData(item);
      cell.setAnchor({0.5, 0.5});
      cell.setPosition(slot->size().center());
      // Kind 1 is the battle's ordinary reward and carries no corner.
      if (kind > 1) addAwardCorner(cell, kind);
      awards.addItem(slot);
    }
    for (const RaidAddition& addition : level->listAdditionRace()) {
      auto& cell = get("Panel_addition_races").add<UnionChallengeRaceAdditionCell>();
      cell.setData(addition);
      // A race without a word of its own shows no bubble.
      if (hasText(fmt::format("UNION_CHALLENGE_ADDITION_DES_RACE{}", addition.add_type)))
        cell.showTipOnTouch(additionText(addition));
    }
    // Each suggestion is a small card of that unit, in a slot a little larger than the card.
    for (const int unit : level->listSuggestHero()) {
      auto& slot = get("Panel_recommend").add<Panel>();
      slot.setSize({SUGGEST_SLOT, SUGGEST_SLOT});
      auto& card = slot.add<DeckSimpleCell>();
      // A card 156 wide is scaled by 78 / 156 = 0.5. Centred in a slot of 85, it leaves 3.5 free
      // on each side.
      card.setScale(SUGGEST_CARD / card.width());
      card.setAnchor({0.5, 0.5});
      card.setPosition(slot.size().center());
      card.setData(unit);
    }
    get<Text>("Text_btn_deck").setText(tr("DECK_TAB_NAME_UNLIGHT", retrieveDeckProxy().currentDeckId()));
    // The fight button's sword glows behind and glints in front.
    playElementAnim("btn_fight_effect1", FIGHT_GLOW);
    playElementAnim("btn_fight_effect2", FIGHT_GLINT);
    showWithLayer();
  }

  static constexpr double AWARD_SLOT = 100;
  static constexpr double SUGGEST_SLOT = 85;
  static constexpr double SUGGEST_CARD = 78;
  // Glow and glint share one parent and one offset so that they line up. They run under separate
  // keys, and the negative zorder sets this one behind.
  static constexpr ElementAnim FIGHT_GLOW{
      .res_path = "herobattle/zd_tb.csb", .parent_node = "Sprite_btn_fight", .offset = {47, 26.5}, .zorder = -1};
  static constexpr ElementAnim FIGHT_GLINT{
      .res_path = "herobattle/zd_tb_0.csb", .parent_node = "Sprite_btn_fight", .offset = {47, 26.5}};

  // The rewards beyond the battle's own say in a corner whether they come of the kill, the draw or the union; a kind
  // without a word shows no corner.
  static void addAwardCorner(ItemCell& cell, int kind) {
    const std::string key = fmt::format("UNION_CHALLENGE_LEVEL_AWARDS_TYPE{}", kind);
    if (!hasText(key)) return;
    // Played on the item cell, not on the layer, so each reward can have a corner under the same
    // key and the corner goes with its cell.
    TimelineNode* corner =
        cell.playElementAnim("uc_item_corner", {.res_path = "union/challenge/UCAwardCornerNode.csb"});
    if (!corner) return;
    // The cell's width and height together give its upper right corner.
    corner->setPosition({cell.width(), cell.height()});
    if (auto* label = corner->findChildByName<Text>("Text_label")) label->setText(tr(key));
  }

  // The caller checks first that this race has a text, since the key is built from its type
  // without a further test.
  static std::string additionText(const RaidAddition& addition) {
    const int value = addition.add_value;
    // The bands are tried from the highest down and the first match wins: 2500 misses 4000 and
    // 3000, takes the colour of the 2000 band and is shown as 25.
    const std::string_view color = value >= 4000   ? "<#FFAA00>"
                                   : value >= 3000 ? "<#C000FF>"
                                   : value >= 2000 ? "<#008aff>"
                                   : value >= 1000 ? "<#00ff00>"
                                                   : "";
    return tr(fmt::format("UNION_CHALLENGE_ADDITION_DES_RACE{}", addition.add_type), color,
              utils::numberToString(value / 100.0), "<!>");
  }

  void fight() {
    UnionChallengeChapterData* chapter = raid().dataChapterByCurrent();
    const UnionChallengeLevelData* level = chapter ? chapter->level(number_) : nullptr;
    if (!level) return;
    // The lock is judged again at the tap, because another member may have begun a fight since the
    // layer opened. No request is sent unless the answer allows it.
    if (!allowedOrExplain(level->isCanChallenge(serverNow()))) return;
    // The request goes by the level's id, while number_ is only its place in the chapter.
    raid().reqStartFight(level->levelId());
  }

  int number_ = 0;
};

// The result of a boss fight, which leads back to the raid, or to the union once the chapter is over.
class UnionChallengeWinLayer final : public map::ChallengeWinLayer {
 private:
  // Nothing of this layer is read after close(), because raid() is a free function; the raid's
  // proxy handles the way back from there.
  void _nextView() override {
    close();
    raid().reqOpenChallengeLayer();
  }
};

class UnionChallengeDamageRankCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeDamageRankCell.csb"};

  // A null player gives "unknown", level 0 and head 1. A missing percentage gives an empty bar,
  // while damage and rank always come from the entry.
  void setData(const RaidDamage& entry, const PlayerDataVO* player) {
    get<Text>("Text_Name").setText(player ? player->name : "unknown");
    get<Text>("Text_Level").setText(fmt::format("Lv.{}", player ? player->player_level : 0));
    utils::setPlayerHead(get<Image>("Sprite_head"), player ? player->player_head : 1, entry.uid);
    get<Text>("Text_damage").setText(utils::numberConversion(static_cast<double>(entry.damage)));
    get<LoadingBar>("LoadingBar_damage").setPercent(entry.damage_percent.value_or(0));
    utils::setRankTextOrSprite(entry.rank, get<Text>("Text_Order"), get<Image>("Sprite_One"));
  }
};

class UnionChallengeDamageRankMenuCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeDamageRankMenuCell.csb"};

  // The handler keeps its own copy of the function, so the caller may pass a temporary. The index
  // reads as chapter and level: level 3 of chapter 2 is "2-3".
  void setData(const UnionChallengeLevelData& level, std::function<void()> touched) {
    get<Text>("Text_index").setText(fmt::format("{}-{}", level.chapterIndex(), level.levelIndex()));
    const UnitInfoRow* unit = unitOfHero(level.bossHeroId());
    get<Text>("Text_name").setText(unit ? unit->name : "");
    onTouches("Panel_touch", {.click = [touched](const Touch&) { touched(); }});
  }
  // Exactly one of the two pictures shows, so the layer can call this for every cell on each
  // change of page.
  void setSelected(bool selected) {
    get("Image_light").setVisible(selected);
    get("Image_normal").setVisible(!selected);
  }
};

// All rankings arrive with the arguments, keyed by page, so changing page only redraws from
// rank_data_ and asks nothing of the server.
class UnionChallengeDamageRankLayer final : public DialogView<UnionChallengeRankArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/challenge/UnionChallengeDamageRankLayer.csb",
                                     .full_screen = true};
  // Level pages use the level's number, and places count from 1, so 0 is free for the total.
  static constexpr int TOTAL_PAGE = 0;

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Back"});
    onTap("Button_total", [this] { selectPage(TOTAL_PAGE); });
  }

  void startView(const UnionChallengeRankArgs& args) override {
    // Copied because later taps on the menu read them, long after the arguments have been handed
    // over.
    rank_data_ = args.rank_data;
    players_ = args.players;
    ListView& menu = get<ListView>("Panel_menu_list");
    // The menu follows the chapter that the damage belongs to, asked for separately from the open
    // one. Without it the menu stays empty and the total button is the only choice.
    if (const UnionChallengeChapterData* chapter = raid().dataChapterByCurrentDamage()) {
      for (const auto& [number, level] : chapter->listLevels()) {
        auto cell = makeNode<UnionChallengeDamageRankMenuCell>();
        cell->setData(level, [this, number] {
          soundManager().playEffect("button_click.mp3");
          selectPage(number);
        });
        menu.addItem(cell);
        menu_[number] = cell.get();
      }
    }
    // Comes after the menu is filled, so that the chosen cell is already in menu_ and gets its
    // selected look.
    selectPage(args.page.value_or(TOTAL_PAGE));
    showWithLayer();
  }

  void selectPage(int page) {
    // page_ starts at -1, so the first call passes this test even for the total page, 0.
    if (page == page_) return;
    const auto found = rank_data_.find(page);
    Button& total = get<Button>("Button_total");
    // The total button is disabled while its own page is chosen, and any level page enables it
    // again.
    total.setEnabled(page != TOTAL_PAGE);
    total.setBright(page != TOTAL_PAGE);
    for (auto& [number, cell] : menu_) cell->setSelected(number == page);
    // A level nobody has hurt yet keeps the last list on show, yet is the page chosen, so the total comes back.
    page_ = page;
    if (found == rank_data_.end()) return;
    showOwnRow(found->second);
    ListView& list = get<ListView>("ListView_rank");
    list.removeAllItems();
    for (const RaidDamage& entry : found->second) {
      auto cell = makeNode<UnionChallengeDamageRankCell>();
      cell->setData(entry, player(entry.uid));
      list.addItem(cell);
    }
  }

  void showOwnRow(const RaidRanking& list) {
    const PlayerProxy& me = retrievePlayerProxy();
    // Searched by uid, since the player can stand at any rank or be absent. Then the panel for
    // players without a rank takes the place of the row.
    const auto own = std::ranges::find(list, me.playerUID(), &RaidDamage::uid);
    get("Panel_bottom").setVisible(own != list.end());
    get("Panel_not_rank").setVisible(own == list.end());
    if (own == list.end()) return;
    // Name, level and head come from the player's live data, while damage, percentage and rank
    // come from this page's entry.
    get<Text>("Panel_bottom:Text_Name").setText(me.playerName());
    get<Text>("Panel_bottom:Text_Level").setText(fmt::format("Lv.{}", me.playerLevel()));
    utils::setPlayerHead(get<Image>("Panel_bottom:Sprite_head"), me.playerHeadValue(), me.playerUID());
    get<Text>("Panel_bottom:Text_damage").setText(utils::numberConversion(static_cast<double>(own->damage)));
    get<LoadingBar>("Panel_bottom:LoadingBar_damage").setPercent(own->damage_percent.value_or(0));
    utils::setRankTextOrSprite(own->rank, get<Text>("Panel_bottom:Text_Order"), get<Image>("Panel_bottom:Sprite_One"));
  }

  // The player as now; another as given or fetched.
  const PlayerDataVO* player(std::int64_t uid) const {
    const PlayerProxy& me = retrievePlayerProxy();
    if (uid == me.playerUID()) return &me.playerData();
    // The pointer leads into players_, which is filled once in startView and not changed after.
    // The cache is asked only when the arguments did not bring that player, and its answer may be
    // null, which the cell accepts.
    const auto given = std::ranges::find(players_, uid, &PlayerDataVO::uid);
    return given != players_.end() ? &*given : retrievePlayerBaseInfoCacheProxy().getPlayerBaseInfoByUID(uid);
  }

  std::map<int, RaidRanking> rank_data_;
  std::vector<PlayerDataVO> players_;
  // Plain pointers to cells that the menu list owns.
  std::map<int, UnionChallengeDamageRankMenuCell*> menu_;
  // -1 is no page at all, so it never equals one that can be chosen.
  int page_ = -1;
};

// Three members, the player second.
UnionChallengeRankArgs sampleRanking() {
  const std::int64_t me = retrievePlayerProxy().playerUID();
  // Two suffice for three ranks, because player() answers the player's own uid from the live data.
  std::vector<PlayerDataVO> players(2);
  players[0].uid = 2;
  players[0].name = "Ysolde Thornwood";
  players[0].player_level = 24;
  players[0].player_head = 3;
  players[1].uid = 3;
  players[1].name = "Brannoc";
  players[1].player_level = 9;
  players[1].player_head = 4;
  // The percentages measure against the highest damage, not the sum: 48200 / 123456 is about 39
  // percent and 10150 / 123456 about 8.2.
  RaidRanking total{{.uid = 2, .damage = 123456, .rank = 1, .damage_percent = 100},
                    {.uid = me, .damage = 48200, .rank = 2, .damage_percent = 39},
                    {.uid = 3, .damage = 10150, .rank = 3, .damage_percent = 8.2}};
  // The same ranking stands under the total and level 1. Choosing any other level finds no list
  // and leaves the last one on show.
  return {.rank_data = {{0, total}, {1, total}}, .players = std::move(players)};
}

}  // namespace

// Ties each screen's id to its class. Layers that take arguments have a third parameter here, a
// maker of such arguments or null.
void registerRaidViews(ViewRegistry& views) {
  views.add<UnionChallengeLayer>(UNION_CHALLENGE_LAYER);
  views.add<UnionChallengeChapterLayer>(UNION_CHALLENGE_CHAPTER_LAYER);
  views.add<UnionChallengeLevelLayer>(UNION_CHALLENGE_LEVEL_LAYER, nullptr);
  views.add<UnionChallengeWinLayer>(UNION_CHALLENGE_WIN_LAYER, [] {
    return ChallengeWinArgs{.item_list = {BagItemVO(2, 3000), BagItemVO(1, 20)}};
  });
  views.add<UnionChallengeDamageRankLayer>(UNION_CHALLENGE_DAMAGE_RANK_LAYER, sampleRanking);
}

}  // namespace tarvo::unions
