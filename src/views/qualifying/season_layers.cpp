// The two screens that close a season: its summary over the town, and its reward with every stage's rewards.
#include <fmt/format.h>

#include "base/calendar.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/rank_battle_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/bag/bag_item.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/routes.h"
#include "models/qualifying/stages.h"
#include "ui/dialogs_view_base.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/stars.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {

// Fills Node_1 to Node_4 with the first four items; the rest stay empty.
void showItems(ViewBase& root, const ItemList& items) {
  // Nodes count from 1 and items from 0. With two items, nodes 1 and 2 show items[0] and items[1],
  // and nodes 3 and 4 are hidden.
  for (int slot = 1; slot <= ITEM_NODES; ++slot) {
    const bool filled = slot <= static_cast<int>(items.size());
    root.get(fmt::format("Node_{}", slot)).setVisible(filled);
    if (filled) root.get<ItemCell>(fmt::format("Item_{}", slot)).setData(items[slot - 1]);
  }
}

namespace {

// In the device's own time zone, as the player reads a calendar.
std::string seasonDate(std::int64_t stamp) {
  const TimeTable day = utils::StampToTimeTable(stamp);
  // Month and day are padded to two digits, so 5 March 2026 reads 2026.03.05.
  return fmt::format("{}.{:02}.{:02}", day.year, day.month, day.day);
}

// Used by both screens and by the list's cells, so each of their layouts needs a Text_grade_name
// and a rank_battle_icon.
void showBadge(ViewBase& root, int stage) {
  root.get<Text>("Text_grade_name").setText(stageName(stage));
  root.get<Image>("rank_battle_icon").setImage(stageBadge(stage));
}

class QualifyingSeasonLayer final : public DialogView<QualifyingSeasonArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "rank_arena/QualifyingSeasonLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"Panel_1", "Button_close"}); }

  void startView(const QualifyingSeasonArgs& args) override {
    // The badge and the name beside it are those of the highest stage reached; the current stage
    // appears only as text, in Text_new_stage.
    showBadge(*this, args.highest_stage);
    get<Text>("Text_new_stage").setText(stageName(args.cur_stage));
    get<Text>("Text_max_stage").setText(tr("QUALIFYING_STAGE", stageName(args.highest_stage)));
    get<Text>("Text_stage").setText(tr("QUALIFYING_STAGE", stageName(args.last_stage)));
    get<Text>("Text_count").setText(tr("QUALIFYING_JOIN_CNT", args.games));
    get<Text>("Text_consecutive_win").setText(tr("QUALIFYING_CONSECTIVEWIN_CNT", args.highest_consective_win));
    get<Text>("Text_season_time")
        .setText(tr("QUALIFYING_SEASON_OVER", seasonDate(args.start_time), seasonDate(args.end_time)));
    showWithLayer();
  }
};

// One stage of the list: its badge, its name and the first four items of its reward.
struct AwardRow {
  // Points at a row of the config table and owns nothing. It has to be set before the cell gets
  // the row, since setData reads through it unchecked.
  const RankBattleRow* stage = nullptr;
  // True for each row but the last, where startView clears it.
  bool split_line = true;
};

class QualifyingAwardCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingAwardCell.csb"};

  void setData(const AwardRow& row) {
    showBadge(*this, row.stage->id);
    // The config holds only a drop id, which is resolved into items each time a cell is given a
    // row.
    const ItemList items = utils::getItemListByDropID(row.stage->reward_drop_id);
    if (!items.empty()) showItems(*this, items);
    get("sprite_split_line").setVisible(row.split_line);
  }
};

// The upper part shows the player's own stage, stars and reward from the arguments; the list below
// is built from the whole stage table and does not depend on them.
class QualifyingAwardLayer final : public DialogView<QualifyingAwardArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "rank_arena/QualifyingAwardLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"Panel_1", "Button_Back"});
    list_->setCellName("QualifyingAwardLayer");
  }
  // Telling the proxy here ties the call to the layer's leaving rather than to the node that was
  // tapped. The base class finishes its own exit first.
  void onExit() override {
    DialogView<QualifyingAwardArgs>::onExit();
    retrieveFightProxy().onSeasonAwardGone();
  }

  void startView(const QualifyingAwardArgs& args) override {
    showBadge(*this, args.stage);
    // Division rounded up, so a star that has been started counts. At 100 points a star, a score
    // of 0 gives no star, 4 gives (4 + 99) / 100 = 1, 100 still gives 1, and 101 gives 2.
    const int stars = (args.score + POINTS_PER_STAR - 1) / POINTS_PER_STAR;
    utils::setStar(*this, "s_common_star_", stars, STAR_SPRITES, {.hide_empty = true});
    showItems(*this, args.item_list);
    std::vector<AwardRow> rows;
    // The loop variable must stay a reference: the address kept in the row is that of the table's
    // entry, where a copy's would dangle after the step.
    for (const RankBattleRow& stage : configReader().rows(RANK_BATTLE_CONFIG)) rows.push_back({&stage});
    // No line below the last stage. The check is needed because back() on an empty vector is
    // undefined.
    if (!rows.empty()) rows.back().split_line = false;
    list_->reload(std::move(rows));
    showWithLayer();
  }

  BoundList<QualifyingAwardCell, AwardRow> list_{this, "Panel_award_list"};
};

}  // namespace

void registerSeason(ViewRegistry& views) {
  // Arguments come from a function, so they are built when it is called. Read as seconds, this
  // sample season lasts 2,419,200, which is 28 days.
  views.add<QualifyingSeasonLayer>(QUALIFYING_SEASON_LAYER, [] {
    return QualifyingSeasonArgs{.highest_stage = 5,
                                .last_stage = 4,
                                .cur_stage = 4,
                                .games = 86,
                                .highest_consective_win = 7,
                                .start_time = 1'795'000'000,
                                .end_time = 1'797'419'200};
  });
  views.add<QualifyingAwardLayer>(QUALIFYING_AWARD_LAYER, [] {
    // The sample reward is looked up in the config like a real one; if stage 5 has no row, drop id
    // 0 is used instead of reading through null.
    const RankBattleRow* stage = configReader().read(RANK_BATTLE_CONFIG, 5);
    return QualifyingAwardArgs{
        .stage = 5, .score = 4, .item_list = utils::getItemListByDropID(stage ? stage->reward_drop_id : 0)};
  });
}

}  // namespace tarvo::qualifying
