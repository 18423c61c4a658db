// The star challenge map's dialogs: the star awards, a level's chest and the challenge's own victory.
#include "views/challenge/challenge_views.h"

#include <cstdlib>

#include "battle/match/battle_view_parts.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/level_info_config.h"
#include "config/tables/param_base_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/challenge/challenge_proxy.h"
#include "models/challenge/notifications.h"
#include "models/challenge/routes.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight_task.h"
#include "models/fight/routes.h"
#include "models/home/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/screens/reveal_queue.h"
#include "proto/challenge.h"
#include "ui/art_files.h"
#include "ui/items/item_cell.h"
#include "ui/items/item_lists.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::challenge {
namespace {

constexpr int STAR_COLUMNS = 3;
constexpr Size STAR_CELL{195, 228};

ChallengeProxy& challenge() { return retrieveChallengeProxy(); }

// An award for the star total.
class ChallengeStarCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "challenge/PveStarCell.csb"};

  // Flag 0 means the stars are not reached, 1 that the award can be claimed, and other values are
  // drawn as claimed.
  void setData(const ChallengeStarEntry& entry) {
    // A copy, because the tap comes later and needs both the state and the star total.
    entry_ = entry;
    get<Text>("Text_starCount").setText(tr("CHALLENGE_STAR_COUNT", entry.Star));
    // Indices start at 1 in the sorted order, so 3, 6 and 9 stand last in their row of three and
    // take a background of their own.
    const bool third = entry.index % STAR_COLUMNS == 0;
    Button& button = get<Button>("Button_getAward");
    // Looked up as optional: a layout without this label is still filled.
    Text* label = tryGet<Text>("Text_getAward");
    Image& bg = get<Image>("Image_bg");
    if (entry.Flag == 0) {
      if (label) label->setText(tr("CHALLENGE_STAR_NOT_OK"));
      // Dimming is for the eye only. The tap handler tests Flag itself and answers a press with a
      // message.
      button.setBright(false);
      bg.setImage(third ? "pve_54.png" : "pve_58.png");
    } else if (entry.Flag == 1) {
      if (label) label->setText(tr("CHALLENGE_STAR_CAN_AWARD"));
      bg.setImage(third ? "pve_56.png" : "pve_59.png");
    } else {
      bg.setImage(third ? "pve_55.png" : "pve_57.png");
    }
    Node& holder = get("Node_Item");
    // Emptied first, or a second fill would lay one item over another.
    holder.removeAllChildren();
    if (entry.item) {
      auto& cell = holder.add<ItemCell>();
      cell.setAnchor({0.5, 0.5});
      cell.setData(*entry.item);
    }
  }

 private:
  void onCreate() override {
    onTap("Button_getAward", [this] {
      if (entry_.Flag != 1) return floatMsg(tr("CHALLENGE_STAR_BAN_AWARD"));
      // The star total is the award's key: the answer is matched to its entry by the same number.
      challenge().requestStarAward(entry_.Star);
    });
  }

  ChallengeStarEntry entry_;
};

