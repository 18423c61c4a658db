// The highlights of card drafting: both players of each match with their lords and decks, who won, and its replay.

#include "config/id_ranges.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/card_drafting/routes.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card_drafting/cd_views.h"
#include "views/qualifying/replay_row.h"

namespace tarvo::card_drafting {
namespace {

// Drafting reports carry no rank, and the lord comes first in the side's cards.
qualifying::ReplayRowSide rowSide(const CDReportSide& player) {
  qualifying::ReplayRowSide side{.uid = player.uid,
                                 .name = player.name,
                                 .server_id = player.server_id,
                                 .image = player.image,
                                 .icon = player.icon};
  for (const CDCardEntry& card : player.card_list) {
    // The lord is told by its id range, not by its place in the list. Should two ids fall in that
    // range, the later one stands; with none, lord_hero_id keeps its default.
    if (utils::isLairdIdRange(card.unit_id)) {
      side.lord_hero_id = card.unit_id;
    } else {
      side.cards.push_back({card.unit_id, card.step});
    }
  }
  return side;
}

class CDTVReplayCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDReplayCell.csb"};

  // The tap handler reads seq_ when it is pressed, so overwriting it here makes the button ask for
  // the report set last. Both sides get the same win_uid, which is how each half can tell whether
  // its own player won.
  void setData(const CDReport& report) {
    seq_ = report.seq;
    qualifying::showReplaySide(*this, 1, rowSide(report.attack), report.win_uid);
    qualifying::showReplaySide(*this, 2, rowSide(report.defend), report.win_uid);
    qualifying::showReplayDuration(*this, report.duration);
  }

 private:
  void onCreate() override {
    onTap("Button_replay", [this] { retrieveCDProxy().reqWonderfulVideo(seq_); });
  }

  std::int64_t seq_ = 0;
};

class CDTVLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDTVLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    Node& area = get("Panel_rec_list");
    table_ = &area.add<TableView>(ScrollDirection::VERTICAL, area.size(), TableRules{.cell_size = {900, 266}});
    // Both callbacks read reports_ at call time and the index is not checked, so a change to the
    // list must be followed by reloadData before the table asks for another row.
    table_->setSource(*this, {.count = [this] { return static_cast<int>(reports_.size()); },
                              .fill = [this](TableViewCell& cell,
                                             int index) { cell.hold<CDTVReplayCell>().setData(reports_[index]); }});
  }

  // The list is filled before the layer is shown, so the first thing seen is either the rows or
  // the empty text.
  void startView() override {
    updateCurrentPage();
    showWithLayer();
  }

  void updateCurrentPage() {
    // The layer holds its own vector, so the row indices stay valid until the next call here,
    // whatever happens to the proxy's list.
    reports_ = retrieveCDProxy().getWonderfulReportList();
    get("Text_empty").setVisible(reports_.empty());
    table_->reloadData();
  }

  TableView* table_ = nullptr;
  std::vector<CDReport> reports_;
};

}  // namespace

void registerHighlightViews(ViewRegistry& views) { views.add<CDTVLayer>(CD_TV_LAYER); }

}  // namespace tarvo::card_drafting
