// Universal pieces turned into a card's own pieces, one or ten at a time, with the card's pieces against its next star.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/item_info_config.h"
#include "frame/prompts.h"
#include "models/bag/bag_item.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "ui/dialogs_view_base.h"
#include "ui/items/item_cell.h"
#include "ui/progress_bar.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo::card {
namespace {

// The buttons only send a request to the deck proxy. The counts and the bar change when
// NOTI_PIECE_EXCHANGE arrives and updateProgressBar reads them again.
class PieceExchangeLayer final : public View<PieceExchangeArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/PieceExchangeLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    for (const char* name : {"UI_Layer", "Button_Back"}) onTap(name, [this] { removeFromParent(); });
    onTap("Button_Exchange1", [this] { exchange(1); });
    onTap("Button_Exchange2", [this] { exchange(10); });
    mediator("PieceExchangeMediator").on(NOTI_PIECE_EXCHANGE, [this] { updateProgressBar(); });
  }

  void startView(const PieceExchangeArgs& args) override {
    // Only the first item of the list is used, and an empty list ends here, before anything is
    // filled or showWithLayer is called.
    if (args.item_vo_list.empty()) return;
    kind_ = args.piece_type;
    piece_ = args.item_vo_list.front();
    // The piece's item config names its card in value1; a piece without config gives card 0.
    card_id_ = piece_.config ? piece_.config->value1 : 0;
    // Any kind other than HERO is paid for with the universal laird piece.
    universal_ = kind_ == PieceKind::HERO ? ITEM_ID_UNIVERSAL_HERO_PIECE : ITEM_ID_UNIVERSAL_LAIRD_PIECE;
    addCell("Panel_Item1", BagItemVO(universal_, utils::getItemCountFromBag(universal_)), 1);
    addCell("Panel_Item2", piece_, 1);
    addCell("Panel_Item3", piece_, 0.6);
    const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, card_id_);
    get<Text>("Text_Mul").setText(tr("EXCHANGE_RATE", row ? row->universal_piece_num : 1));
    addBar();
    // Comes after addBar, so that the bar already stands at the true share when the layer is
    // shown.
    updateProgressBar();
    showWithLayer();
    utils::playOpenLayerAction(get("UI_Layer"));
  }

  // The card's own bar, its picture its window, with a light that runs on from its centre within the filled part.
  void addBar() {
    Node& panel = get("Panel_bar");
    bar_ = &panel.add<ProgressBar>("#s_card_pro_1.png", "#s_card_pro_1.png", "",
                                   ProgressBar::Options{.kind = ProgressBar::Stencil::WINDOW, .light_offset = {-4, 0}});
    bar_->setPosition(panel.size().center());
    bar_->setZOrder(1);  // over the plate, under the count
    bar_->setPercent(0);
    Node& fill = bar_->bar();
    TimelineNode::create(fill, fill.size().center(), "Effect/UItexiao/nengliangtiao/nengliangtiao_0.csb")
        .play("action", true);
  }

  void addCell(const char* panel_name, const BagItemVO& item, double scale) {
    Node& panel = get(panel_name);
    auto& cell = panel.add<ItemAnimationCell>();
    cell.setAnchor({0.5, 0.5});
    cell.setPosition(panel.size().center());
    cell.setScale(scale);
    cell.setData(item);
    cell.setCountVisiable(false);
  }

  // Both counts are read afresh, the universal pieces from the bag and the card's own from the
  // deck proxy. The number needed is the one in the item given at opening and does not change
  // while the layer is open.
  void updateProgressBar() {
    const int pieces = retrieveDeckProxy().cardRes(card_id_);
    const int need = piece_.need_count;
    get<Text>("Text_Name1").setText(tr("COUNT_DESC") + std::to_string(utils::getItemCountFromBag(universal_)));
    get<Text>("Text_Name2").setText(tr("COUNT_DESC") + std::to_string(pieces));
    get<Text>("Text_Progress1").setText(fmt::format("{}/{}", pieces, need));
    // With 10 needed, 3 pieces fill 30 percent and 15 are held at 100. A need of 0 shows an empty
    // bar and avoids the division. The bar is checked because the notification is subscribed to in
    // onCreate, before addBar makes it.
    if (bar_) bar_->setPercent(need > 0 ? std::min(100.0, 100.0 * pieces / need) : 0);
  }

  // Serves both buttons, with 1 or 10 as the count, and hands the proxy's answer to
  // allowedOrExplain. Nothing on the layer is altered here.
  void exchange(int count) { allowedOrExplain(retrieveDeckProxy().reqHeroPieceExchange(card_id_, count, kind_)); }

  PieceKind kind_ = PieceKind::HERO;
  BagItemVO piece_;
  int card_id_ = 0;
  int universal_ = ITEM_ID_UNIVERSAL_HERO_PIECE;
  // Owned by Panel_bar and null until addBar has run.
  ProgressBar* bar_ = nullptr;
};

}  // namespace

void registerPieceExchangeLayer(ViewRegistry& views) {
  views.add<PieceExchangeLayer>(PIECE_EXCHANGE_LAYER, [] {
    const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, 1);
    // The piece is the first one listed for card 1, or item 0 when that card has no row.
    const int piece = row ? row->piece_resource[0] : 0;
    return PieceExchangeArgs{.item_vo_list = {BagItemVO(piece, 3, 10)}};
  });
}

}  // namespace tarvo::card
