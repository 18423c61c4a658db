// The rune vaults: the three kinds with their days, hero rules, rewards and attempts; one kind's difficulties with
// their drops, its deck and attempts.
#include <algorithm>
#include <optional>

#include "config/client_localize.h"
#include "config/tables/rune_level_data_config.h"
#include "config/tables/rune_level_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/copies/notifications.h"
#include "models/home/notifications.h"
#include "models/player/player_proxy.h"
#include "models/rune_copies/routes.h"
#include "models/rune_copies/rune_copies_proxy.h"
#include "models/screens/layer_routes.h"
#include "ui/cards/hero_frame.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/lists/stepped_strip.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/copies/copy_kind_views.h"

namespace tarvo::rune_copies {
namespace {

// The opener and the red dot both use this number, which ties the dot to the card it belongs to.
constexpr int PORTAL_CARD = 7;
// Kinds are numbered from 1 in the layout's node names and in the model, but from 0 in the arrays,
// hence the type - 1 throughout.
constexpr int KINDS = 3;
constexpr int AWARDS_SHOWN = 3;
constexpr int CELL_AWARDS_SHOWN = 4;
// Shared by the difficulty list and its stepping strip, so that one press of an arrow moves by one
// cell.
constexpr double CELL_WIDTH = 269;
constexpr Color GREY_TINT{127, 127, 127};

RuneCopiesProxy& model() { return retrieveRuneCopiesProxy(); }
int playerLevel() { return retrievePlayerProxy().playerLevel(); }

using copies::attemptChanges;
using copies::DifficultyButtons;
using copies::LEVEL_ABSENT;
using copies::orAbsent;
using copies::tintTimes;

class RuneCopiesLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "rune_copies/RuneCopiesLayer.csb", .singleton = true, .full_screen = true, .can_save_state = true};

  // The screen takes no arguments, so there is nothing to store for its return.
  std::any saveUIArgs() const override { return {}; }

