// The earlier, smaller rankings dialog: the trophies of this server and the arena's ladder, and the rank button that
// unfolds two scopes which are not open. A player's row opens their card.
#include <array>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/rank/notifications.h"
#include "models/rank/rank_proxy.h"
#include "models/rank/routes.h"
#include "ui/art_files.h"
#include "ui/view.h"
#include "views/rank/rank_views.h"

namespace tarvo::rank {
namespace {

// The values are also the suffixes of the Sprite_Selecter nodes, 1 to 6. updateMarks walks from
// CUP to LMRANK, so they must stay consecutive.
enum RANKTYPE : int { CUP = 1, PK, RANK, CURSERVER, ALLSERVER, LMRANK };

constexpr int MOST_ROWS = 20;
// The first uid that may be asked about: a touch on uid 1000 gives a message, one on 1001 requests
// the player's card.
constexpr std::int64_t SYSTEM_NPC_END = 1001;

// The three row forms share the place's medal, background and number.
class RankListRow : public ViewBase {
 public:
  // The shared steps run first and fill adds what the row form has of its own. The number is
  // written for the first three too, but setNumStyle hides it there.
  virtual void setData(const RankEntry& entry, std::optional<int> position) {
    get<Text>("Text_1").setText(position ? std::to_string(*position) : tr("RANK_OUTSIDE"));
    setNumStyle(position);
    fill(entry);
  }

 protected:
  virtual void fill(const RankEntry& entry) = 0;

  void setNumStyle(std::optional<int> position) {
    // Listed in order of place, as place i reads element i - 1.
    constexpr std::array medals{"Sp_one", "Sp_tow", "Sp_three"};
    constexpr std::array backgrounds{"Image_one_bg", "Image_tow_bg", "Image_three_bg"};
    // An empty position equals no i, so it hides all medals and backgrounds and leaves the number
    // label. Place 2 shows Sp_tow and Image_tow_bg alone; place 5 shows just its number.
    for (int i = 1; i <= 3; ++i) {
      get(medals[i - 1]).setVisible(position == i);
      get(backgrounds[i - 1]).setVisible(position == i);
    }
    get("Text_1").setVisible(!position || *position > 3);
  }

  void fillHead(const RankEntry& entry) {
    Node& frame = get("Sp_Head_Bg");
    // The head is added in code, not taken from the layout, so an earlier one is found by its name
    // and removed before a second is laid over it.
    if (Node* old = frame.find("spr_head_icon")) old->removeFromParent();
    auto& head = frame.add<Image>();
    head.setName("spr_head_icon");
    utils::setSprite(head, utils::headIdToHeadRes(entry.hero_id) + "_icon", ART_TYPE::HERO_ICON_SMALL);
    head.setSize({64, 64});
    head.setFlipped(true, false);
    head.setAnchor({0.5, 0.5});
    head.setPosition(frame.size().center());
  }
};

// The arena's row: name, level and head, with no figure besides the place.
class RankCellTwo final : public RankListRow {
 public:
  static constexpr ViewTraits TRAITS{.layout = "UI_csd/rankList/RankCellTwo.csb"};

 private:
  void fill(const RankEntry& entry) override {
    get<Text>("Text_Name").setText(entry.name);
    get<Text>("Text_Level").setText(tr("RANK_LEVEL_DEC") + std::to_string(entry.lv));
    fillHead(entry);
  }
};

class RankCellThree final : public RankListRow {
 public:
  static constexpr ViewTraits TRAITS{.layout = "UI_csd/rankList/RankCellThree.csb"};

 private:
  void fill(const RankEntry& entry) override {
    get<Text>("Text_Name").setText(entry.name);
    get<Text>("Text_Raank_Num").setText(entry.rank_value.value_or(0));
    get<Text>("Text_Level").setText(tr("RANK_LEVEL_DEC") + std::to_string(entry.lv));
    fillHead(entry);
  }
};

// This form reads people_num and cup_num instead of a level and rank_value, and has no head.
class RankCellfour final : public RankListRow {
 public:
  static constexpr ViewTraits TRAITS{.layout = "UI_csd/rankList/RankCell.csb"};

