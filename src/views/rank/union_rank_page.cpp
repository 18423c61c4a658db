// The union ranking's page of the activity screen: the unions at the head of this server's ranking whose places earn
// a reward, with the rewards of each place (those that every member receives first), and the player's own union.
#include <fmt/format.h>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_rank_union_config.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_item.h"
#include "models/rank/rank_proxy.h"
#include "models/screens/layer_routes.h"
#include "ui/activity_pages.h"
#include "ui/day_countdown.h"
#include "ui/icons.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/rank_mark.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "views/rank/rank_views.h"

namespace tarvo::rank {
namespace {

constexpr std::string_view RULES = "009.txt";
constexpr int MEMBER_REWARD = 2;
// An entry without a rank is matched against the reward bands, and drawn, as place 99.
constexpr int ROW_PLACE_DEFAULT = 99;
constexpr int OWN_PLACE_DEFAULT = 999;
// The strip fits slightly more than five slots, so five items need no scrolling; touch is turned
// on from the sixth.
constexpr double SLOTS_IN_VIEW = 5.1;
constexpr int SLOTS_WITHOUT_SCROLL = 5;
// Room after the last union while the own union's block lies over the table's foot.
constexpr double LAST_ROW_OFFSET = 40;

// A rewarded union, with its reward: the members' items first.
struct UnionRankRow {
  RankEntry entry;
  ItemList items;
  int member_items = 0;
};

// Matches the entry's place against the config's bands, both ends included, and returns nothing
// when no band covers it. The loop does not stop at the first match, because the members' share
// and the place's own share come from separate bands: with bands 1 to 3 of type 2 and 2 to 2 of
// another type, place 2 collects from both.
std::optional<UnionRankRow> rewardedRow(const RankEntry& entry) {
  const int place = entry.rank.value_or(ROW_PLACE_DEFAULT);
  UnionRankRow row{.entry = entry};
  ItemList place_items;
  bool rewarded = false;
  for (const ActivityRankUnionRow& band : configReader().rows(ACTIVITY_RANK_UNION_CONFIG)) {
    if (band.self_low > place || band.self_high < place) continue;
    rewarded = true;
    if (band.reward_type == MEMBER_REWARD) {
      // The list so far is moved in and the result takes its place, so several bands of one type
      // build on the same list.
      row.items = utils::getItemListByDropID(band.reward_rank, std::move(row.items));
    } else {
      place_items = utils::getItemListByDropID(band.reward_rank, std::move(place_items));
    }
  }
  if (!rewarded) return std::nullopt;
  // Counted before the place's items are appended. The row cell marks the slots below this count,
  // so the members' items must stay at the front.
  row.member_items = static_cast<int>(row.items.size());
  row.items.insert(row.items.end(), place_items.begin(), place_items.end());
  return row;
}

// A reward slot that can bear the mark of a reward that every member receives.
class ActivityUnionMemberItemCell final : public ItemAnimationCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ActivityUnionMemberItemCell.csb"};
};

class ActivityUnionRankCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ActivityUnionRankCell.csb"};

  void setData(const UnionRankRow& row) {
    const RankEntry& entry = row.entry;
    get<Text>("Text_name").setText(entry.name);
    get<Text>("Text_cup").setText(std::to_string(entry.cup_num.value_or(0)));
    utils::setUnionIcon(get<Panel>("Sprite_head"), entry.image.value_or(1));
    utils::setRankTextOrSprite(entry.rank.value_or(ROW_PLACE_DEFAULT), get<Text>("Text_Order"),
                               get<Image>("Sprite_ranked"));
    // Set before the reload, since the update handler of the slots compares each index with it.
    member_items_ = row.member_items;
    items_->reload(row.items);
    items_->setTouchEnabled(std::ssize(row.items) > SLOTS_WITHOUT_SCROLL);
  }