 private:
  void onCreate() override {
    onTap("Button_close", [this] {
      // The portal is told to refresh only when close() reports success.
      if (close()) sendNotification(NOTI_PORTAL_INFO_CHANGED);
    });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "023.txt"}); });
    for (int type = 1; type <= KINDS; ++type) {
      // Sized once for the kind's rewards, which never change: three in view, and a scroll beyond.
      Node& awards = get(fmt::format("Panel_t{}_awards", type));
      const RuneCopiesData* data = model().dataCopies(type);
      const std::size_t count = data ? data->listDisplayItems().size() : 0;
      // Each reward takes 100 and the margin 20: two rewards give 220, while five are capped at
      // three and give 320. A kind without data gets just the margin.
      awards.setSize({static_cast<double>(std::min<std::size_t>(count, AWARDS_SHOWN) * 100 + 20), 100});
      awards_[type - 1] = &ItemAnimationList::on(awards);
      // Cancelled does the same as ended; otherwise a touch that is taken away would leave the
      // kind grey.
      onTouches(fmt::format("Panel_copies{}", type), {.began = [this, type](const Touch&) { press(type, true); },
                                                      .ended = [this, type](const Touch&) { press(type, false); },
                                                      .cancelled = [this, type](const Touch&) { press(type, false); },
                                                      .click = [this, type](const Touch&) { onCopiesClick(type); }});
    }
    Mediator& mediator = this->mediator("RuneCopiesMediator");
    mediator.on(NOTI_COPIES_TIMES_CHANGE, [this] { updateLayer(); });
    // The swept level doesn't matter here, since the attempts of all kinds are drawn again.
    mediator.on(NOTI_COPIES_SWEEPING, [this](int) { updateLayer(); });
  }

  void startView() override {
    updateLayer();
    timeline().play("action", true);
    showWithLayer();
  }

  // Only an open kind shows that it is pressed.
  void press(int type, bool down) {
    if (!enabled_[type - 1]) return;
    const Color tint = down ? GREY_TINT : colors::WHITE;
    get(fmt::format("Image_t{}", type)).setColor(tint);
    get(fmt::format("Panel_t{}_awards", type)).setColor(tint);
  }

  void onCopiesClick(int type) {
    // A closed kind still takes the tap: its check goes through allowedOrExplain(), and the
    // difficulties open only if it passes.
    if (allowedOrExplain(model().isTodayOpenCopies(type))) model().openRuneCopiesDifferentLayer(type);
  }

  void updateLayer() {
    for (int type = 1; type <= KINDS; ++type) {
      // A kind without data is skipped and keeps whatever it showed before.
      if (const RuneCopiesData* data = model().dataCopies(type)) fillKind(*data);
    }
  }

  // Draws a kind in one of three states: locked, unlocked but closed today, or open today. It also
  // records the last state in enabled_, which press() reads, so touches follow what was drawn.
  void fillKind(const RuneCopiesData& data) {
    const int type = data.copies_type;
    const auto node = [this, type](std::string_view pattern) -> Node& {
      // The pattern arrives as an argument, so fmt cannot check it at compile time and needs
      // fmt::runtime.
      return get(fmt::format(fmt::runtime(pattern), type));
    };
    get<Text>(fmt::format("Text_t{}_opentime", type)).setText(data.config->des1);
    get<Text>(fmt::format("Text_t{}_condition", type))
        .setMarkup(tr("RUNE_COPIES_CONDITION_DES") + data.config->des2)
        .setMultiLineMode(false);
    const bool unlocked = static_cast<bool>(model().isUnlockCopies(type));
    // Today's opening counts only for an unlocked kind, so a locked one is never marked as
    // enabled.
    const bool today = unlocked && model().isTodayOpenCopies(type);
    enabled_[type - 1] = today;
    node("Image_t{}_unopen").setVisible(!today);
    node("Sprite_t{}_lock").setVisible(!unlocked);
    // A locked kind shows the lock alone; the closed sign is for kinds that are unlocked but not
    // open today.
    node("Image_t{}_unopen").setVisible(unlocked && !today);
    node("Text_t{}_times").setVisible(today);
    node("Sprite_light{}").setVisible(today);
    node("Image_t{}").setColor(today ? colors::WHITE : GREY_TINT);
    if (today) {
      Text& times = get<Text>(fmt::format("Text_t{}_times", type));
      times.setText(fmt::format("{}/{}", data.timesRemainChallenge(), data.timesTotal()));
      tintTimes(data.timesRemainChallenge() > 0, {&times});
    }
    if (!unlocked) {
      // A level of 0 or less in the row means there is no number to print, so the text gets
      // LEVEL_ABSENT in its place.
      get<Text>(fmt::format("Text_t{}_lock", type))
          .setText(tr("RUNE_COPIES_UNLOCK_DES", data.config->open_lv > 0 ? data.config->open_lv : LEVEL_ABSENT));
    }
    const ItemList& items = data.listDisplayItems();
    Node& panel = node("Panel_t{}_awards");
    ItemAnimationList& awards = *awards_[type - 1];
    // Up to three rewards are centred; from the fourth on they scroll. This agrees with the panel
    // width set in onCreate().
    awards.configure({.centered = items.size() <= AWARDS_SHOWN, .cells_in_view = AWARDS_SHOWN});
    awards.reload(items);
    // The same tint as the kind's picture, since press() also colours the two together.
    panel.setColor(today ? colors::WHITE : GREY_TINT);
  }

  std::array<bool, KINDS> enabled_{};
  std::array<ItemAnimationList*, KINDS> awards_{};
};

