// The season so far: place, matches, wins, the best streak, the win rate and the highest stage.
#include <fmt/format.h>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/rank_battle_config.h"
#include "config/time_text.h"
#include "engine/widgets/text.h"
#include "models/bag/bag_item.h"
#include "models/qualifying/routes.h"
#include "models/qualifying/stages.h"
#include "ui/dialogs_view_base.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

// The win rate arrives in hundredths of a percent, so 5750 divided by 100 is shown as 57%.
constexpr int HUNDREDTHS = 100;

class QualifyingOverView final : public DialogView<QualifyingOverViewArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "rank_arena/QualifyingOverView.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  // Fills each field once from the arguments and only then puts the view on its layer, so it never
  // appears with the layout's placeholder texts.
  void startView(const QualifyingOverViewArgs& args) override {
    get<Text>("Text_RankInGlobal").setText(args.rank_in_global);
    get<Text>("Text_PlayTimes").setText(args.play_times);
    get<Text>("Text_WinTimes").setText(args.win_times);
    get<Text>("Text_ConsecutiveWinTimes").setText(args.consecutive_win_times);
    // Cut down, never rounded up.
    get<Text>("Text_WinRate").setText(fmt::format("{}%", args.win_rate / HUNDREDTHS));
    get<Text>("Text_HighestStage").setText(stageName(args.highest_stage));
    // What the highest stage reached gives at the season's end.
    const std::optional<RankBattleRow> stage = configReader().readOnce(RANK_BATTLE_CONFIG, args.highest_stage);
    // A stage with no row in the table gives an empty list, which hides the item nodes instead of
    // leaving the layout's samples in them.
    showItems(*this, stage ? utils::getItemListByDropID(stage->reward_drop_id) : ItemList{});
    // The count down is in seconds. secondToTimeF returns a callable, and the trailing call makes
    // the text; no timer here renews it while the view is open.
    get<Text>("Text_left_time")
        .setText(utils::secondToTimeF(static_cast<double>(args.count_down), tr("GENERAL_TIME_FORMAT"))());
    showWithLayer();
  }
};

}  // namespace

void registerOverView(ViewRegistry& views) {
  // Sample arguments for the view: a count down of 3 * 86400 + 7200 is 266400 seconds, three days
  // and two hours.
  views.add<QualifyingOverView>(QUALIFYING_OVER_VIEW, [] {
    return QualifyingOverViewArgs{.rank_in_global = 12,
                                  .play_times = 40,
                                  .win_times = 23,
                                  .consecutive_win_times = 5,
                                  .win_rate = 5750,
                                  .highest_stage = 4,
                                  .count_down = 3 * 86400 + 7200};
  });
}

}  // namespace tarvo::qualifying
