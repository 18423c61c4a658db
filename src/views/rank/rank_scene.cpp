// The rankings: a tree of pages, each list with at most twenty rows and the player's own row under it; a player's
// row opens their card.
#include <array>

#include "config/client_localize.h"
#include "config/id_ranges.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/arena/arena_proxy.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/card_drafting/notifications.h"
#include "models/forever_fight/forever_fight_proxy.h"
#include "models/master_arena/ma_proxy.h"
#include "models/rank/notifications.h"
#include "models/rank/rank_proxy.h"
#include "models/rank/routes.h"
#include "ui/dialogs_view_base.h"
#include "ui/icons.h"
#include "ui/lists/tree_menu.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "views/rank/rank_cells.h"
#include "views/rank/rank_views.h"

namespace tarvo::rank {
namespace {

namespace P = TABLE_PAGE;

constexpr int MOST_ROWS = 20;
constexpr double ROW_HEIGHT = 120;
// The extra height, 330 - 120 = 210, is twice RankCDCell::OPEN_RISE, which keeps the row in the
// top 120 of the open cell. Change these numbers together.
constexpr double ROW_HEIGHT_OPEN = 330;
constexpr double NAME_X = 285;
constexpr double NAME_X_WIDE = 535;
// updateSelfRankData hides everything named here before a page shows its own panel; a panel left
// out would stay on after a change of page.
constexpr std::array MINE_PANELS{"Panel_mine_Union", "Panel_mine_Qualifying", "Panel_mine_Cup", "Panel_mine_arena",
                                 "Panel_mine_cd",    "Panel_mine_ce",         "Panel_mine_ff"};

// The group's own tag and its two scopes count as one kind of page, here and in the tests below.
bool isUnionPage(int page) { return page == P::UNION || page == P::UNION_CURRENT || page == P::UNION_ALL; }
bool isMasterPage(int page) { return page == P::MASTER || page == P::MASTER_CURRENT || page == P::MASTER_ALL; }
bool isDraftPage(int page) { return page == P::CD || page == P::CD_SINGLE || page == P::CD_TOTAL; }
bool isQualifyingPage(int page) {
  return page == P::QUALIFYING || page == P::QUALIFYING_CURRENT || page == P::QUALIFYING_ALL;
}
bool showsServer(int page) {
  return page == P::TROPHY_ALL || page == P::QUALIFYING_ALL || page == P::UNION_ALL || page == P::MASTER_ALL ||
         page == P::CD_SINGLE || page == P::CD_TOTAL;
}

// The first-level position and the child position of a page in the menu.
TreeMenu::Path pathOf(int page) {
  // The numbers are positions in the result of menuParams, so the two must change together:
  // MASTER_ALL gives {5, 1}, the second child of the sixth entry. A group's own tag leads to its
  // first child.
  switch (page) {
    case P::TROPHY_ALL:
      return {0, 1};
    case P::AREN:
      return {1};
    case P::QUALIFYING_ALL:
      return {2, 1};
    case P::UNION:
    case P::UNION_CURRENT:
      return {3, 0};
    case P::UNION_ALL:
      return {3, 1};
    case P::COMBAT_EFFECTIVENESS:
      return {4};
    case P::MASTER:
    case P::MASTER_CURRENT:
      return {5, 0};
    case P::MASTER_ALL:
      return {5, 1};
    case P::CD:
    case P::CD_SINGLE:
      return {6, 0};
    case P::CD_TOTAL:
      return {6, 1};
    case P::FOREVER_FIGHT:
      return {7};
    case P::QUALIFYING:
    case P::QUALIFYING_CURRENT:
      return {2, 0};
    // Takes the trophies' own tag and their first scope, and also any page not named above.
    default:
      return {0, 0};
  }
}

// The single-run drafting list is titled by the best run, the cumulative one by all wins.
std::vector<TreeMenuEntry> menuParams() {
  // The children's tags are reckoned as tag + 1 and tag + 2 and later passed to showPage as pages.
  // The page constants of a scoped group must therefore follow one another: group, current server,
  // all servers.
  const auto scoped = [](const char* title, int tag) {
    return TreeMenuEntry{tr(title), tag, {{tr("RANK_CURRENT_SERVER"), tag + 1}, {tr("RANK_ALL_SERVER"), tag + 2}}};
  };
  return {scoped("RANK_CUP", P::TROPHY),
          {tr("RANK_AREN"), P::AREN},
          scoped("RANK_QUALIFYING", P::QUALIFYING),
          scoped("RANK_UNION", P::UNION),
          {tr("RANK_CE"), P::COMBAT_EFFECTIVENESS},
          scoped("RANK_MASTER", P::MASTER),
          {tr("RANK_CD"), P::CD, {{tr("RANK_CD_TOTAL"), P::CD_SINGLE}, {tr("RANK_CD_SINGLE"), P::CD_TOTAL}}},
          {tr("RANK_FOREVER_FIGHT"), P::FOREVER_FIGHT}};
}

// Chooses the row class by page and returns it as the base class, so that fillRow can treat all
// lists alike. A page that no test matches gets the cumulative drafting row.
RankRowCell& rowOf(TableViewCell& cell, int page) {
  if (page == P::TROPHY || page == P::TROPHY_CURRENT || page == P::TROPHY_ALL) return cell.hold<RankCupCell>();
  // Both lists use a row with no figure of its own.
  if (page == P::AREN || isMasterPage(page)) return cell.hold<RankArenaCell>();
  if (isQualifyingPage(page)) return cell.hold<RankQualifyingCell>();
  if (isUnionPage(page)) return cell.hold<RankCell>();
  if (page == P::COMBAT_EFFECTIVENESS) return cell.hold<RankCECell>();
  if (page == P::FOREVER_FIGHT) return cell.hold<RankForeverFightCell>();
  if (page == P::CD || page == P::CD_SINGLE) return cell.hold<RankCDCell>();
  return cell.hold<RankCDTotalCell>();
}

}  // namespace

// rows_, mine_ and cur_index_ describe the page in cur_page_. showPage empties them and sends the
// request; the reply comes as a notification, through updateCurrentPage for ordinary lists or
// showStarList for drafting ones. Both replace the rows, drop the selection, reload the table and
// then redo the own row.
class RankScene final : public DialogView<RankSceneArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankScene.csb", .singleton = true, .full_screen = true};

