// The highlights of the high stages, a tab for each of stages 4 to 8: both players with their cards, the match's
// length, and its replay.
#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/notifications.h"
#include "models/qualifying/stages.h"
#include "ui/art_files.h"
#include "ui/dialogs_view_base.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"
#include "views/qualifying/replay_row.h"

namespace tarvo::qualifying {
namespace {

// Both ends are included: stages 4 to 8 give 5 tabs.
constexpr int TABS = FightProxy::LAST_HIGHLIGHT_STAGE - FightProxy::FIRST_HIGHLIGHT_STAGE + 1;
constexpr Color UNSELECTED{128, 128, 128};

// Converts a report's side into the form the shared replay row helpers take. A stage below 1 is
// raised to 1, so a player reported with stage 0 is shown at stage 1.
ReplayRowSide rowSide(const ReportSide& player) {
  ReplayRowSide side{.uid = player.uid,
                     .name = player.name,
                     .server_id = player.server_id,
                     .image = player.image,
                     .icon = player.icon,
                     .rank = player.rank,
                     .stage = std::max(1, player.ui_rank_stage),
                     .lord_hero_id = player.role_id};
  for (const auto& [id, step] : player.cards) side.cards.push_back({id, step});
  return side;
}

class QualifyingReplayCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingReplayCell.csb"};

  // The attacker fills side 1 and the defender side 2, whoever is looking. The button's handler
  // copies the sequence number and the winner, because the report belongs to a list that is gone
  // once the page has been filled.
  void setData(const QualifyingReport& report) {
    showReplaySide(*this, 1, rowSide(report.attack), report.win_uid);
    showReplaySide(*this, 2, rowSide(report.defend), report.win_uid);
    showReplayDuration(*this, report.duration);
    // The list stays until the video comes, and every layer closes.
    onTap("Button_replay",
          [seq = report.seq, winner = report.win_uid] { retrieveFightProxy().getReplayData(seq, winner); });
  }
};

class QualifyingTVLayer final : public DialogView<QualifyingTVArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "rank_arena/QualifyingTVLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    for (int tab = 1; tab <= TABS; ++tab) {
      // Tab numbers start at 1 and stages at 4, so tab 1 stands for stage 4 and tab 5 for stage 8.
      // The same sum in select must stay in step with this one.
      const int stage = FightProxy::FIRST_HIGHLIGHT_STAGE + tab - 1;
      get<Text>(fmt::format("Text_tab{}", tab)).setText(stageName(stage));
      utils::setSprite(get<Image>(fmt::format("Spr_Stage{}", tab)), fmt::format("rank_battle_small_{}", stage),
                       ART_TYPE::RANK_BATTLE_SMALL_ICON);
      onTap(fmt::format("Button_select{}", tab), [this, stage] { select(stage); });
    }
    // Calls the page update directly, since select would return early for the stage already chosen
    // and the new reports would not appear.
    mediator().on(NOTI_QUALIFYING_WONDERFUL_VIDEO_CHANGE, [this] { updateCurrentPage(); });
  }

  void startView(const QualifyingTVArgs& args) override {
    // A page given by the caller wins over a stage, and the player's current stage is the last
    // resort. The clamp then guarantees a stage that has a tab: 2 opens stage 4.
    const int wanted = args.page.value_or(args.stage.value_or(retrieveFightProxy().getCurStage()));
    select(std::clamp(wanted, FightProxy::FIRST_HIGHLIGHT_STAGE, FightProxy::LAST_HIGHLIGHT_STAGE));
    showWithLayer();
  }

  void select(int stage) {
    if (selected_ == stage) return;
    // Must be set before the page is updated, which reads it to choose the reports.
    selected_ = stage;
    for (int tab = 1; tab <= TABS; ++tab) {
      const bool chosen = FightProxy::FIRST_HIGHLIGHT_STAGE + tab - 1 == stage;
      get<Button>(fmt::format("Button_select{}", tab)).setSelected(chosen);
      get(fmt::format("Spr_Stage{}", tab)).setColor(chosen ? colors::WHITE : UNSELECTED);
    }
    updateCurrentPage();
  }

  // What the cache holds, or nothing until the fetch it starts comes back.
  void updateCurrentPage() {
    auto& list = get<ListView>("ListView_reports");
    // Rows are rebuilt from scratch, as both a tab change and a notification come through here and
    // would otherwise add to the old ones.
    list.removeAllItems();
    const auto reports = retrieveFightProxy().getWonderfulVedioList(selected_, true);
    // No answer yet and an empty answer both give no rows, but only the empty answer shows the
    // text for an empty list.
    for (const QualifyingReport& report : reports.value_or(std::vector<QualifyingReport>{})) {
      auto cell = makeNode<QualifyingReplayCell>();
      cell->setData(report);
      list.addItem(cell);
    }
    get("Text_empty").setVisible(reports && reports->empty());
  }

  // Starts at 0, which is no tab's stage, so the first select is not taken for a repeat.
  int selected_ = 0;
};

}  // namespace

void registerHighlights(ViewRegistry& views) {
  views.add<QualifyingTVLayer>(QUALIFYING_TV_LAYER, [] { return QualifyingTVArgs{.stage = 4}; });
}

}  // namespace tarvo::qualifying
