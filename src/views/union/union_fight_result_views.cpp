// The union war's screens after an attack: its result, won or lost, with the gains and the player's best card; the
// war log of the union's members and the week's ranking of the unions.
#include <fmt/format.h>

#include <algorithm>

#include "battle/match/battle_view.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "engine/widgets/list_view.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/fight/routes.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

// Hands over the match statistics kept by the master arena's manager, the same ones from which the
// won screen picks its best card.
void openStatistics() {
  openView(MULTI_FIGHT_STAT_LAYER, {.stat_info = retrieveMasterArenaManagerProxy().matchsStatics()});
}

// Starts both gains at +0 and rolls them up when the timeline reaches its events. It must run
// before the result animation starts, as both screens do, or an event could pass before its
// handler is bound.
void rollGains(ViewBase& view, const UnionFightResultArgs& args) {
  view.get<Text>("Text_contribution").setText("+0");
  view.get<Text>("Text_score").setText("+0");
  // The amount is copied into the handler, because args belongs to the caller and may be gone when
  // the event fires.
  view.timeline().onEvent("show_contri", view, [&view, to = args.contribution] {
    // The contribution rises by a fixed 3 a step, so a gain of 20 takes seven steps.
    utils::makeUpdateScrollText(view.get<Text>("Text_contribution"),
                                {.from = 0, .to = double(to), .format = "+%d", .step = 3.0});
  });
  view.timeline().onEvent("show_score", view, [&view, to = args.score] {
    // The score's step grows with the gain, so that a roll takes at most about ninety steps: 342
    // gives a step of 3.8, while 45 would give 0.5 and is raised to 1.
    utils::makeUpdateScrollText(view.get<Text>("Text_score"),
                                {.from = 0, .to = double(to), .format = "+%d", .step = std::max(to / 90.0, 1.0)});
  });
}

class UnionFightWinLayer final : public View<UnionFightResultArgs, fight::FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/UnionFightWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    // The base sets up its own part first; the buttons of this layout are added to it.
    FightWinBaseLayer::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_Statistics", openStatistics);
  }

  void updateMvpHero() override {
    // left_page_ may be null, and then there is no place for the best card.
    if (left_page_) left_page_->setMvpHeroID(bestCardOfMatches(retrieveMasterArenaManagerProxy().matchsStatics()));
  }

  void startView(const UnionFightResultArgs& args) override {
    // The handlers for the gains are bound before playResult() starts the animation that fires
    // them.
    rollGains(*this, args);
    showWithLayer();
    playResult({.win = true, .count_after_start = false});
  }

  void leave() override {
    // The screen closes first and then asks for the war's map, which reads the recorded win when
    // it opens.
    close();
    retrieveUnionFightProxy().reqOpenUnionFightScene();
  }
};

// Shares the gains and the way back with the won screen, but rests on the plain result screen and
// has no best card.
class UnionFightLoseLayer final : public View<UnionFightResultArgs, fight::ResultScreen> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/UnionFightLoseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    ResultScreen::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_stat", openStatistics);
  }

  void startView(const UnionFightResultArgs& args) override {
    rollGains(*this, args);
    showWithLayer();
    // Names its start animation itself and gives an empty name for the repeated one.
    playResult({.win = false, .start = "action", .repeat = "", .count_after_start = false});
  }

  void leave() override {
    close();
    retrieveUnionFightProxy().reqOpenUnionFightScene();
  }
};

class UnionFightInfoCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightInfoCell.csb"};

  // One cell serves both tabs; the flag picks the label and the figure together, so that they
  // cannot disagree.
  void setData(const UnionFightLogDataVO& entry, bool attack) {
    get<Text>("Text_name").setText(entry.name);
    utils::setPlayerHead(get<Image>("Sprite_head"), entry.image, entry.uid);
    get("Label_attack").setVisible(attack);
    get("Label_defence").setVisible(!attack);
    get<Text>("Text_value").setText(attack ? entry.attack_score : entry.defence_times);
  }
};

// The war log on two tabs, each sorted by its figure, the greater first, then by the greater uid.
class UnionFightInfoLayer final : public DialogView<UnionFightLogArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightInfoLayer.csb", .full_screen = true};
  // The values are also the numbers in the names of the tab buttons and their marks, so they must
  // follow the layout.
  enum PAGE_TAG { DEFENCE = 1, ATTACK = 2 };

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_tab_1", [this] { selectPage(DEFENCE); });
    onTap("Button_tab_2", [this] { selectPage(ATTACK); });
  }

  void startView(const UnionFightLogArgs& args) override {
    // The log is copied, since each change of tab sorts it in place.
    logs_ = args.data;
    // The attack tab opens unless the arguments name a page.
    selectPage(args.page.value_or(ATTACK));
    showWithLayer();
  }

  void selectPage(int page) {
    // page_ starts at 0, which is no tab, so the first call gets through and fills the list; a tap
    // on the tab already open does nothing.
    if (page == page_) return;
    page_ = page;
    // The chosen tab shows its mark in place of its button, the other one its button.
    for (const int tab : {DEFENCE, ATTACK}) {
      get(fmt::format("Button_tab_{}", tab)).setVisible(tab != page);
      get(fmt::format("Sprite_select_{}", tab)).setVisible(tab == page);
    }
    const bool attack = page == ATTACK;
    const auto key = [attack](const UnionFightLogDataVO& e) { return attack ? e.attack_score : e.defence_times; };
    // The sort does not keep the order of equal entries, so the uid settles ties and the list
    // looks the same each time. With equal figures, uid 100002 stands before 100001.
    std::ranges::sort(logs_,
                      [&](const auto& a, const auto& b) { return key(a) != key(b) ? key(a) > key(b) : a.uid > b.uid; });
    ListView& list = get<ListView>("ListView_log");
    list.removeAllItems();
    for (const UnionFightLogDataVO& entry : logs_) {
      auto cell = makeNode<UnionFightInfoCell>();
      cell->setData(entry, attack);
      list.addItem(cell);
    }
  }

  std::vector<UnionFightLogDataVO> logs_;
  int page_ = 0;
};

