// The red envelopes' screen and the two pages behind its tabs: the grab page and the lucky draw.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "models/red_envelope/red_envelopes_proxy.h"
#include "models/red_envelope/routes.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"

namespace tarvo {
class ViewRegistry;
class TableView;
class TableViewCell;
class Text;
}  // namespace tarvo

namespace tarvo::red_envelope {

class RedEnvelopesActivityLayer;

// What the screen asks of a page.
class RedEnvelopesPage : public ViewBase {
 public:
  virtual void setParentLayer(RedEnvelopesActivityLayer& screen) { parent_layer_ = &screen; }
  // `force` only on the first call, right after the page was made.
  virtual void updateLayer(bool force) = 0;

 protected:
  RedEnvelopesActivityLayer* parent_layer_ = nullptr;
};

class RedEnvelopesActivityLayer final : public DialogView<RedEnvelopesActivityArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/RedEnvelopesActivityLayer.csb",
                                     .full_screen = true};
  enum PAGE_TYPE { GRAB_PAGE = 1, DISMANTLING_PAGE = 2 };

  // Over the screen while an animation plays: the tabs and buttons take no touches.
  void showMask();
  void hideMask();

 private:
  void onCreate() override;
  void startView(const RedEnvelopesActivityArgs& args) override;
  void onEnter() override;

  void tabTo(int page);
  bool updateCurrentPage(bool force);
  void updateTabState();
  void updateReds();
  void updateGrabTimes();
  void onGiveRedEnvelopes(const RedEnvelopeGiven& given);
  void playGiveCompleteAnim(int type, std::function<void()> then);

  std::map<int, std::shared_ptr<RedEnvelopesPage>> pages_;
  std::optional<int> cur_tab_index_;
};

// Page 1: the system's envelopes in large cells, then those that players gave, four to a row.
class GrabRedEnvelopesLayer final : public RedEnvelopesPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/GrabRedEnvelopesLayer.csb"};
  static constexpr int ROW_PLACES = 4;
  static constexpr double PLACE_WIDTH = 254;
  static constexpr double SYSTEM_ROW = 302;
  static constexpr double PLAYER_ROW = 190;

  void updateLayer(bool force) override;
  void updateRedEnvelopes();

 private:
  void onCreate() override;
  int rowCount() const { return official_line_count_ + player_line_count_; }
  void fillRow(TableViewCell& row, int index);
  void onScrolled();
  void updateScrollBar();
  void onGrabRedEnvelopes(const RedEnvelopeGrab& grab);
  void updateRedEnvelopesCell(int id, std::int64_t onlykey);

  TableView* table_ = nullptr;
  // Copies as listed at the last reload: the proxy's lists change under a page.
  std::vector<ActivityRedEnvelopeDataVO> official_data_;
  std::vector<ActivityRedEnvelopeDataVO> player_data_;
  int official_line_count_ = 0;
  int player_line_count_ = 0;
  bool was_moving_ = false;
};

class DrawRedEnvelopesPoolCell;
class DisplayAwardCell;

// Page 2: the lucky draw.
class DismantlingRedEnvelopesLayer final : public RedEnvelopesPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/DismantlingRedEnvelopesLayer.csb"};

  void updateLayer(bool force) override;

 private:
  void onCreate() override;
  void onEnter() override;

  void updateAwards();
  void updateDisplayAwards();
  void updateDismantlingInfo();
  void updateSpringKeyCount();
  void startDisplayWinners();
  void onDisplayWinnerChg();
  void onDrawAwards(const ItemList& items);
  void onAwardsChange();
  void playDisplayAwardsAnim();
  void startRefreshCountDown();
  using RedEnvelopesPage::draw;
  void draw(int count);
  void reset();
  void checkChestAndGetIfCan(int chest_id);
  std::vector<DrawRedEnvelopesPoolCell*> poolCells() const;

  std::vector<std::shared_ptr<DrawRedEnvelopesPoolCell>> pool_cells_;
  bool init_awards_view_ = false;
  bool is_displaying_ = false;
  bool display_dirty_ = false;
  std::vector<DrawRecord> winners_;
  TableView* winners_view_ = nullptr;
  ComScrollListView<DisplayAwardCell, BagItemVO>* display_awards_ = nullptr;
};

// A chest's bar fills over its own stretch, from the chest before it to its own count of draws.
struct ChestProgress {
  double percent = 0;
  bool reached = false;
};
std::vector<ChestProgress> chestProgress(int draws, const std::vector<int>& unlocks);

// The display of what a draw or a grab won.
void registerAwardLayer(ViewRegistry& views);

}  // namespace tarvo::red_envelope
