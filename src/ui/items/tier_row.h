// One reward tier as a row: what it asks and how far the player is, its items, and its claim button, glowing while it
// can be claimed. The items scroll sideways only when they do not fit.
//
//   auto& row = list.add<TierRow>();
//   row.setData({.tier = tier, .title = tr("ONLINE_GIFT_TIER", tier->target / 60), .progress = "3/5"});
//   row.onClaim(*this, [this](int id) { allowedOrExplain(retrieveOnlineGiftProxy().reqGetGift(id)); });
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "models/flows/reward_tiers.h"
#include "ui/bound.h"

namespace tarvo {

class ItemAnimationList;

struct TierRowData {
  const RewardTier* tier = nullptr;
  std::string title{};
  std::string progress{};                    // "held/needed", or empty
  std::optional<std::string> claim_label{};  // the button's word while claimable; "Claim" by default
};

class TierRow final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/TierRow.csb"};

  void setData(const TierRowData& data);
  // The tier's id on a tap of its button, which shows only while the tier can be claimed.
  void onClaim(const Owner& owner, std::function<void(int)> handler) { on_claim_ = {owner, std::move(handler)}; }

  bool isGlowing() const;
  // Whether its items are more than the row shows at once.
  bool scrollsItems() const;

 private:
  void onCreate() override;
  void showState(TierState state);

  Bound<Image> glow_{this, "Image_Glow"};
  Bound<Image> bg_{this, "Image_Bg"};
  Bound<Text> title_{this, "Text_Title"};
  Bound<Text> progress_{this, "Text_Progress"};
  Bound<Button> claim_{this, "Button_Claim"};
  Bound<Text> claim_text_{this, "Text_Claim"};
  Bound<Node> claimed_{this, "Node_Claimed"};
  ItemAnimationList* items_ = nullptr;
  std::optional<int> id_;
  Callback<int> on_claim_;
};

}  // namespace tarvo
