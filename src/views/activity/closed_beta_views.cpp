// The notice for returning testers, from its icon in the town, and its rules.
#include "models/activity/clossed_beta_test_proxy.h"
#include "models/activity/routes.h"
#include "models/screens/layer_routes.h"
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

// The rules of an activity, shown as any rules are.
class ActivityDetailLayer final : public View<ActivityDetailArgs> {
 public:
  static constexpr ViewTraits TRAITS{};

 private:
  void startView(const ActivityDetailArgs& args) override { openView(GAME_RULE_LAYER, {.rule_path = args.rule_path}); }
};

}  // namespace

void registerClosedBetaViews(ViewRegistry& views) {
  views.add<ClossedBetaTestActivity>(CLOSSED_BETA_TEST_ACTIVITY);
  // It shows the rules in the shared rules dialog, which the gallery shows by itself.
  views.add<ActivityDetailLayer>(ACTIVITY_DETAIL_LAYER, nullptr);
}

}  // namespace tarvo::activity
