// The material copies: the three kinds with their days, rules, rewards and attempts; one kind's difficulties with its
// deck and attempts; and the defeat screen that fights the same level again.
#include <algorithm>
#include <optional>

#include "config/client_localize.h"
#include "config/tables/resource_lv_data_config.h"
#include "config/tables/resource_lv_info_config.h"
#include "engine/action.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/copies/copies_proxy.h"
#include "models/copies/notifications.h"
#include "models/copies/routes.h"
#include "models/home/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "ui/cards/hero_frame.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/lists/stepped_strip.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/copies/copy_kind_views.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::copies {
namespace {

// Both the opener and the red dot below name this card, so the two have to keep the same number.
constexpr int PORTAL_CARD = 2;
// Also bounds the reward anchors in fillKind, which happen to be three per kind as well; a fourth
// kind would need those loops separated from this number.
constexpr int KINDS = 3;
// The list's cell width and the strip's step. They have to agree, or the arrows would stop between
// two cells.
constexpr double CELL_WIDTH = 269;
constexpr Color PRESSED_TINT{128, 128, 128};

CopiesProxy& model() { return retrieveCopiesProxy(); }
int playerLevel() { return retrievePlayerProxy().playerLevel(); }

// The kinds' names, which build their node and picture names.
std::string_view kindName(int type) {
  // An unknown type falls back to the first name, so the node and picture names built from it
  // still have the usual form.
  switch (type) {
    case 1:
      return "desert";
    case 2:
      return "relic";
    case 3:
      return "lode";
    default:
      return "desert";
  }
}

// The picture numbers do not follow the types: type 1 takes text 2, type 2 takes text 3 and type 3
// takes text 1. An unknown type gives an empty name, at which the difficulty layer leaves its
// title as it is.
std::string_view titleOf(int type) {
  switch (type) {
    case 1:
      return "s_mc_text_2.png";
    case 2:
      return "s_mc_text_3.png";
    case 3:
      return "s_mc_text_1.png";
    default:
      return {};
  }
}

// The screen of the three kinds. It keeps no data of its own: at its start and after each of the
// three notifications it reads the model again and refills the kinds, and a tap passes the kind's
// number on to the difficulty layer.
class MaterialCopiesLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "material_copies/MaterialCopiesLayer.csb",
                                     .singleton = true,
                                     .full_screen = true,
                                     .can_save_state = true};

  std::any saveUIArgs() const override { return {}; }

 private:
  void onCreate() override {
    // The portal is told to refresh only if close() reports success.
    onTap("Button_close", [this] {
      if (close()) sendNotification(NOTI_PORTAL_INFO_CHANGED);
    });
    for (int type = 1; type <= KINDS; ++type) {
      const std::string picture = fmt::format("Image_{}", kindName(type));
      // Shared by the end and the cancelling of a touch, so the pressed look is undone either way.
      // The name is captured by value because the handlers outlive this turn of the loop.
      const auto normal = [this, picture] {
        Node& image = get(picture);
        image.setScale(1);
        image.setColor(colors::WHITE);
      };
      onTouches(picture, {.began =
                              [this, picture](const Touch&) {
                                Node& image = get(picture);
                                image.setScale(0.99);
                                image.setColor(PRESSED_TINT);
                              },
                          .ended = [normal](const Touch&) { normal(); },
                          .cancelled = [normal](const Touch&) { normal(); },
                          .click = [type](const Touch&) { choose(type); }});
    }
    for (const auto* notification : {&NOTI_COPIES_TIMES_CHANGE, &NOTI_COPIES_DATA_CHANGE})
      mediator("MaterialCopiesMediator").on(*notification, [this] { updateLayer(); });
    // This notification carries an int, so it cannot join the loop above, whose handlers take no
    // argument. The number is not needed here because the kinds are refilled together.
    mediator("MaterialCopiesMediator").on(NOTI_COPIES_SWEEPING, [this](int) { updateLayer(); });
  }

  void startView() override {
    updateLayer();
    showWithLayer();
  }

  // A kind that is closed today stops here, before the difficulty layer is opened.
  static void choose(int type) {
    if (allowedOrExplain(model().isTodayOpenCopies(type))) openView(COPIES_DIFFICULTY_LAYER, {.type = type});
  }

  void updateLayer() {
    for (int type = 1; type <= KINDS; ++type) {
      // A kind without data in the model is passed over and keeps what it showed before.
      if (const CopiesData* data = model().dataCopies(type)) fillKind(*data);
    }
  }

  // Leaves a kind in one of three looks. Locked: the lock and the disabled picture, without the
  // info panel. Unlocked but closed today: the info panel under the disabled and unopen pictures.
  // Open today: the info panel alone, with the attempts written in.
  void fillKind(const CopiesData& data) {
    const std::string name{kindName(data.copies_type)};
    // The pattern arrives as an argument, so it needs fmt::runtime; fmt otherwise wants a format
    // string known at compile time.
    const auto node = [this, &name](std::string_view pattern) -> Node& {
      return get(fmt::format(fmt::runtime(pattern), name));
    };
    get<Text>(fmt::format("Text_{}_opentime", name)).setText(data.config->des1);
    get<Text>(fmt::format("Text_{}_op", name)).setText(data.config->des2);
    // The rewards fill the first anchors; the row centres those that hold one.
    int anchor = 1;
    // The anchors are emptied and hidden first, since this method runs again on each change: cells
    // would otherwise pile up, and an anchor no longer used would stay visible.
    for (int award = 1; award <= KINDS; ++award) {
      Node& holder = get(fmt::format("Node_{}_award{}", name, award));
      holder.removeAllChildren();
      holder.setVisible(false);
    }
    for (const int item : data.config->item_id) {
      // An id of zero or less takes no anchor. With the ids 12, 0, 15 the first two anchors hold
      // 12 and 15 and the third stays hidden. Once anchor reaches 4, further ids are dropped.
      if (item <= 0 || anchor > KINDS) continue;
      Node& holder = get(fmt::format("Node_{}_award{}", name, anchor++));
      holder.setVisible(true);
      utils::setItemCell(holder, BagItemVO(item, 0));
    }
    Text& times = get<Text>(fmt::format("Text_{}_times", name));
    const bool unlocked = static_cast<bool>(model().isUnlockCopies(data.copies_type));
    // Implies unlocked, so the checks on today below need not ask for it again.
    const bool today = unlocked && model().isTodayOpenCopies(data.copies_type);
    node("Panel_{}_info").setVisible(unlocked);
    node("Image_{}_disabled").setVisible(!today);
    node("Image_{}_unopen").setVisible(unlocked && !today);
    node("Sprite_{}_lock").setVisible(!unlocked);
    // Cleared first, so a kind that has closed since the last fill does not keep its old count.
    times.setText("");
    if (today) {
      // data.times counts the attempts used. With a total of 3 and 1 used the text gets 2 and 3
      // and the colour for attempts left; with 3 used it gets 0 and 3 and the other colour.
      const int total = model().timesTatolCopies(data.copies_type);
      times.setText(tr("COPIES_TIMES_DISPLAY", total - data.times, total));
      tintTimes(data.times < total, {&times});
    }
    if (!unlocked) {
      // The same rule as orAbsent: an opening level of zero or less is shown as 99.
      get<Text>(fmt::format("Text_{}_lock", name))
          .setText(tr("COPIES_COPIES_LOCK", data.config->open_lv > 0 ? data.config->open_lv : LEVEL_ABSENT));
    }
    get<Text>(fmt::format("Text_{}_unopen", name)).setText(tr("COPIES_COPIES_UNOPEN"));
  }
};