 private:
  Node* getOpenAnimTarget() override { return tryGet("Panel_content"); }

  void onCreate() override {
    // The table itself is resized between pages, so both sizes are read once from the layout.
    short_size_ = table_->size();
    // The height for the best runs is that of another panel in the layout, which serves here as a
    // measure.
    tall_size_ = get("Panel_tab1").size();
    closeOnTap({"UI_Layer", "Button_Back"});
    get("Image_time").setVisible(false);
    // extent and fill both read rows_, so changing an entry's ext_open and reloading is enough to
    // give its row a new height.
    table_->setSource(*this,
                      {.count = [this] { return rowCount(); },
                       .fill = [this](TableViewCell& cell, int index) { fillRow(cell, index); },
                       .extent = [this](int index) { return rows_[index].ext_open ? ROW_HEIGHT_OPEN : ROW_HEIGHT; }});
    table_->onCellTouched(*this, [this](TableViewCell&, int index) { rowTouched(index); });
    menu_->onLeafSelected(*this, [this](const TreeMenuEntry& leaf) { showPage(leaf.tag); });
    mediator().on(NOTI_SYS_RANK_INFO, [this] { updateCurrentPage(); });
    mediator().on(NOTI_SYS_RANK_INFO1, [this](const CDStarList& list) { showStarList(list); });
  }

