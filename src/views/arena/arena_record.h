// The arena's battle log and its rows, which the master arena's log derives from.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/widgets/table_view.h"
#include "models/arena/arena_data.h"
#include "ui/dialogs_view_base.h"
#include "ui/view.h"

namespace tarvo {
class TableViewCell;
}  // namespace tarvo

namespace tarvo::arena {

class ArenaRecordCell : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "arena/ArenaRecordCell.csb"};

  void setData(const ArenaRecordDataVO& row);

 protected:
  void onCreate() override;
  // Asks for the row's record; the list closes at once.
  virtual void playClick();
  void closeList();

  ArenaRecordDataVO row_{};

 private:
  void updatePlayer(int side, const ArenaSideInfo& info);
  void treasureClick(int side) const;

  std::int64_t uids_[2] = {0, 0};
};

class ArenaRecordLayer : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "arena/ArenaRecordLayer.csb", .singleton = true, .full_screen = true};

 protected:
  void onCreate() override;
  void startView() override;
  virtual const std::vector<ArenaRecordDataVO>& updateRecord() const;
  virtual ArenaRecordCell& cellOf(TableViewCell& cell) const;
  // Marks the log read, then closes.
  virtual void closeMe();

  Bound<TableView> table_{this, "Panel_content"};
};

}  // namespace tarvo::arena
