// The notice for returning testers, from its icon in the town, and its rules.
#include "models/activity/clossed_beta_test_proxy.h"
#include "models/activity/routes.h"
#include "models/screens/layer_routes.h"
#include "ui/dialogs/game_rule_layer.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::activity {
namespace {

class ClossedBetaTestActivity final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CloseedBetaTestActivity.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer"});
    onTap("Panel_click_detail", [] { retrieveClossedBetaTestProxy().openActicityDetailLayer(); });
  }
  void startView() override { showWithLayer(); }
};

// The rules of an activity, shown as any rules are, in a frame of its own.
class ActivityDetailLayer final : public GameRuleLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ActivityDetailLayer.csb", .full_screen = true};
};

}  // namespace

void registerClosedBetaViews(ViewRegistry& views) {
  views.add<ClossedBetaTestActivity>(CLOSSED_BETA_TEST_ACTIVITY);
  views.add<ActivityDetailLayer>(ACTIVITY_DETAIL_LAYER, [] { return GameRuleArgs{.rule_path = "028.txt"}; });
}

}  // namespace tarvo::activity
