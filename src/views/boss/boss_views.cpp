// The weekday boss challenge: the list of the five bosses, one boss's difficulties, and its victory screen.
#include "base/log.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/hero_challenge_config.h"
#include "config/tables/skill_data_config.h"
#include "engine/action.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/boss/hero_challenge_proxy.h"
#include "models/boss/notifications.h"
#include "models/boss/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/shop/shop_proxy.h"
#include "ui/art_files.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"
#include "views/map/challenge_win_layer.h"

namespace tarvo::boss {
namespace {

// The boss type shown in each of the list's five slots.
constexpr int ID_INDEX[] = {4, 1, 5, 3, 2};
// Counts the boss slots of the list and also the difficulty tabs of the second screen, so changing
// it affects both.
constexpr int SLOTS = 5;
// How long the marker takes to slide from one difficulty tab to another.
constexpr double SELECT_SECONDS = 0.5;

std::string bossPicture(int type) { return fmt::format("art_res/boss_challenge/s_boss_type{}.png", type); }
std::string bossBadge(int type) { return fmt::format("s_boss_type_icon{}.png", type); }

// Builds the line of days on which a boss is open, from the first entry of boss_tab alone. A boss
// without entries gives an empty string, without the words around the days.
std::string openDays(const HeroChallengeBossData& boss) {
  std::string days;
  if (boss.boss_tab.empty()) return days;
  for (const int day : boss.boss_tab.begin()->second.open_time.weekdays()) {
    if (!days.empty()) days += tr("CHARACTER_CHINESE_PUNCTUATION1");
    // Day 1 gives 6 % 7 + 1 = 7, day 2 gives 7 % 7 + 1 = 1 and day 7 gives 12 % 7 + 1 = 6. So day
    // 1 is Sunday here and takes the last text.
    days += trNumbered("WEEK_DAY_", (day + 5) % 7 + 1);  // the texts count from Monday
  }
  return tr("HERO_CHALLENGE_WEEK") + days + tr("HERO_CHALLENGE_OPEN");
}

class HeroChallengeLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "boss/HeroChallengeLayer.csb", .singleton = true, .full_screen = true};

 private:
  static HeroChallengeProxy& challenge() { return retrieveHeroChallengeProxy(); }

  void onCreate() override {
    onTap("Button_close", [this] { close(); });
    for (int slot = 1; slot <= SLOTS; ++slot) onTap(fmt::format("Panel_boss{}", slot), [this, slot] { focus(slot); });
    // The arrows clamp to the ends. At slot 1 the left arrow asks for slot 1 again, which focus()
    // ignores.
    onTap("Button_arrow_left", [this] {
      if (focus_) focus(std::max(1, *focus_ - 1));
    });
    onTap("Button_arrow_right", [this] {
      if (focus_) focus(std::min(SLOTS, *focus_ + 1));
    });
    onTap("Button_challenge", [this] {
      if (!focus_) return;
      // The view wants a boss type, not a slot: slot 1 opens type 4, the first entry of ID_INDEX.
      openView(DIFFICULTY_SELECT_LAYER, {.boss_type = ID_INDEX[*focus_ - 1]});
      close();
    });
    // Fresh data redraws the focused slot through show(), because focus() would skip a slot that
    // already has the focus.
    mediator().on(NOTI_HERO_CHALLENGE_INFO, [this] {
      if (focus_) show(*focus_);
    });
  }

  void startView() override {
    // The first open slot from the left, in the order of ID_INDEX and not of the boss types.
    std::optional<int> first;
    for (int slot = 1; slot <= SLOTS; ++slot) {
      const int type = ID_INDEX[slot - 1];
      Image& picture = get<Image>(fmt::format("Sprite_boss{}", slot));
      picture.setImage(bossPicture(type));
      const bool open = challenge().checkBossTodayIsOpen(type);
      picture.setShader(open ? Shader::PLAIN : Shader::GRAY);
      if (open && !first) first = slot;
    }
    // Must come before focus(), which would otherwise skip a slot still remembered from an earlier
    // opening and leave the panel hidden.
    focus_.reset();
    get("Panel_focus").setVisible(false);
    // When no boss is open today nothing gets the focus, and Panel_focus stays hidden until a slot
    // is tapped.
    if (first) focus(*first);
    // The screen is first drawn from the data at hand. NOTI_HERO_CHALLENGE_INFO then brings it up
    // to date.
    challenge().tryReqInfo();
    showWithLayer();
  }