  // The drafting pages' lists come from the drafting model.
  void showStarList(const CDStarList& list) {
    // A reply that arrives after the player has left the drafting pages is dropped, or it would
    // overwrite another list.
    if (!cur_page_ || !isDraftPage(*cur_page_)) return;
    // The rows are copied, so folding one changes the scene's copy and not the list that was sent.
    rows_ = list.curr_data;
    mine_ = list.curr_mine_data;
    cur_index_.reset();
    doUpdateCurrentPage();
    updateSelfRankData(false);
  }

  void startView(const RankSceneArgs& args) override {
    const int page = args.page.value_or(P::TROPHY_CURRENT);
    menu_->setEntries(menuParams(), pathOf(page));
    showPage(page);
    // showPage has just emptied the table. A list the proxy already holds is shown at once,
    // without waiting for the reply; drafting pages wait for their notification.
    if (!isDraftPage(page)) updateCurrentPage();
    showWithLayer();
  }

  int rowCount() const { return std::min(static_cast<int>(rows_.size()), MOST_ROWS); }

  void fillRow(TableViewCell& cell, int index) {
    // cur_page_ is set by then: rows_ is filled only once a page has been chosen.
    RankRowCell& row = rowOf(cell, *cur_page_);
    row.setName("cell");
    row.setTag(*cur_page_);
    // Before setData, which draws the deck of an unfolded run at once.
    if (auto* run = dynamic_cast<RankCDCell*>(&row)) showRun(*run, index);
    row.setData(rows_[index], index + 1);
    // After setData, which writes the bare name and stores the entry this call reads.
    row.setShowServer(showsServer(*cur_page_));
    // With nothing chosen the comparison is false, so a reused row loses its old mark.
    row.setSelected(cur_index_ == index);
    const bool risen = rows_[index].ext_open && dynamic_cast<RankCDCell*>(&row);
    // An open cell is 330 high: 165 + 105 = 270 is the middle of its top 120, and the deck has the
    // 210 below. A folded row sits at 60.
    row.setPosition({cell.width() / 2, cell.height() / 2 + (risen ? RankCDCell::OPEN_RISE : 0)});
  }

  // A best run unfolds its deck under it; the table makes room and stays where it was.
  void showRun(RankCDCell& run, int index) {
    const auto& decks = retrieveCDProxy().singleRunCards();
    // Decks are matched to runs by index. A run without one gets an empty deck, which clears the
    // cards of the row's previous run.
    run.setDeck(index < std::ssize(decks) ? decks[index] : std::vector<CDCardEntry>{});
    run.onSwitch(*this, [this, index] {
      // The call comes a frame after the tap, and the rows may have been cleared or replaced by
      // then.
      if (index >= std::ssize(rows_)) return;
      // The table reads this flag for the height and the refill; the flag the row flipped for
      // itself is overwritten by setData.
      rows_[index].ext_open = !rows_[index].ext_open;
      table_->reloadDataAndHold();
    });
  }

  void showPage(int page) {
    // Choosing the page already shown neither clears the list nor asks for it again.
    if (cur_page_ == page) return;
    // Set before the clearing, which takes the table's size from the new page.
    cur_page_ = page;
    clearTableView();
    RankProxy& ranks = retrieveRankProxy();
    // Pages without a rank type send no request here.
    if (const std::optional<int> type = RankProxy::typeOfPage(page)) {
      ranks.reqRankInfo(*type);
    }
    if (isDraftPage(page)) {
      retrieveCDProxy().reqStarList(page == P::CD_TOTAL ? CDProxy::STAR_LIST_TOTAL : CDProxy::STAR_LIST_SINGLE);
    }
  }

  void clearTableView() {
    rows_.clear();
    mine_.reset();
    cur_index_.reset();
    doUpdateCurrentPage();
    // While the list is on its way the own row is hidden and no reason is worked out.
    updateSelfRankData(true);
  }