// Places 1 to 3 show their medal, the others their number.
void showPlace(ViewBase& view, std::string_view medal, std::string_view number, int rank) {
  Image& image = view.get<Image>(medal);
  Text& text = view.get<Text>(number);
  // The lower bound matters too: a rank of 0 or less has no medal picture and falls back to the
  // number.
  const bool top = rank >= 1 && rank <= 3;
  image.setVisible(top);
  text.setVisible(!top);
  // Rank 2 gives #s_common_rank_2.png. For other ranks the hidden medal keeps its old picture.
  if (top) image.setImage(fmt::format("#s_common_rank_{}.png", rank));
  text.setText(rank);
}

class UnionFightRankCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightRankCell.csb"};

  // The score and the place are shown as the entry gives them; the order of the rows is that of
  // the list passed in.
  void setData(const UnionFightRankDataVO& entry) {
    utils::setUnionIcon(get<Image>("Sprite_union_head"), entry.image);
    get<Text>("Text_name").setText(fmt::format("{}.s{}", entry.union_name, entry.server_id));
    get<Text>("Text_leader").setText(tr("UNION_KING", entry.union_leader_name));
    get<Text>("Text_score").setText(entry.score);
    showPlace(*this, "Sprite_One", "Text_Order", entry.rank);
  }
};

class UnionFightRankLayer final : public DialogView<UnionFightRankArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightRankLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_close"}); }

  // The player's own union has a row of its own below the list data, shown only when the arguments
  // carry it.
  void startView(const UnionFightRankArgs& args) override {
    ListView& list = get<ListView>("ListView_rank");
    for (const UnionFightRankDataVO& entry : args.rank_list) {
      auto cell = makeNode<UnionFightRankCell>();
      cell->setData(entry);
      list.addItem(cell);
    }
    get("Image_mine_rank").setVisible(args.mine_data.has_value());
    if (args.mine_data) {
      get<Text>("Image_mine_rank:Text_name").setText(args.mine_data->union_name);
      get<Text>("Image_mine_rank:Text_score").setText(args.mine_data->score);
      // Uses the same rule of medals and numbers as the list, with the names of this layout's own
      // row.
      showPlace(*this, "Sprite_ranked", "Text_ranked", args.mine_data->rank);
    }
    showWithLayer();
  }
};

// Five unions with scores of 5300, 4600, 3900, 3200 and 2500, so the list shows the three medals
// and two numbers.
UnionFightRankArgs sampleRanks() {
  UnionFightRankArgs args;
  for (int rank = 1; rank <= 5; ++rank) {
    args.rank_list.push_back({.rank = rank,
                              .score = 6000 - rank * 700,
                              .union_name = fmt::format("Band {}", rank),
                              .union_leader_name = fmt::format("Lord {}", rank),
                              .image = rank});
  }
  // Index 3 is the union of rank 4, so the own row shows its number and not a medal.
  args.mine_data = args.rank_list[3];
  return args;
}

}  // namespace

// Each view is registered with a function that makes ready arguments for it.
void registerFightResultViews(ViewRegistry& views) {
  views.add<UnionFightWinLayer>(UNION_FIGHT_WIN_LAYER,
                                [] { return UnionFightResultArgs{.contribution = 20, .score = 342}; });
  views.add<UnionFightLoseLayer>(UNION_FIGHT_LOSE_LAYER, [] { return UnionFightResultArgs{.contribution = 5}; });
  views.add<UnionFightInfoLayer>(UNION_FIGHT_INFO_LAYER, [] {
    // The first entry leads in both figures, so it stands on top on either tab.
    return UnionFightLogArgs{
        .data = {{.uid = 100001, .name = "Rowan", .level = 20, .defence_times = 2, .attack_score = 720},
                 {.uid = 100002, .name = "Brannoc", .level = 22, .defence_times = 1, .attack_score = 300}}};
  });
  views.add<UnionFightRankLayer>(UNION_FIGHT_RANK_LAYER, sampleRanks);
}

}  // namespace tarvo::unions
