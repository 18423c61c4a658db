/*
 * Shows the log of past arena fights, a row for each with both sides' place, name and head. The
 * layer's table reads its rows through updateRecord and its cells through cellOf, the two points a
 * derived log overrides to show other data. Each cell keeps a copy of its row, which its buttons
 * use later. Closing the dialog sends the read mark first, while asking for a replay removes the
 * list without it.
 */
#include "views/arena/arena_record.h"

#include "config/client_localize.h"
#include "config/id_ranges.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/player_heads.h"

namespace tarvo::arena {

constexpr double RECORD_ROW_HEIGHT = 170;

void ArenaRecordCell::onCreate() {
  onTap("Button_play", [this] { playClick(); });
  onTap("Button_share", [] {});  // a fight has nothing to share to
  for (const int side : {1, 2}) {
    onTap(fmt::format("Panel_treasure_{}", side), [this, side] { treasureClick(side); });
  }
}

void ArenaRecordCell::setData(const ArenaRecordDataVO& row) {
  // Kept for playClick, which needs the row's time_space after this call has ended.
  row_ = row;
  updatePlayer(1, row.playerInfoAttack());
  updatePlayer(2, row.playerInfoDefend());
  get<Text>("Text_time").setText(utils::toNowTimeSpace(row.time_space));
  // The picture follows the player's own side, whether they attacked or defended.
  get<Image>("Sprite_result").setImage(row.mineInfo().result ? "s_arena_10.png" : "s_arena_8.png");
  get("Sprite_log_red").setVisible(!row.isRead());
}

void ArenaRecordCell::updatePlayer(int side, const ArenaSideInfo& info) {
  uids_[side - 1] = info.uid;
  get<Text>(fmt::format("Text_rank_{}", side)).setText(info.rank);
  get<Text>(fmt::format("Text_name_{}", side)).setText(info.name);
  // An unchanged place shows s_arena_11.png whatever the result; otherwise the side's result picks
  // the arrow, not the sign of rank_chg.
  const char* arrow = !info.rank_chg ? "s_arena_11.png" : info.result ? "s_arena_13.png" : "s_arena_12.png";
  get<Image>(fmt::format("Sprite_arrow_{}", side)).setImage(arrow);
  utils::setPlayerHead(get<Panel>(fmt::format("Node_target{}head", side)), info.imageid, info.uid);
}

void ArenaRecordCell::playClick() {
  // The request goes first because closeList takes away the layer this cell stands in; nothing of
  // the cell should be used after that.
  retrieveArenaProxy().reqPKVideo(row_.time_space);
  closeList();
}

// The list goes at once, without marking the log read: the record's reply does that.
void ArenaRecordCell::closeList() {
  // The cell sits some levels below the layer, so the search climbs through the parents. The cast
  // also finds a layer derived from ArenaRecordLayer.
  for (Node* node = parent(); node; node = node->parent()) {
    if (auto* list = dynamic_cast<ArenaRecordLayer*>(node)) return list->removeFromParent();
  }
}

void ArenaRecordCell::treasureClick(int side) const {
  // The uid stays 0 until the first setData, and neither 0 nor a robot's id sends a request.
  const std::int64_t uid = uids_[side - 1];
  if (uid > 0 && !utils::isRobotID(uid)) retrieveTreasureProxy().reqFetchOtherPlayerTreasure(uid);
}

void ArenaRecordLayer::onCreate() {
  for (const char* name : {"UI_Layer", "Button_Close"}) onTap(name, [this] { closeMe(); });
  // Count and fill read the list anew at each call, so the table holds no copy that could grow
  // stale.
  table_->setSource(*this,
                    {.count = [this] { return static_cast<int>(updateRecord().size()); },
                     .fill = [this](TableViewCell& cell, int index) { cellOf(cell).setData(updateRecord()[index]); },
                     .extent = [](int) { return RECORD_ROW_HEIGHT; }});
  mediator().on(NOTI_ARENA_LOG_CHANGE, [this] { table_->reloadDataAndHold(); });
}

void ArenaRecordLayer::startView() {
  showWithLayer();
  table_->reloadData();
  // An empty log still opens, with a message floating over it.
  if (updateRecord().empty()) floatMsg(tr("ARENA_NOT_VEDIO"));
}

const std::vector<ArenaRecordDataVO>& ArenaRecordLayer::updateRecord() const {
  return retrieveArenaProxy().listArenaRecordData();
}

ArenaRecordCell& ArenaRecordLayer::cellOf(TableViewCell& cell) const { return cell.hold<ArenaRecordCell>(); }

void ArenaRecordLayer::closeMe() {
  retrieveArenaProxy().reqSetReadStateIfNeed();
  closeWhenOpened();
}

}  // namespace tarvo::arena