class ChallengeStarLayer final : public DialogView<ChallengeStarArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "challenge/PveStarLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"Button_close", "Panel_Back"});
    mediator().on(NOTI_CHALLENGE_GET_AWARD, [this](const ChallengeStarClaim& claim) { updateAwardUI(claim); });
  }

  // Claimable first, then by state and by stars; the order stays as it is after a claim.
  void startView(const ChallengeStarArgs& args) override {
    entries_ = args.awardInfoList;
    // False sorts before true, so Flag 1 leads, then 0, then 2. Totals 15 (claimed), 30
    // (claimable), 60 and 90 (not reached) come out as 30, 60, 90, 15.
    std::ranges::stable_sort(entries_, [](const ChallengeStarEntry& a, const ChallengeStarEntry& b) {
      return std::tuple(a.Flag != 1, a.Flag, a.Star) < std::tuple(b.Flag != 1, b.Flag, b.Star);
    });
    // Numbered after the sort, since the index decides the column and so the background.
    for (int i = 0; i < std::ssize(entries_); ++i) entries_[static_cast<std::size_t>(i)].index = i + 1;
    Node& table = get("Panel_Table");
    grid_ = &table.add<TableView>(ScrollDirection::VERTICAL, table.size(),
                                  TableRules{.lanes = STAR_COLUMNS, .cell_size = STAR_CELL});
    grid_->setSource(*this, {.count = [this] { return static_cast<int>(entries_.size()); },
                             .fill = [this](TableViewCell& cell, int index) { fillCell(cell, index); }});
    grid_->reloadData();
    get<Text>("Text_star").setText(tr("CHALLENGE_TOTAL_STAR", challenge().totalStars(), challenge().maxStars()));
    showWithLayer();
  }

  void fillCell(TableViewCell& cell, int index) {
    const ChallengeStarEntry& entry = entries_[static_cast<std::size_t>(index)];
    // Built anew at each fill, as a claimed award uses another layout and a claim can turn one
    // kind into the other in the same cell.
    const auto view = makeView<ChallengeStarCell>(
        {.layout = entry.Flag == 2 ? "challenge/PveStarCell2.csb" : "challenge/PveStarCell.csb"});
    cell.setContent(view);
    view->setData(entry);
  }

  void updateAwardUI(const ChallengeStarClaim& claim) {
    const auto found = std::ranges::find(entries_, claim.star, &ChallengeStarEntry::Star);
    // A claim for a total that is not listed ends here, with no items shown.
    if (found == entries_.end()) return;
    found->Flag = claim.flag;
    // The entry is updated even when its cell is off screen. No cell is returned then, and the new
    // state is drawn when the table next fills that index.
    if (TableViewCell* cell = grid_->cellAtIndex(static_cast<int>(found - entries_.begin()))) {
      fillCell(*cell, static_cast<int>(found - entries_.begin()));
    }
    utils::showGainItemsLayer(claim.item_list);
  }

  std::vector<ChallengeStarEntry> entries_;
  TableView* grid_ = nullptr;
};

class ChanellgeChestLayer final : public DialogView<ChallengeChestArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "challenge/ChallengeChestLayer.csb"};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_confirm", [this] {
      // Only stat 1 sends a claim; with another value the button just closes the dialog.
      if (args_.stat == 1) challenge().requestFetchChestAward(args_.mode, args_.level, 1);
      closeWhenOpened();
    });
  }

  void startView(const ChallengeChestArgs& args) override {
    // Kept for the confirm button, whose handler was bound before these arguments arrived.
    args_ = args;
    auto& items = ItemAnimationList::on(get("Panel_tab"));
    items.configure({.centered = true}).reload(args.item_list);
    if (args.stat == 1) get<Text>("Text_btn").setText(tr("CHALLENGE_GET_CHEST_AWARD"));
    showWithLayer();
  }

  ChallengeChestArgs args_;
};