// One difficulty in the layer's list. setData has to come before a tap, because the click handlers
// find the kind through level_.config. It sets both the open and the closed look in full, so a
// cell can be given another level.
class CopiesDifficultyCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "material_copies/CopiesDifficultyCell.csb"};

  void setData(const CopiesLevel& entry) {
    // A copy is kept, so a later tap acts on the level that the cell shows.
    level_ = entry;
    const ResourceLvDataRow& row = *entry.config;
    const int level = playerLevel();
    icon_->setImage(fmt::format("s_mc_{}_{}.png", kindName(row.level_type), row.level));
    difficulty_->setImage(fmt::format("s_mc_diff_{}.png", row.level));
    // Reaching the level is enough: with open_lv 30 a player at 30 finds it open and one at 29
    // does not.
    const bool open = row.open_lv <= level;
    bg_->setImage(open ? "s_mc_3.png" : "s_mc_4.png");
    get("Panel_open").setVisible(open);
    get("Panel_unopen").setVisible(!open);
    icon_->setShader(open ? Shader::PLAIN : Shader::GRAY);
    if (open) {
      timeline().play("action", true);
      // A sweep needs both the level and the entry's own permission. With sweep_lv 35, a player at
      // 40 and is_sweep false, the sweep is hidden and place gives the skill as the reason, as the
      // level is not what is lacking.
      buttons_.place(level >= row.sweep_lv && entry.is_sweep, row.sweep_lv);
    } else {
      // A cell that showed an open level before may still be playing its loop; this stops it at
      // the first frame.
      timeline().gotoFrameAndPause(0);
      get<Text>("Text_unopen").setText(tr("COPIES_COPIES_UNOPEN_LEVEL", orAbsent(row.open_lv)));
    }
    get("Panel_consume").setVisible(row.food > 0);
    get<Text>("Text_consume").setText(fmt::format("x {}", row.food));
  }

 private:
  void onCreate() override {
    // Has to run before the first setData, since place moves the challenge button and its laid-out
    // position could not be read afterwards.
    buttons_.bind(*this);
    onTap("Button_challenge", [this] { challengeClick(); });
    onTap("Button_sweep", [this] { sweepClick(); });
  }

  int type() const { return level_.config->level_type; }

  // The deck is checked before the model's verdict, so an empty deck gives its own message and no
  // offer to buy attempts. A kind without data gets the same message.
  void challengeClick() {
    const CopiesData* data = model().dataCopies(type());
    if (!data || data->deck->isEmptyDeck()) return floatMsg(tr("COPIES_DECK_IS_EMPTY"));
    if (refused(model().checkCanChallengeOrSweep(type(), level_.level))) return;
    model().reqStartChallenge(type(), level_.level);
  }

  // Makes the same check with the model as a challenge does, but asks nothing about the deck.
  void sweepClick() {
    if (refused(model().checkCanChallengeOrSweep(type(), level_.level))) return;
    model().reqSweep(type(), level_.level);
  }

  // Floats the refusal; with no attempt left, the purchase follows when one can be bought.
  bool refused(const Verdict& verdict) const {
    // The result is the reverse of the verdict: true tells the caller to stop, after the reason
    // has been floated.
    if (verdict) return false;
    floatMsg(verdict.text());
    // The purchase hangs on this one key; other refusals end with their message.
    if (verdict.is("COPIES_TIMES_OVER")) model().offerBuyTimes(type(), true);
    return true;
  }

  CopiesLevel level_;
  DifficultyButtons buttons_;
  Bound<Image> bg_{this, "Sprite_bg"};
  Bound<Image> icon_{this, "Sprite_icon"};
  Bound<Image> difficulty_{this, "Sprite_difficulty"};
};