  // A reply for a list of another feature's page is not this page's.
  void updateCurrentPage() {
    if (!cur_page_) return;
    // The notification does not say which list came, so the current page's own list is looked up.
    // If there is none, the view stays as it is.
    const RankList* list = retrieveRankProxy().getDataByType(*cur_page_);
    if (!list) return;
    rows_ = list->rows;
    mine_ = list->mine;
    // The index belonged to the old rows and could mark a different player in the new ones.
    cur_index_.reset();
    doUpdateCurrentPage();
    updateSelfRankData(false);
  }

  void doUpdateCurrentPage() {
    const bool tall = cur_page_ == P::CD || cur_page_ == P::CD_SINGLE;
    // Resized before the reload, so that the rows are laid out for the new height.
    table_->setSize(tall ? tall_size_ : short_size_);
    table_->reloadData();
  }

  void rowTouched(int index) {
    if (cur_page_ == P::CD_SINGLE) return;
    if (cur_index_) {
      // The old choice may have no cell at the moment; fillRow then sets its mark from cur_index_
      // when it is next filled.
      if (TableViewCell* before = table_->cellAtIndex(*cur_index_)) {
        if (auto* row = before->content<RankRowCell>()) row->setSelected(false);
      }
    }
    cur_index_ = index;
    if (TableViewCell* now = table_->cellAtIndex(index)) {
      if (auto* row = now->content<RankRowCell>()) row->setSelected(true);
    }
    // A union's row is marked, but its uid is not looked up as a player's.
    if (isUnionPage(*cur_page_) || index >= std::ssize(rows_)) return;
    // A robot's row is chosen and no more: robots have no card.
    if (rows_[index].uid <= ROBOT_END_ID) return;
    retrieveRankProxy().reqPlayerInfo(rows_[index].uid);
  }

  // Why the own row is not shown, or none when it is.
  std::optional<std::string> offRankReason() const {
    const int page = *cur_page_;
    if (isMasterPage(page) && (!retrieveMAProxy().checkOpenLevel() || !mine_))
      return "RANK_OFF_RANK_DESCRIPTION_MASTER";
    if (page == P::FOREVER_FIGHT && (!retrieveForeverFightProxy().isOpenSys() || !mine_))
      return "RANK_OFF_RANK_DESCRIPTION_MASTER";
    if (isUnionPage(page) && (!mine_ || mine_->uid == 0)) return "RANK_OFF_RANK_DESCRIPTION_UNION";
    if (!mine_) return "RANK_OFF_RANK_DESCRIPTION_MASTER";
    return std::nullopt;
  }

  void updateSelfRankData(bool clearing) {
    const std::optional<std::string> reason = clearing ? std::optional<std::string>("") : offRankReason();
    const bool shown = !reason;
    for (const char* name : MINE_PANELS) get(name).setVisible(false);
    for (const char* name :
         {"Sp_Head_Bg0", "Sprite_One", "Text_Order", "Text_Name", "Text_Union_name", "Panel_Head", "Panel_level"}) {
      get(name).setVisible(shown);
    }
    get("Panel_not_rank").setVisible(!shown);
    const bool tall = cur_page_ == P::CD || cur_page_ == P::CD_SINGLE;
    get("Image_bottom").setVisible(!tall);
    if (!shown) {
      get<Text>("Text_not_rank_des").setText(reason->empty() ? "" : tr(*reason));
      return;
    }
    fillOwnRow(*mine_);
  }

  // The arena's list holds only the top twenty; below them the player still has the place the arena knows.
  int ownPlace(const RankEntry& mine) const {
    if (mine.rank.value_or(0) > 0 || *cur_page_ != P::AREN) return mine.rank.value_or(0);
    return retrieveArenaProxy().arenaPlayerRank();
  }

