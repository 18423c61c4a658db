// The reward tier row in its three states, and with more items than it shows at once.
#include "config/client_localize.h"
#include "engine/widgets/box.h"
#include "frame/prompts.h"
#include "ui/items/tier_row.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/sample/routes.h"

namespace tarvo::sample {
namespace {

RewardTiers sampleTiers() {
  RewardTiers tiers;
  tiers.add({.id = 1, .number = 1, .target = 300, .items = {BagItemVO(2, 500), BagItemVO(1, 20)}});
  tiers.add({.id = 2, .number = 2, .target = 900, .items = {BagItemVO(2, 1500), BagItemVO(1003, 1)}});
  tiers.add({.id = 3, .number = 3, .target = 1800, .items = {BagItemVO(3, 800)}});
  tiers.add({.id = 4,
             .number = 4,
             .target = 3600,
             .items = {BagItemVO(2, 3000), BagItemVO(3, 1200), BagItemVO(1, 50), BagItemVO(1003, 2),
                       BagItemVO(4003, 12), BagItemVO(3001, 2)}});
  // Each tier has two bits, the first tier in the lowest pair: 10 is claimed, 01 claimable and 00
  // not reached. The tiers are added first, so that there is something to apply the states to.
  tiers.applyTwoBit(0b01'00'01'10);  // 1 claimed, 2 and 4 claimable, 3 not reached
  return tiers;
}

class SampleTiersLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleTiersLayer.csb", .singleton = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  void startView() override {
    // Tiers 2 and 4 can be claimed and so come before 1 and 3.
    for (const RewardTier* tier : tiers_.ordered({.claimable_first = true})) {
      auto& row = tiers_panel_->add<TierRow>();
      // Targets are divided by 60 for display. A tier not reached shows a fixed 1200, so tier 3
      // reads 20/30, while the others show their target as met, 15/15 for tier 2.
      row.setData({.tier = tier,
                   .title = tr("SAMPLE_TIER_TITLE", tier->target / 60),
                   .progress = fmt::format("{}/{}", (tier->state == TierState::NOT_REACHED ? 1200 : tier->target) / 60,
                                           tier->target / 60)});
      row.onClaim(*this, [](int id) { floatMsg(tr("SAMPLE_TIER_CLAIMED", id)); });
    }
    showWithLayer();
  }

  // A member and not a local of startView, because the rows are handed pointers to these tiers.
  RewardTiers tiers_ = sampleTiers();
  Bound<Box> tiers_panel_{this, "Panel_Tiers"};
};

}  // namespace

void registerTiersLayer(ViewRegistry& views) { views.add<SampleTiersLayer>(SAMPLE_TIERS_LAYER); }

}  // namespace tarvo::sample