// The levels, deck and attempts of one kind. startView stores the kind in type_, and the later
// updates, the buttons and the saved state work from it.
class CopiesDifficultyLayer final : public DialogView<CopiesDifficultyArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "material_copies/CopiesDifficultyLayer.csb",
                                     .singleton = true,
                                     .full_screen = true,
                                     .can_save_state = true};

  // The kind is the layer's one argument, so saving it is enough to open the same difficulties
  // again.
  std::any saveUIArgs() const override { return CopiesDifficultyArgs{.type = type_}; }

 private:
  void onCreate() override {
    closeOnTap({"Button_Close"});
    deck_ = &ScrollHeroFrameList<>::on(get("Panel_MyDeck"), {.scale = 0.66, .gap = 10});
    levels_ = &utils::createComScrollListView<CopiesDifficultyCell, CopiesLevel>(
        get("Panel_list"), ScrollDirection::HORIZONTAL, {.cell_size = {CELL_WIDTH, 320}});
    // Made here and held in an optional because it needs the list's table view, which exists only
    // once levels_ has been created.
    strip_.emplace(levels_->getTableView(), get<Button>("Button_left"), get<Button>("Button_right"), CELL_WIDTH);
    strip_->bind(*this);
    onTap("Button_left", [this] { strip_->step(-1); });
    onTap("Button_right", [this] { strip_->step(1); });
    onTap("Button_addtimes", [this] { model().offerBuyTimes(type_); });
    onTap("Button_DeckSelect", [this] { model().openDeckScene(type_); });
    // The this-> is required: the local of the same name is already in scope in its own
    // initialiser and would hide the method.
    Mediator& mediator = this->mediator("CopiesDifficultyMediator");
    mediator.on(NOTI_COPIES_DECK_CHANGE, [this] { updateMyDeckList(); });
    mediator.on(NOTI_COPIES_SWEEPING, [this](int level) { onSweep(level); });
    mediator.on(NOTI_COPIES_TIMES_CHANGE, [this] { updateTimes(); });
    // New data can touch the levels, the attempts and the deck alike, so the three are refreshed
    // together; a sweep replaces just its own row.
    mediator.on(NOTI_COPIES_DATA_CHANGE, [this] {
      levels_->reloadAndHold(levelEntries());
      updateTimes();
      updateMyDeckList();
    });
  }

  void startView(const CopiesDifficultyArgs& args) override {
    // Without data for the kind the layer is not shown. levelEntries, updateTimes and
    // updateMyDeckList read the data through type_ without a check and rely on it being there.
    if (!model().dataCopies(args.type)) return;
    type_ = args.type;
    if (const std::string_view title = titleOf(type_); !title.empty()) get<Image>("Sprite_title").setImage(title);
    updateTimes();
    updateMyDeckList();
    levels_->reload(levelEntries());
    // Follows the reload, so that the arrows are judged by the new rows.
    strip_->updateArrows();
    showWithLayer();
  }

  // Centres the highest level open to the player. With opening levels 20, 30 and 40 and a player
  // at 35, last becomes 2 and the cell at index 1 is centred; with none open it stays 1, the first
  // cell. Taking last - 1 as the index relies on levels numbered from 1 without gaps, in the
  // list's order.
  void onOpenAnimFinish() override {
    int last = 1;
    for (const CopiesLevel& entry : levelEntries()) {
      if (entry.config->open_lv <= playerLevel()) last = std::max(last, entry.level);
    }
    strip_->centreOn(last - 1);
    strip_->updateArrows();
  }

  // Copies the entries in the order of the model's table. onSweep uses the same order to turn a
  // level into its row's index.
  std::vector<CopiesLevel> levelEntries() const {
    std::vector<CopiesLevel> entries;
    for (const auto& [level, entry] : model().dataCopies(type_)->lv_data_tab) entries.push_back(entry);
    return entries;
  }

  void updateTimes() {
    const CopiesData& data = *model().dataCopies(type_);
    const int total = model().timesTatolCopies(type_);
    get<Text>("Text_times").setText(fmt::format("{}/{}", total - data.times, total));
    tintTimes(data.times < total, {&get<Text>("Text_times"), &get<Text>("Label_times")});
  }

  void updateMyDeckList() {
    const std::vector<CardPtr>& cards = model().dataCopies(type_)->deck->unit_list;
    deck_->reload(cards);
    get("Text_deck_empty").setVisible(cards.empty());
  }

  // The row is found by its level number, not by using the number as an index. A level that is not
  // in the list changes no row, but the attempts are still written again.
  void onSweep(int level) {
    const std::vector<CopiesLevel> entries = levelEntries();
    for (std::size_t index = 0; index < entries.size(); ++index) {
      if (entries[index].level == level) levels_->set(static_cast<int>(index), entries[index]);
    }
    updateTimes();
  }

  int type_ = 1;
  // Borrowed pointers to widgets, set in onCreate and not deleted here.
  ScrollHeroFrameList<>* deck_ = nullptr;
  ComScrollListView<CopiesDifficultyCell, CopiesLevel>* levels_ = nullptr;
  std::optional<SteppedStrip> strip_;
};

