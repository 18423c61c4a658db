// The notice that the player's castle fell while they were away: each such report is announced once, here or by being
// read in the campaign map's report list.
#include <array>

#include "base/markup.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/widgets/text.h"
#include "models/map/big_map_proxy.h"
#include "models/map/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

// Announces lost castles with a dialog and hands the player on to the report itself. On start it
// takes the pending reports from the map proxy and stays unshown when there are none. The last
// report in that list supplies the player's name, the losses and the report that the check button
// opens, while the length of the list only picks the wording. From entering until leaving, the
// layer keeps a hook that removes it when the scene changes.
constexpr std::array LOSS_ORDER{ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_CUP, ITEM_ID_CRYSTAL, ITEM_ID_DIAMOND};
constexpr double CUT_Y_WITHOUT_LOSSES = 180;
constexpr double CUT_Y_WITH_LOSSES = 195;
constexpr double SLOT_GAP = 5;

// Sums over all entries with the id, so a list that holds the same item twice, as 100 and 50,
// gives 150; an item that is absent gives 0.
int countOf(const ItemList& items, int item_id) {
  int count = 0;
  for (const BagItemVO& item : items) {
    if (item.item_id == item_id) count += item.count;
  }
  return count;
}

class CastleFallLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/CastleFallLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_close", [this] { removeFromParent(); });
    onTap("Button_check", [this] { checkClick(); });
  }

  void startView() override {
    reports_ = retrieveBigMapProxy().getNoticeCastleReportAndRemoveIfNeed();
    if (reports_.empty()) return;
    const BigMapReportVO& named = reports_.back();
    // The name goes through literalMarkup because the message is built as rich text below, where
    // markup characters in a name could otherwise be read as formatting. A report without a player
    // gives an empty name.
    const std::string name = literalMarkup(named.player ? named.player->name : "");
    const std::string message =
        reports_.size() == 1 ? tr("CASTLE_FALL_ONCE_TIPS", name) : tr("CASTLE_FALL_MULTIPLE_TIPS", name);
    utils::makeRichText(get("Image_tips"), get<Text>("Text_tips"), message, HAlign::CENTER, false);
    updateRes(named);
    showWithLayer();
  }

  void onEnter() override {
    DialogView<>::onEnter();
    scene_hook_ = retrieveUIManagerProxy().addSceneChangeEventCallFunc(*this, [this] { removeFromParent(); });
  }

  void onExit() override {
    // The exchange empties scene_hook_ while the hook is being removed, so the same id is never
    // handed back twice.
    if (scene_hook_) retrieveUIManagerProxy().removeSceneChangeEventCallFunc(*std::exchange(scene_hook_, std::nullopt));
    DialogView<>::onExit();
  }

  // A report that lost none of the five shows no band of losses, as one without a list.
  void updateRes(const BigMapReportVO& report) {
    Node& losses = get("Panel_Res");
    NodeList used;
    for (const int item_id : LOSS_ORDER) {
      const int lost = report.award ? countOf(*report.award, item_id) : 0;
      if (lost <= 0) continue;
      // Slots count from 1 and close up over resources that were not lost: with 500 gold, no wood
      // and 20 cups lost, gold takes slot 1 and cups slot 2, and the loop below hides slots 3 to
      // 5.
      const int slot = static_cast<int>(used.size()) + 1;
      utils::setItemSprite(get<Panel>(fmt::format("Text_Resource_Icon_{}", slot)), item_id);
      get<Text>(fmt::format("Text_Resource_{}", slot)).setText(fmt::format("-{}", lost));
      used.push_back(&get(fmt::format("Text_Resource_Bg_{}", slot)));
    }
    for (std::size_t slot = used.size() + 1; slot <= LOSS_ORDER.size(); ++slot) {
      get(fmt::format("Text_Resource_Bg_{}", slot)).setVisible(false);
    }
    losses.setVisible(!used.empty());
    get("Panel_Cut").setPositionY(used.empty() ? CUT_Y_WITHOUT_LOSSES : CUT_Y_WITH_LOSSES);
    // Only the backgrounds of filled slots are passed on, so the hidden ones take no part in the
    // centring.
    if (!used.empty()) utils::doLayoutUICenterHAlignment(losses, SLOT_GAP, used);
  }

  void checkClick() {
    BigMapProxy& map = retrieveBigMapProxy();
    map.reqBigMapInfo();
    // This is the same last report that startView named, so the player lands on what the notice
    // described. The call needs a non-empty list, which startView checks before it shows the
    // layer.
    map.makeAutoOpenReportLayer(reports_.back().base_info.seq);
    removeFromParent();
  }

  std::vector<BigMapReportVO> reports_;
  std::optional<int> scene_hook_;
};

}  // namespace

void registerCastleFallLayer(ViewRegistry& views) { views.add<CastleFallLayer>(CASTLE_FALL_LAYER, nullptr); }

}  // namespace tarvo::home