  void fillOwnRow(const RankEntry& mine) {
    const int page = *cur_page_;
    auto& name = get<Text>("Text_Name");
    auto& union_name = get<Text>("Text_Union_name");
    name.setText(showsServer(page) ? utils::connectNameAndServerID(mine.name, mine.server_id) : mine.name);
    union_name.setText(mine.union_name.empty() ? tr("RANK_PLAYER_NOT_HAVE_UNION") : mine.union_name);
    // The first three have their medals; a place below them is its bare number.
    const int rank = ownPlace(mine);
    const bool medal = rank >= 1 && rank <= 3;
    get("Sprite_One").setVisible(medal);
    get("Text_Order").setVisible(!medal);
    if (medal) get<Panel>("Sprite_One").setImage(fmt::format("s_common_rank_{}.png", rank));
    get<Text>("Text_Order").setText(rank > 0 ? std::to_string(rank) : tr("RANK_OUTSIDE"));
    get<Text>("Text_Level").setText(mine.lv);
    const bool wide = page == P::AREN || isMasterPage(page);
    name.setPositionX(wide ? NAME_X_WIDE : NAME_X);
    union_name.setPositionX(wide ? NAME_X_WIDE : NAME_X);
    if (isUnionPage(page)) {
      utils::setUnionIcon(get<Panel>("Panel_Head"), mine.image.value_or(1));
      headFrame().setImage("s_common_frame2.png");
      name.setText("");
      union_name.setText("");
      get("Panel_mine_Union").setVisible(true);
      get<Text>("Text_uname").setText(mine.name);
      get<Text>("Text_union_cup").setText(mine.cup_num.value_or(0));
      return;
    }
    utils::setPlayerHeadSprite(get<Panel>("Panel_Head"), mine.hero_id, mine.uid);
    utils::setHeadFrameSprite(headFrame(), mine.hero_id);
    if (page == P::TROPHY || page == P::TROPHY_CURRENT || page == P::TROPHY_ALL) {
      get("Panel_mine_Cup").setVisible(true);
      get<Text>("Text_cupnum").setText(mine.rank_value.value_or(0));
    } else if (page == P::AREN || isMasterPage(page)) {
      get("Panel_mine_arena").setVisible(true);
    } else if (isQualifyingPage(page)) {
      get("Panel_mine_Qualifying").setVisible(true);
      utils::setQualifyingRank({.name = &get<Text>("Text_rankname"),
                                .emblem = &get<Panel>("Sprite_rank"),
                                .star_owner = &get("Panel_mine_Qualifying"),
                                .star_prefix = "Sprite_star"},
                               static_cast<int>(mine.rank_value.value_or(0)));
    } else if (page == P::COMBAT_EFFECTIVENESS) {
      get("Panel_mine_ce").setVisible(true);
      get<Text>("BitmapFontLabel_ce").setText(mine.rank_value.value_or(0));
    } else if (page == P::CD_TOTAL) {
      get("Panel_mine_cd").setVisible(true);
      get<Text>("Text_WinCount").setText(fmt::format("{}{}", mine.rank_value.value_or(0), tr("CD_WIN")));
    } else if (page == P::FOREVER_FIGHT) {
      get("Panel_mine_ff").setVisible(true);
      get<Text>("Text_ffCount").setText(tr("FOREVER_FIGHT_LEVEL_DES", mine.rank_value.value_or(0)));
    }
  }

  // The frame lies over the head, whose picture changes between a player's and a union's.
  Panel& headFrame() { return get<Panel>("Sp_Head_Bg"); }

  Bound<TreeMenu> menu_{this, "Image_menu"};
  Bound<TableView> table_{this, "Panel_tab"};
  std::optional<int> cur_page_;
  std::vector<RankEntry> rows_;
  std::optional<RankEntry> mine_;
  std::optional<int> cur_index_;
  Size short_size_;
  Size tall_size_;
};

void registerRankScene(ViewRegistry& views) {
  views.add<RankScene>(RANK_SCENE, [] { return RankSceneArgs{}; });
}

}  // namespace tarvo::rank