 private:
  void fill(const RankEntry& entry) override {
    get<Text>("Text_name").setText(entry.name);
    get<Text>("Text_num").setText(entry.people_num);
    get<Text>("Text_cup").setText(entry.cup_num.value_or(0));
  }
};

}  // namespace

// A tab button sets curr_tab_, updateMarks reloads the table from what the proxy already holds,
// and the request's reply reloads it once more. The layer keeps no copy of the lists: count, fill
// and touch each go through rows().
class RankListLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "UI_csd/rankList/RankListLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    for (const char* name : {"UI_Layer", "Button_Close"}) onTap(name, [this] { removeFromParent(); });
    onTap("TXT_Cup_List", [this] { onCupBtnClick(); });
    onTap("TXT_PK_List", [this] { onPKBtnClick(); });
    onTap("TXT_Rank_List", [this] { onRankBtnClick(); });
    for (const char* name : {"TXT_Cur_Server_List", "TXT_ALL_Server_List", "TXT_LM"}) {
      // These buttons leave curr_tab_ alone, so the list and the marks stay as they are.
      onTap(name, [] { floatMsg(tr("SYSTEM_NOT_OPEN")); });
    }
    // A list of 57 entries gives 20 rows, a shorter one gives all it has.
    table_->setSource(*this, {.count = [this] { return std::min(static_cast<int>(rows().size()), MOST_ROWS); },
                              .fill = [this](TableViewCell& cell, int index) { fillRow(cell, index); }});
    table_->onCellTouched(*this, [this](TableViewCell&, int index) { rowTouched(index); });
    mediator().on(NOTI_SYS_RANK_INFO, [this] { table_->reloadData(); });
    foldScopes(false);
  }

  void startView() override {
    showWithLayer();
    utils::playOpenLayerAction(get("Panel_content"));
    // Matches the initial curr_tab_, so the first reply fills the tab that is marked.
    retrieveRankProxy().reqRankInfo(RANK_TYPE::CUP);
    updateMarks(false);
  }

  // The rank tab has no list of its own: it keeps the trophies'.
  const std::vector<RankEntry>& rows() const {
    // Static, so that a reference can be returned when the proxy has no list yet.
    static const std::vector<RankEntry> none;
    const RankList* list = retrieveRankProxy().getDataByType(curr_tab_ == PK ? TABLE_PAGE::AREN : TABLE_PAGE::TROPHY);
    return list ? list->rows : none;
  }

  void fillRow(TableViewCell& cell, int index) {
    // The cell may still carry the row form of another tab, so it is emptied before a new row is
    // put in.
    cell.removeAllChildren();
    RankListRow* row = nullptr;
    if (curr_tab_ == PK) {
      row = &cell.hold<RankCellTwo>();
    } else if (curr_tab_ == LMRANK) {
      row = &cell.hold<RankCellfour>();
    } else {
      row = &cell.hold<RankCellThree>();
    }
    // The index counts from 0 and the place from 1.
    row->setData(rows()[index], index + 1);
    cell.setTag(index);
  }

  void rowTouched(int index) {
    // The proxy's list may have become shorter since the table was last laid out.
    if (index >= std::ssize(rows())) return;
    const std::int64_t uid = rows()[index].uid;
    if (uid < SYSTEM_NPC_END) return floatMsg(tr("SYSTEM_NPC_NO_INFO"));
    retrieveRankProxy().reqPlayerInfo(uid);
  }

  void onCupBtnClick() {
    // A tap on the current tab makes no sound, reload or request.
    if (curr_tab_ == CUP) return;
    curr_tab_ = CUP;
    updateMarks();
    retrieveRankProxy().reqRankInfo(RANK_TYPE::CUP);
  }

  void onPKBtnClick() {
    if (curr_tab_ == PK) return;
    const int open_level = configReader().param(Param::ARENA_OPEN_LEVEL);
    // Tested before curr_tab_ changes, so a refused tap leaves the old tab marked. With an open
    // level of 10, a player at 9 is refused and one at 10 gets in.
    if (retrievePlayerProxy().playerLevel() < open_level) return floatMsg(tr("ARENA_LEVEL_NOT_ENOUGH", open_level));
    curr_tab_ = PK;
    updateMarks();
    retrieveRankProxy().reqRankInfo(RANK_TYPE::ARENA);
  }

  void onRankBtnClick() {
    // The fold turns on each tap, even when the tab is already chosen; the rest runs just on the
    // change to it.
    foldScopes(!is_rank_open_);
    if (curr_tab_ == RANK) return;
    curr_tab_ = RANK;
    updateMarks();
    floatMsg(tr("SYSTEM_NOT_OPEN"));
  }

  // Folded, the union button takes the place of the first scope: the row lays its buttons out again.
  void foldScopes(bool open) {
    is_rank_open_ = open;
    get("Cur_Server_Node").setVisible(open);
    get("ALL_Server_Node").setVisible(open);
  }

  // A tab's button clicks; the marks of the opening do not.
  void updateMarks(bool click = true) {
    if (click) soundManager().playEffect("button_click.mp3");
    for (int tab = CUP; tab <= LMRANK; ++tab) {
      // The rank button is marked along with either of its two scopes.
      const bool shown = tab == curr_tab_ || (tab == RANK && (curr_tab_ == CURSERVER || curr_tab_ == ALLSERVER));
      get(fmt::format("Sprite_Selecter{}", tab)).setVisible(shown);
    }
    // count and fill read curr_tab_, so callers change the tab before they call this.
    table_->reloadData();
    if (curr_tab_ == RANK) return;
    get("Title_Node_Cup").setVisible(curr_tab_ == CUP);
    get("Title_Node_Two").setVisible(curr_tab_ == PK);
    get("Title_Node_Four").setVisible(curr_tab_ == LMRANK);
    get("Title_Node_Rank").setVisible(curr_tab_ == CURSERVER || curr_tab_ == ALLSERVER);
  }

  Bound<TableView> table_{this, "Panel_Table"};
  int curr_tab_ = CUP;
  bool is_rank_open_ = false;
};

void registerRankListLayer(ViewRegistry& views) { views.add<RankListLayer>(RANK_LIST_LAYER); }

}  // namespace tarvo::rank