  // Moves the focus only to another slot whose boss has data. This check is what lets show() use
  // the data without one, so a new caller of show() must keep to it.
  void focus(int slot) {
    if (focus_ == slot || !challenge().dataBossByType(ID_INDEX[slot - 1])) return;
    focus_ = slot;
    show(slot);
  }

  void show(int slot) {
    const int type = ID_INDEX[slot - 1];
    const HeroChallengeBossData& data = *challenge().dataBossByType(type);
    get<Text>("Text_times").setText(tr("HERO_CHALLENGE_TIMES", data.times, challenge().dailyChallengeTimes()));
    Node& frame = get("Panel_focus");
    frame.setVisible(true);
    const Node& holder = get(fmt::format("Panel_boss{}", slot));
    // Only x follows the slot; y stays as it was. The slot's centre goes through world coordinates
    // because the frame and the slot may have different parents.
    frame.setPosition({frame.parent()->toLocal(holder.toWorld(holder.center())).x, frame.position().y});
    get<Text>("Text_Open_Day").setText(openDays(data));
    get<Image>("Image_Hero").setImage(bossPicture(type));
    get<Image>("Sprite_race_bar").setImage(bossBadge(type));
    get<Text>("Text_dec").setText(tr(fmt::format("HERO_CHALLENGE_BOSS_DROP_TEXTS_{}", type)));
    // A closed boss can still be focused and read about, but its button is disabled, its pictures
    // are grey and Text_unopen takes the place of the button's caption.
    const bool open = challenge().checkBossTodayIsOpen(type);
    get<Button>("Button_challenge").setEnabled(open);
    get("Text_challenge").setVisible(open);
    get("Iconbtn").setVisible(open);
    get("Text_unopen").setVisible(!open);
    for (const char* name : {"Image_Hero", "Image_light_1", "Image_light_2"})
      get(name).setShader(open ? Shader::PLAIN : Shader::GRAY);
    get("Button_arrow_left").setVisible(slot > 1);
    get("Button_arrow_right").setVisible(slot < SLOTS);
  }

  // The focused slot, 1 to SLOTS, and not a boss type. Empty means that no slot has the focus, and
  // the arrows and the challenge button then do nothing.
  std::optional<int> focus_;
};