// One difficulty of a kind. The entry is borrowed from the model and may be null, in which case
// the helpers below fall back to kind 1 and level 1.
class RuneCopiesDiffCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rune_copies/RuneCopiesDiffCell.csb"};

  void setData(const RuneCopiesLevelData* entry) {
    data_ = entry;
    updateCell();
  }

 private:
  void onCreate() override {
    buttons_.bind(*this);
    onTap("Button_challenge", [this] { challengeClick(); });
    onTap("Button_sweep", [this] { sweepClick(); });
  }

  // A difficulty whose row lacks values shows as level 1 of the first kind, open from the start.
  void updateCell() {
    const RuneLevelDataRow* row = data_ ? data_->config : nullptr;
    const int level = row ? row->level : 1;
    const int type = row ? row->level_type : 1;
    const int open_lv = row ? row->open_lv : 0;
    const int sweep_lv = row ? row->sweep_lv : 0;
    get<Image>("Sprite_icon").setImage(fmt::format("s_rune_copies_tc{}_{}.png", type, level));
    get<Image>("Sprite_difficulty").setImage(fmt::format("s_mc_diff_{}.png", level));
    // The level itself is enough: with open_lv 30, a player at 29 sees it closed and one at 30
    // sees it open. A missing row gives 0, which everyone reaches.
    const bool open = playerLevel() >= open_lv;
    get<Image>("Sprite_bg").setImage(open ? "s_rune_copies_1.png" : "s_rune_copies_2.png");
    get<Image>("Image_award_bg").setImage(open ? "s_rune_copies_3.png" : "s_rune_copies_4.png");
    get("Panel_open").setVisible(open);
    get("Panel_unopen").setVisible(!open);
    get("Sprite_icon").setShader(open ? Shader::PLAIN : Shader::GRAY);
    if (open) {
      timeline().play("action", true);
      // Sweeping needs both the player's level and the entry's own permission. data_ is tested
      // before it is used because a cell without an entry also counts as open.
      buttons_.place(playerLevel() >= sweep_lv && data_ && data_->isSweepEnabled(), sweep_lv);
    } else {
      // A cell can be filled more than once, so a closed one stops the animation and returns to
      // the first frame.
      timeline().gotoFrameAndPause(0);
      get<Text>("Text_unopen").setText(tr("COPIES_COPIES_UNOPEN_LEVEL", orAbsent(open_lv)));
    }
    fillAwards(row ? utils::getItemListByDropID(row->drop_id) : ItemList{});
  }

  // A fresh list each time: the drops of one difficulty, four in view at most.
  void fillAwards(const ItemList& items) {
    Node& panel = get("Panel_awards");
    // The old list goes first, so a refill does not stack a second one on top. This happens before
    // the check for an empty list, so a difficulty without drops ends up with a bare panel.
    panel.removeAllChildren();
    // Each cell is 45 wide, the same as in cell_size below: two drops give 90, and four or more
    // give 180.
    panel.setSize({std::min<double>(static_cast<double>(items.size()), CELL_AWARDS_SHOWN) * 45, 42});
    if (items.empty()) return;
    ItemAnimationList& list = ItemAnimationList::on(panel);
    list.configure({.centered = items.size() <= CELL_AWARDS_SHOWN, .cell_size = Size{45, 40}, .scale = true});
    list.reload(items);
  }

  // The defaults match those in updateCell(), so a tap asks for the same difficulty as the cell
  // shows.
  int type() const { return data_ && data_->config ? data_->config->level_type : 1; }
  int level() const { return data_ && data_->config ? data_->config->level : 1; }

  void challengeClick() {
    const RuneCopiesData* data = model().dataCopies(type());
    // The deck is checked before the attempts, so a player without a deck is told so and is not
    // offered more attempts. Missing data is treated as an empty deck.
    if (!data || data->getDeckVO().isEmptyDeck()) return floatMsg(tr("COPIES_DECK_IS_EMPTY"));
    if (refused()) return;
    model().reqStartFight(type(), level());
  }

  // Unlike a challenge, a sweep does not look at the deck.
  void sweepClick() {
    if (refused()) return;
    model().reqSweeping(type(), level());
  }

  // More than a question: when no attempts are left, it shows the message and offers to buy more
  // before it returns true. Call it once per tap.
  bool refused() const {
    if (model().checkCanChallengeOrSweepByTimes(type())) return false;
    floatMsg(tr("COPIES_TIMES_OVER"));
    model().offerBuyTimes(type(), true);
    return true;
  }

  const RuneCopiesLevelData* data_ = nullptr;
  DifficultyButtons buttons_;
};

