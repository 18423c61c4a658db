// The master arena's log: the arena's list and rows over the master arena's fights, each replaying its best of three.
#include "engine/widgets/table_cell.h"
#include "engine/widgets/table_view.h"
#include "models/master_arena/ma_proxy.h"
#include "models/master_arena/notifications.h"
#include "models/master_arena/routes.h"
#include "views/arena/arena_record.h"
#include "views/master_arena/ma_views.h"

namespace tarvo::master_arena {

// Adapts the arena's record list to the master arena by overriding where the rows come from, which
// cell draws them, what a replay requests and what is sent on closing.
class MARecordCell final : public arena::ArenaRecordCell {
 private:
  void playClick() override {
    retrieveMAProxy().reqFetchVideo(row_.seq);
    closeList();
  }
};

class MARecordLayer final : public arena::ArenaRecordLayer {
 private:
  void onCreate() override {
    ArenaRecordLayer::onCreate();
    // A changed log redraws the rows of the open list and keeps its scroll position.
    mediator().on(NOTI_MA_LOG_CHANGE, [this] { table_->reloadDataAndHold(); });
  }
  const std::vector<ArenaRecordDataVO>& updateRecord() const override {
    return retrieveMAProxy().listArenaRecordData();
  }
  arena::ArenaRecordCell& cellOf(TableViewCell& cell) const override { return cell.hold<MARecordCell>(); }
  void closeMe() override {
    retrieveMAProxy().reqSetReadStateIfNeed();
    removeFromParent();
  }
};

void registerMARecord(ViewRegistry& views) {
  views.add<MARecordLayer>(MA_RECORD_LAYER, [] {
    // The log is requested as the list opens; a change that arrives later reaches it through
    // NOTI_MA_LOG_CHANGE.
    retrieveMAProxy().reqFetchLog(false);
    return MARecordLayer::Args{};
  });
}

}  // namespace tarvo::master_arena