// Beside the other modes' defeat, its retry fights the same level again without a new start.
class CopiesLoseLayer final : public fight::FightLoseLayer {};

// Opening the card goes through the model's fetch, with no view opened here. The total is passed
// as a member pointer because attemptsCounter serves models that name that method differently.
Opener portalCard() {
  return {.entry = EntryPoint::PORTAL,
          .card = PORTAL_CARD,
          .open = [] { model().reFetchSvTimeAndAllData(); },
          .level = [] { return model().openLevel(); },
          .counter = [] { return attemptsCounter(model(), KINDS, &CopiesProxy::timesTatolCopies); },
          .changed_by = attemptChanges()};
}

}  // namespace

// The three layers are registered under their routes, and the feature ties the portal's card and
// red dot to the model. Both follow attemptChanges, so the counter and the dot are worked out
// again on the same events.
void registerViews(ViewRegistry& views) {
  views.add<MaterialCopiesLayer>(MATERIAL_COPIES_LAYER);
  views.add<CopiesDifficultyLayer>(COPIES_DIFFICULTY_LAYER);
  views.add<CopiesLoseLayer>(COPIES_LOSE_LAYER);
  declareFeature("copies", {.gate = [] { return model().isOpenSys(); },
                            .openers = {portalCard()},
                            .red_dots = {{.entry = EntryPoint::PORTAL,
                                          .card = PORTAL_CARD,
                                          .lit =
                                              [] {
                                                // The count is asked for only after dataReady holds;
                                                // until then the dot stays dark.
                                                const CopiesProxy& copies = model();
                                                return copies.dataReady() && copies.timesAllCanChallenge() > 0;
                                              },
                                          .changed_by = attemptChanges()}},
                            .town_fetch = [] { model().tryReqFetchAllData(); },
                            .player_changed =
                                [](const PlayerStateChange& change) {
                                  // Kinds and difficulties have opening levels, so a level up
                                  // fetches again; other changes of the player are ignored.
                                  if (change.kind == PlayerStateChange::Kind::LEVEL_UP) model().tryReqFetchAllData();
                                }});
}

}  // namespace tarvo::copies