class RuneCopiesDifferentLayer final : public DialogView<RuneCopiesDifferentArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rune_copies/RuneCopiesDifferentLayer.csb",
                                     .singleton = true,
                                     .full_screen = true,
                                     .can_save_state = true};

  // Stores the kind, so the dialog can come back on the same one.
  std::any saveUIArgs() const override { return RuneCopiesDifferentArgs{.copies_type = copies_type_}; }

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    deck_ = &ScrollHeroFrameList<>::on(get("Panel_MyDeck"), {.scale = 0.66, .gap = 10});
    levels_ = &utils::createComScrollListView<RuneCopiesDiffCell, const RuneCopiesLevelData*>(
        get("Panel_list"), ScrollDirection::HORIZONTAL, {.cell_size = {CELL_WIDTH, 320}});
    // The strip is built in place here because it needs the list's table and both buttons, which
    // exist only once the layout is loaded. The list must therefore be created first.
    strip_.emplace(levels_->getTableView(), get<Button>("Button_left"), get<Button>("Button_right"), CELL_WIDTH);
    strip_->bind(*this);
    onTap("Button_left", [this] { strip_->step(-1); });
    onTap("Button_right", [this] { strip_->step(1); });
    onTap("Button_addtimes", [this] { model().offerBuyTimes(copies_type_); });
    onTap("Button_DeckSelect", [this] { model().openDeckScene(copies_type_); });
    Mediator& mediator = this->mediator("RuneCopiesDifferentMediator");
    mediator.on(NOTI_COPIES_DECK_CHANGE, [this] { updateMyDeckList(); });
    // Each notification redraws only its own part: the deck, the swept cell with the count, or the
    // count alone.
    mediator.on(NOTI_COPIES_SWEEPING, [this](int level) { onSweep(level); });
    mediator.on(NOTI_COPIES_TIMES_CHANGE, [this] { updateTimesInfo(); });
  }

  void startView(const RuneCopiesDifferentArgs& args) override {
    // An unknown kind ends here and the dialog is not shown. This check is what lets data()
    // dereference its pointer without looking.
    if (!model().dataCopies(args.copies_type)) return;
    copies_type_ = args.copies_type;
    updateLayer();
    showWithLayer();
  }

  // Valid only for a kind that the model knows, which startView() makes sure of before it stores
  // copies_type_.
  const RuneCopiesData& data() const { return *model().dataCopies(copies_type_); }

  void updateLayer() {
    levels_->reload(data().listLevelData());
    // The arrows depend on the list's content, so they are updated after the reload.
    strip_->updateArrows();
    updateTimesInfo();
    updateMyDeckList();
    get<Image>("Sprite_title").setImage(fmt::format("s_rune_copies_lt{}.png", copies_type_));
  }

  // Once the dialog has opened, scrolls to the last difficulty the player's level allows. With
  // open levels 10, 20 and 30, a player at 25 lands on index 1; if none is reached, the first is
  // centred.
  void onOpenAnimFinish() override {
    const std::vector<const RuneCopiesLevelData*> levels = data().listLevelData();
    int last = 0;
    for (std::size_t index = 0; index < levels.size(); ++index) {
      if (levels[index]->config->open_lv <= playerLevel()) last = static_cast<int>(index);
    }
    strip_->centreOn(last);
    strip_->updateArrows();
  }

  void updateTimesInfo() {
    Text& times = get<Text>("Text_times");
    times.setText(fmt::format("{}/{}", data().timesRemainChallenge(), data().timesTotal()));
    tintTimes(data().timesRemainChallenge() > 0, {&times, &get<Text>("Label_times")});
  }

  void updateMyDeckList() {
    const std::vector<CardPtr>& cards = data().listDeckList();
    // An empty deck is still passed to the list, which clears the heroes shown before.
    deck_->reload(cards);
    get("Text_deck_empty").setVisible(cards.empty());
  }

  void onSweep(int level) {
    const std::vector<const RuneCopiesLevelData*> levels = data().listLevelData();
    // Levels count from 1 and cells from 0, so a sweep of level 3 refreshes the cell at index 2.
    // This relies on the list being in level order without gaps. A level out of range refreshes
    // only the count.
    if (level >= 1 && level <= std::ssize(levels)) levels_->set(level - 1, levels[level - 1]);
    updateTimesInfo();
  }

  int copies_type_ = 1;
  std::optional<SteppedStrip> strip_;
  ScrollHeroFrameList<>* deck_ = nullptr;
  ComScrollListView<RuneCopiesDiffCell, const RuneCopiesLevelData*>* levels_ = nullptr;
};

// The portal's card for the vaults. The level and the counter are functions, so they read the
// model when they are called and not at registration. The counter covers all the kinds.
Opener portalCard() {
  return {.entry = EntryPoint::PORTAL,
          .card = PORTAL_CARD,
          .open = [] { model().reqOpenRuneCopiesLayer(); },
          .level = [] { return model().openLevel(); },
          .counter = [] { return copies::attemptsCounter(model(), KINDS, &RuneCopiesProxy::timesTotalCopies); },
          .changed_by = attemptChanges()};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<RuneCopiesLayer>(RUNE_COPIES_LAYER);
  views.add<RuneCopiesDifferentLayer>(RUNE_COPIES_DIFFERENT_LAYER);
  // The gate asks the model each time it is called, so registration can run before the player's
  // data is there.
  declareFeature("rune_copies", {.gate = [] { return model().isOpenSys(); },
                                 .openers = {portalCard()},
                                 .red_dots = {{.entry = EntryPoint::PORTAL,
                                               .card = PORTAL_CARD,
                                               .lit =
                                                   [] {
                                                     const RuneCopiesProxy& runes = model();
                                                     // The dot needs both the opening level and at least
                                                     // one attempt left; attempts alone do not light it
                                                     // for a player who cannot enter yet.
                                                     return playerLevel() >= runes.openLevel() &&
                                                            runes.timesAllCanChallenge() > 0;
                                                   },
                                               .changed_by = attemptChanges()}},
                                 .town_fetch = [] { model().tryFetchData(); }});
}

}  // namespace tarvo::rune_copies