 private:
  void onCreate() override {
    utils::setNameTextOutline(get<Text>("Text_name"));
    items_ = &ItemAnimationList::on(get("Panel_items"));
    items_->configure({.cells_in_view = SLOTS_IN_VIEW});
    // Every slot can bear the members' mark; it shows on the members' share, which comes first.
    items_->makeCellsWith([] { return makeNode<ActivityUnionMemberItemCell>(); });
    // The visibility is set both ways for each slot, so a slot filled again for another index does
    // not keep an old mark. With two member items, slots 0 and 1 bear it.
    items_->onUpdate(*this, [this](ItemAnimationCell& cell, const BagItemVO&, int index) {
      cell.get("Image_member").setVisible(index < member_items_);
    });
  }

  ItemAnimationList* items_ = nullptr;
  int member_items_ = 0;
};

// Built once from the ranking that the proxy holds when the page is created. It listens for no
// notification, so a ranking that arrives later does not change an open page.
class ActivityUnionRank final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ActivityUnionRank.csb"};

 private:
  void onCreate() override {
    utils::setNameTextOutline(get<Text>("Text_uname"));
    list_ = &ComScrollListView<ActivityUnionRankCell, UnionRankRow>::on(get("Panel_tab"));
    list_->setCellName("union_rank_cell");
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
    // With no ranking kept, the own union's block is hidden and the list is empty, which brings up
    // the "Text_not_union" node.
    const RankList* kept = retrieveRankProxy().getDataByType(TABLE_PAGE::UNION);
    showMine(kept ? kept->mine : std::nullopt);
    updateRankingList(kept ? kept->rows : std::vector<RankEntry>{});
  }
  void onEnter() override {
    ViewBase::onEnter();
    // Started on each entry rather than at creation, so the time left is read anew. Without a
    // record of the activity the countdown gets 0.
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_UNION_RANKED);
    utils::showDayCountdown(*this, get<Text>("Text_day"), get<Text>("Text_time"), info ? info->timeRemain() : 0);
  }

  void showMine(const std::optional<RankEntry>& mine) {
    // An entry whose uid is 0 or less counts as no union of one's own.
    const bool shown = mine && mine->uid > 0;
    get("Image_mine_union").setVisible(shown);
    auto& table = get<TableView>("Panel_tab");
    // The rules are read, changed in one value and set again, which keeps the table's other rules.
    // The padding is written in both cases, before the early return, so a hidden block leaves no
    // gap at the foot.
    TableRules rules = table.rules();
    rules.padding.bottom = shown ? LAST_ROW_OFFSET : 0;
    table.setRules(rules);
    if (!shown) return;
    get<Text>("Text_cup").setText(std::to_string(mine->cup_num.value_or(0)));
    get<Text>("Text_uname").setText(mine->name);
    // An own union without a rank is passed on as place 999, apart from the 99 used for the rows.
    utils::setRankTextOrSprite(mine->rank.value_or(OWN_PLACE_DEFAULT), get<Text>("Text_ranked"),
                               get<Image>("Sprite_ranked"));
  }

  void updateRankingList(const std::vector<RankEntry>& entries) {
    std::vector<UnionRankRow> rows;
    for (const RankEntry& entry : entries) {
      // Unions without a reward are left out; the others keep the ranking's order.
      if (std::optional<UnionRankRow> row = rewardedRow(entry)) rows.push_back(std::move(*row));
    }
    get("Text_not_union").setVisible(rows.empty());
    list_->reload(std::move(rows));
  }

  ComScrollListView<ActivityUnionRankCell, UnionRankRow>* list_ = nullptr;
};

}  // namespace

// Hands the activity screen two steps: one requests the union ranking, the other adds the page to
// the given holder, which then owns the node.
void registerUnionRankPage() {
  addActivityPage(ACTIVITY_ID_UNION_RANKED,
                  {.fetch = [] { retrieveRankProxy().reqRankInfo(RANK_TYPE::UNION); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<ActivityUnionRank>(); }});
}

}  // namespace tarvo::rank