class DifficultySelectLayer final : public DialogView<DifficultySelectArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "boss/DifficultySelectLayer.csb", .singleton = true, .full_screen = true};

 private:
  static HeroChallengeProxy& challenge() { return retrieveHeroChallengeProxy(); }

  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    for (int level = 1; level <= SLOTS; ++level)
      onTap(fmt::format("Panel_tab{}", level), [this, level] { select(level); });
    // A refusal is explained and the dialog stays open with its choice. Only an allowed start
    // sends the request and calls closeWhenOpened.
    onTap("Button_Challenge1", [this] {
      if (!allowedOrExplain(challenge().isTodayCanChallenge(boss_type_, cur_select_))) return;
      challenge().reqChallengeStart(boss_type_, cur_select_);
      closeWhenOpened();
    });
    // A sweep leaves the dialog open. NOTI_HERO_CHALLENGE_SWEEPING then refreshes the times and
    // the buttons.
    onTap("Button_sweep", [this] {
      if (allowedOrExplain(challenge().isCanSweeping(boss_type_, cur_select_)))
        challenge().reqSweepingHero(boss_type_, cur_select_);
    });
    onTap("Button_reset", [this] { challenge().offerRefill(boss_type_); });
    onTap("Button_addfood", [] { retrieveShopProxy().reqFetchFoodInfo(); });
    onTap("Button_Card", [] { openView(DECK_OPERATION_SCENE); });
    mediator().on(NOTI_HERO_CHALLENGE_CURSELECT, [this] { showDeck(); });
    mediator().on(NOTI_DECK_SAVE, [this] { showDeck(); });
    // These three notifications share one handler, since each can change the count of today's
    // challenges.
    for (const auto* notification :
         {&NOTI_HERO_CHALLENGE_DONE, &NOTI_HERO_CHALLENGE_SWEEPING, &NOTI_HERO_CHALLENGE_CHANGE})
      mediator().on(*notification, [this] { updateTimes(); });
    mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { showFood(); });
  }

  void startView(const DifficultySelectArgs& args) override {
    const HeroChallengeBossData* data = challenge().dataBossByType(args.boss_type);
    // A boss without data leaves before showWithLayer and before boss_type_ changes, with only a
    // line in the log.
    if (!data) {
      logWarn("init hero challenge error:{}", args.boss_type);
      return;
    }
    // Has to be set before select(), updateTimes() and the lookups below, which all read it.
    boss_type_ = args.boss_type;
    showWithLayer();
    const HeroChallengeLevelInfoVO* highest = challenge().dataHighestByBossType(boss_type_);
    // Forgets the marked tab, so the first select() puts the marker in place at once and does not
    // slide it from an old tab.
    marked_.reset();
    // A page asked for by the caller wins, then the level that dataHighestByBossType gives, then
    // level 1.
    select(args.page.value_or(highest ? highest->config->level : 1));
    get<Image>("Image_Hero").setImage(bossPicture(boss_type_));
    get<Image>("Sprite_race_bar").setImage(bossBadge(boss_type_));
    get<Text>("Text_Boss_dec").setText(tr(fmt::format("HERO_CHALLENGE_BOSS_DROP_TEXTS_{}", boss_type_)));
    for (int level = 1; level <= SLOTS; ++level) {
      const HeroChallengeLevelInfoVO* info = challenge().dataBossByLevel(boss_type_, level);
      // A tab is locked only when its level has data and the player is below level_limit: a limit
      // of 30 locks it at level 29 and opens it at 30. A level without data counts as not locked.
      const bool locked = info && retrievePlayerProxy().playerLevel() < info->level_limit;
      get<Text>(fmt::format("Text_unlock_{}", level))
          .setText(locked ? tr("HERO_CHALLENGE_DIFF_LEVEL_OPEN", info->level_limit) : "");
      // With no unlock line under it, the title stands in the middle of its tab.
      if (!locked) {
        Node& title = get(fmt::format("Text_tab_{}", level));
        title.setPosition(title.parent()->center());
      }
    }
    updateTimes();
    showFood();
    showDeck();
  }

  // Moves the marker to a tab and fills in that difficulty's cost, drops and boss skills.
  // Selecting the marked tab again leaves the marker alone but fills the texts anew.
  void select(int level) {
    Node& marker = get("Image_selected");
    marker.setAnchor({0.5, 0.5});
    const Node& tab = get(fmt::format("Panel_tab{}", level));
    const Vec2 place = marker.parent()->toLocal(tab.toWorld(tab.center()));
    if (marked_ != level) {
      // Ends a slide still under way, so that two moves do not pull the marker to different tabs.
      marker.stopAllActions();
      if (marked_) {
        marker.runAction(action::moveTo(SELECT_SECONDS, place).eased(Ease::BACK_OUT));
      } else {
        marker.setPosition(place);
      }
      marked_ = level;
    }
    cur_select_ = level;
    const HeroChallengeLevelInfoVO* info = challenge().dataBossByLevel(boss_type_, level);
    if (!info) return;
    const HeroChallengeRow& row = *info->config;
    get<Text>("Text_food").setText(row.food);
    for (int drop = 1; drop <= 3; ++drop) {
      const auto at = static_cast<std::size_t>(drop - 1);
      get<Text>(fmt::format("Text_award_dec{}", drop)).setText(row.drop_des[at]);
      get<Text>(fmt::format("Text_award_rate{}", drop)).setText(row.chance[at]);
      // Frame and background names are built for qualities 0 to 4 only. A quality of 6 uses
      // picture 4 and one of -1 uses picture 0.
      const int quality = std::clamp(row.quality[at], 0, 4);
      get<Image>(fmt::format("Image_award_frame{}", drop)).setImage(fmt::format("s_common_item_frame_{}.png", quality));
      get<Image>(fmt::format("Image_award_bg{}", drop)).setImage(fmt::format("s_common_item_bg_{}.png", quality));
      utils::setSprite(get<Image>(fmt::format("Sprite_drop{}", drop)), fmt::format("shenmihero_{}", quality),
                       ART_TYPE::ITEMS_ICON);
    }
    ListView& skills = get<ListView>("ListView_1");
    // The lines are copies added at each selection, so the last difficulty's must go first or the
    // list would grow.
    skills.removeAllItems();
    int number = 0;
    get("Text_no_skills").setVisible(info->boss_skill.empty());
    for (const int skill : info->boss_skill) {
      Text& line = static_cast<Text&>(skills.addCopyOf(get("Text__Example")));
      line.setVisible(true);
      const SkillDataRow* row_of = configReader().read(SKILL_DATA_CONFIG, skill);
      if (!row_of) logInfo("skill_config is nil");
      // A skill without a config row keeps its number and shows the template's own text, so the
      // numbering has no gaps.
      line.setText(fmt::format("{}. {}", ++number, row_of ? row_of->description : line.text()));
      skills.addCopyOf(get("Image__Example")).setVisible(true);
    }
    // Whether a sweep is allowed depends on the chosen level, so it is worked out again after each
    // change of tab.
    updateSweep();
  }

  void updateTimes() {
    get<Text>("Text_times")
        .setText(tr("HERO_CHALLENGE_TIMES", challenge().timesTodayChallengeBoss(boss_type_),
                    challenge().dailyChallengeTimes()));
    // When isCanResetTimesByTimes says yes, the reset button replaces both the challenge and the
    // sweep button; otherwise those two show and it hides.
    const bool spent = challenge().isCanResetTimesByTimes(boss_type_);
    get("Button_reset").setVisible(spent);
    get("Button_Challenge1").setVisible(!spent);
    get("Button_sweep").setVisible(!spent);
    updateSweep();
  }

  void updateSweep() {
    // The player's level is checked first and the kill only if that passes, so the tip names one
    // reason, the first that fails. This sets the button's look and the tip; the tap runs its own
    // check with isCanSweeping.
    Verdict sweep = challenge().isCanSweepingByPlayerLevel(boss_type_, cur_select_);
    if (sweep) sweep = challenge().isCanSweepingByKill(boss_type_, cur_select_);
    get<Button>("Button_sweep").setBright(static_cast<bool>(sweep));
    Text& tip = get<Text>("Text_sweep_tips");
    tip.setVisible(!sweep);
    if (!sweep) tip.setText(sweep.text());
  }

  void showFood() { get<Text>("Text_allfood").setText(retrievePlayerProxy().playerFood()); }
  void showDeck() {
    get<Text>("Text_Go_Figtt_deck").setText(tr("HERO_CHALLENGE_CUR_SELECT", retrieveDeckProxy().currentDeckId()));
  }

  int boss_type_ = 1;
  int cur_select_ = 1;
  // The tab where the marker stands. It is empty only between startView's reset and the first
  // selection.
  std::optional<int> marked_;
};

// The shared defeat screen: its retry fights the same difficulty again at once, with no new start and no checks, and
// its confirm leads back to the map, where the difficulty screen reopens.
class HeroChallengeLoseLayer final : public fight::FightLoseLayer {};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<HeroChallengeLayer>(HERO_CHALLENGE_LAYER);
  views.add<HeroChallengeLoseLayer>(HERO_CHALLENGE_LOSE_LAYER);
  // The views that need arguments come with a function that builds a set of them, here a boss type
  // that is one of those in ID_INDEX.
  views.add<DifficultySelectLayer>(DIFFICULTY_SELECT_LAYER, [] { return DifficultySelectArgs{.boss_type = 4}; });
  views.add<map::ChallengeWinLayer>(HERO_CHALLENGE_WIN_LAYER, [] {
    return ChallengeWinArgs{.item_list = {BagItemVO(2, 3000), BagItemVO(110, 5)}, .player_exp = 15};
  });
  declareFeature("boss", {});
}

}  // namespace tarvo::boss