// Over the finished battle: the three tasks, lit or failed, and the reward one item after another.
class ChallengeWinLayer final : public View<ChallengeMapWinArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/PveWin.csb", .full_screen = true};

 private:
  void onCreate() override {
    // After close() the handler touches no member of the layer, only the proxy.
    onTap("Button_ok", [this] {
      close();
      challenge().requestInfo();
    });
    onTap("Button_again", [this] {
      close();
      challenge().restartLastFight();
    });
    onTap("Button_stat", [] {
      const FightPtr fight = retrieveBattleProxy().loadedFight();
      // With no loaded fight the statistics screen opens with an empty optional.
      openView(FIGHT_STAT_LAYER,
               {.stat_info = fight ? std::optional(fight->view().statistics().record()) : std::nullopt});
    });
    timeline().onEvent("showitem", *this, [this] { playItems(); });
  }

  void startView(const ChallengeMapWinArgs& args) override {
    // A missing list and an empty one are alike: the panel is hidden and items_ stays null.
    const bool rewarded = args.item_list && !args.item_list->empty();
    get("Panel_Table").setVisible(rewarded);
    if (rewarded) {
      items_ = &ItemAnimationList::on(get("Panel_Table"));
      items_->configure({.centered = true}).reload(*args.item_list);
      items_->getTableView().setVisible(false);
    }
    // Tasks passed in take precedence; otherwise they are read from the battle still loaded.
    showTasks(args.tasks ? *args.tasks : foughtTasks());
    showWithLayer();
    timeline().play("action");
    soundManager().stopBgMusic();
    soundManager().playEffect("battle_win_music.mp3");
    reveals_.emplace(RevealScope::SHOW);
  }

  void onExit() override {
    // Pairs with the stop in startView: the battle's music ended there, and the castle's begins as
    // the layer leaves.
    soundManager().playBgMusic("castle_music.mp3");
    reveals_.reset();
    View::onExit();
  }

  // No fight, or a fight without a task, gives no lines, and showTasks then hides all three rows.
  static std::vector<ChallengeTaskLine> foughtTasks() {
    const FightPtr fight = retrieveBattleProxy().loadedFight();
    const FightTask* task = fight ? fight->fightTask() : nullptr;
    std::vector<ChallengeTaskLine> lines;
    if (!task) return lines;
    for (const CondtionBase* condition : task->listCondtion()) {
      lines.push_back({.text = condition->genDesc(true), .failed = condition->isFailed()});
    }
    return lines;
  }

  void showTasks(const std::vector<ChallengeTaskLine>& lines) {
    // The layout has three rows, numbered from 1 against lines counted from 0. With two lines the
    // third row is hidden along with its parent; a fourth line would not be shown.
    for (int i = 1; i <= 3; ++i) {
      Text& text = get<Text>(fmt::format("Text_cond{}", i));
      const ChallengeTaskLine* line = i <= std::ssize(lines) ? &lines[static_cast<std::size_t>(i - 1)] : nullptr;
      text.setText(line ? line->text : "");
      text.parent()->setVisible(line != nullptr);
      // Only a failed task changes its star and text colour; the layout already shows the met
      // state.
      if (line && line->failed) {
        get<Image>(fmt::format("star{}", i)).setImage("pve_22.png");
        text.setTextColor(colors::WHITE);
      }
    }
  }

  // A card new to the player shows itself before the next item; a card already owned shows the pieces it became.
  void playItems() {
    // The timeline plays its event after a win without a reward too.
    if (!items_) return;
    items_->getTableView().setVisible(true);
    items_->playItemList({*this, [this](const BagItemVO& item, ItemAnimationCell& cell) { onItemShown(item, cell); }});
  }

  // Items that are not cards return at once and the strip runs on. For a card the strip must pause
  // before the display opens, and the callback handed to that display is what starts it again.
  void onItemShown(const BagItemVO& item, ItemAnimationCell& cell) {
    const std::optional<int> card_id = item.cardId();
    if (!card_id) return;
    items_->pause();
    const Callback<> resume{*this, [this] { items_->resume(); }};
    if (retrieveDeckProxy().hasActivate(*card_id)) {
      retrieveDeckProxy().displayNewCardLayer(*card_id, resume, NewCardOrigin{item.item_id, cell.toWorld({})});
    } else {
      // The id is repeated once per piece: a count of 3 gives three equal ids. The clamp matters
      // because a negative count cast to size_t would ask for an enormous vector.
      retrieveBagProxy().displayItems(std::vector<int>(static_cast<std::size_t>(std::max(item.count, 0)), item.item_id),
                                      resume);
    }
  }

  ItemAnimationList* items_ = nullptr;
  std::optional<RevealScope> reveals_;
};

ChallengeStarArgs sampleStars() {
  ChallengeStarArgs args;
  for (const auto& [star, flag] : std::vector<std::pair<int, int>>{{15, 2}, {30, 1}, {60, 0}, {90, 0}, {150, 0}}) {
    // The amount grows with the stars: 20 * 30 / 15 = 40 for 30 stars and 200 for 150. Multiplying
    // first keeps the integer division exact for these totals.
    args.awardInfoList.push_back({.Star = star, .Flag = flag, .item = BagItemVO(1, 20 * star / 15)});
  }
  return args;
}

}  // namespace

void registerDialogViews(ViewRegistry& views) {
  views.add<ChallengeStarLayer>(CHALLENGE_STAR_LAYER, sampleStars);
  views.add<ChanellgeChestLayer>(CHALLENGE_CHEST_LAYER, [] {
    return ChallengeChestArgs{.item_list = {BagItemVO(1, 25), BagItemVO(2, 2500)}, .stat = 1, .mode = 1, .level = 5};
  });
  // A win with two of its three tasks met, and the level's reward.
  views.add<ChallengeWinLayer>(CHALLENGE_MAP_WIN_LAYER, [] {
    return ChallengeMapWinArgs{
        .item_list = ItemList{BagItemVO(2, 1200), BagItemVO(1, 20), BagItemVO(3, 300)},
        .tasks = std::vector<ChallengeTaskLine>{{.text = tr("COND_WIN_SHORT")},
                                                {.text = tr("COND_DECK_USE_SHORT", 8)},
                                                {.text = tr("COND_TIME_COUNT_SHORT", 90), .failed = true}}};
  });
}

}  // namespace tarvo::challenge
