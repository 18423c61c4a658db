// What a chest of the lobby holds, before it can be claimed.
#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/rank_reward_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/bag/bag_item.h"
#include "ui/dialogs_view_base.h"
#include "ui/items/item_cell.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

// The column of items stays centred on the icon, whether it shows one, two or three: hidden rows take no room.
class QualifyingChessDetail final : public DialogView<QualifyingChestArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingChessDetail.csb", .singleton = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Back", "Button_Close"}); }

  void startView(const QualifyingChestArgs& args) override {
    const bool win = args.itype == static_cast<int>(ChestKind::WIN);
    const int needed = retrieveFightProxy().lobby().reward_chest_num;
    const int key = win ? needed : DAILY_CHEST_LIMIT;
    get<Text>("Text_desc").setText(win ? tr("QUALIFYING_CHEST_TIP2", needed) : tr("QUALIFYING_CHEST_TIP3"));
    get<Image>("sprite_box_icon").setImage(win ? WIN_CHEST_ICON : RANDOM_CHEST_ICON);
    const auto row = configReader().readOnce(RANK_REWARD_CONFIG, key);
    for (int slot = 1; slot <= 3; ++slot) {
      const int item = row ? row->show_item[slot - 1] : 0;
      get(fmt::format("Node_{}", slot)).setVisible(item > 0);
      if (item <= 0) continue;
      get<ItemCell>(fmt::format("Item_{}", slot)).setData(BagItemVO(item, 0));
      get<Text>(fmt::format("Text_name{}", slot)).setText(row->item_des[slot - 1]);
    }
    // A win chest's target past the last one says that today's are all won; a chest the table lacks shows nothing.
    if (win && needed > DAILY_CHEST_LIMIT) {
      get<Text>("Text_desc").setText(tr("QUALIFYING_CHEST_LIMIT"));
    } else if (!row) {
      logWarn("the chest of {} has no contents to show", key);
    }
    showWithLayer();
  }
};

}  // namespace

void openChest(ChestKind kind) {
  FightProxy& fights = retrieveFightProxy();
  if (fights.canClaim(kind)) return fights.sendRewardReq(kind);
  openView(QUALIFYING_CHESS_DETAIL, {.itype = static_cast<int>(kind)});
}

void registerChests(ViewRegistry& views) {
  views.add<QualifyingChessDetail>(QUALIFYING_CHESS_DETAIL, [] { return QualifyingChestArgs{.itype = 1}; });
}

}  // namespace tarvo::qualifying
