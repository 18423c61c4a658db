// The endless waves' timed activity: a ranking of the period's best waves and supply gifts for wave targets, on two
// tabs; the player's own wave, place and distance to the next place; the count-down, the rule and a hero to try.
#include <map>

#include "config/art_constants.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/param_base_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/socket_mgr.h"
#include "models/activity/activity_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/hero_trial.h"
#include "models/forever_fight/forever_fight_proxy.h"
#include "models/forever_fight/notifications.h"
#include "models/forever_fight/routes.h"
#include "models/screens/layer_routes.h"
#include "proto/fight_to_end.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/forever_fight/forever_fight_views.h"
#include "wire/servers.h"

namespace tarvo::forever_fight {
namespace {

// The numbers are part of widget names: RANK uses Button_select1 and Image_select1, GIFT uses
// Button_select2, Image_select2 and Sprite_t_red2.
enum PAGE_TYPE { RANK = 1, GIFT = 2 };
constexpr Size CELL_SIZE{864, 128};
// Extra room below the last row of the ranking; the gift list is made without it.
constexpr double LAST_CELL_OFFSET_Y = 45;
// The hero offered for a trial and the unit whose picture is shown are looked up by separate ids,
// so changing the displayed hero means changing both.
constexpr int DISPLAY_HERO_ID = 519;
constexpr int DISPLAY_UNIT_ID = 145;
// The count from which a strip scrolls: five items stand still, six can be dragged. It belongs
// with the shares of 5.05 and 5.1 used by the cells, which fit five items.
constexpr int SCROLLING_ITEMS = 6;

ForeverFightProxy& mode() { return retrieveForeverFightProxy(); }

// A row's reward: it scrolls only when it has more than fit.
ItemAnimationList& rewardStrip(Node& panel, double share) {
  auto& items = ItemAnimationList::on(panel);
  // The share is how many cells fit in the panel's width. With 5.05 a panel 505 wide gives cells
  // of 100, so five fit with a little to spare.
  items.configure({.cell_size = Size{panel.width() / share, panel.height()}});
  return items;
}

void fillStrip(ItemAnimationList& strip, Node& panel, const ItemList& items) {
  strip.reload(items);
  const bool scrolls = std::ssize(items) >= SCROLLING_ITEMS;
  strip.getTableView().setTouchEnabled(scrolls);
  // The panel's own touch follows the table's, so a strip that doesn't scroll takes no touches at
  // either level. The cast is needed because a plain node has no touch switch.
  if (auto* widget = dynamic_cast<Widget*>(&panel)) widget->setTouchEnabled(scrolls);
}

class ActivityForeverFightRankCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ForeverFight/ActivityForeverFightRankCell.csb"};

  void setData(const ForeverFightRankRow& row) {
    const RankEntry& entry = row.entry;
    // A uid of 0 marks a place nobody holds yet. The row still shows its order and rewards, with
    // the vacant text for a name; the head and frame are left alone, as their panel is hidden.
    const bool known = entry.uid != 0;
    get("Panel_unknown").setVisible(!known);
    get("Panel_known").setVisible(known);
    if (known) {
      utils::setPlayerHeadSprite(get<Image>("Sprite_head"), entry.hero_id, entry.uid);
      utils::setHeadFrameSprite(get<Image>("Sprite_headframe"), entry.hero_id);
    }
    get<Text>("Text_name").setText(known ? entry.name : tr("ACTIVITY_FOREVER_FIGHT_VACANT"));
    get<Text>("Text_wave").setText(entry.rank_value.value_or(0));
    // A missing rank is passed as 0 and goes through the same helper as the real ones.
    utils::setRankTextOrSprite(entry.rank.value_or(0), get<Text>("Text_Order"), get<Image>("Sprite_ranked"));
    fillStrip(*items_, get("Panel_items"), row.drop_items);
  }

 private:
  void onCreate() override {
    // The strip is set up once here, before setData can fill it through items_.
    items_ = &rewardStrip(get("Panel_items"), 5.05);
    utils::setNameTextOutline(get<Text>("Text_name"));
  }

  ItemAnimationList* items_ = nullptr;
};

class ActivityForeverFightGiftCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/ForeverFight/ActivityForeverFightGiftCell.csb"};

  void setData(const ActivityForverFightGiftDataVO* gift) {
    // Without a gift the cell keeps what it showed before, including the id its button would ask
    // for.
    if (!gift) return;
    id_ = gift->id;
    get<Text>("Text_wave").setText(gift->waveTarget());
    Button& take = get<Button>("Button_get");
    // The cell may be filled again after its gift was taken, so an animation left from the ready
    // state is stopped first and started again below if it still applies.
    utils::stopBtnFinishAnim(take);
    // The order decides when several states hold: overdue wins over received, and received over
    // done. A gift that is done and already taken shows as received, and one that is done but
    // overdue can't be taken.
    const char* shown = gift->isOverdue() ? "Button_outdate"
                        : gift->isGot()   ? "Image_received"
                        : gift->isDone()  ? "Button_get"
                                          : "Button_undone";
    for (const char* name : {"Button_outdate", "Image_received", "Button_get", "Button_undone"})
      get(name).setVisible(std::string_view(name) == shown);
    // Compared as text and not as pointers, since equal string literals need not share an address.
    const bool ready = std::string_view(shown) == "Button_get";
    get<Image>("Image_bg").setImage(ready ? "s_common_finish_bg.png" : "s_common_scalebg_51.png");
    if (ready) utils::playBtnFinishAnim(take);
    fillStrip(*items_, get("Panel_items"), gift->drop_items);
  }

 private:
  void onCreate() override {
    items_ = &rewardStrip(get("Panel_items"), 5.1);
    // The id is read at the moment of the tap, so the handler set up once follows whichever gift
    // the cell shows by then.
    onTap("Button_get", [this] { mode().reqGetActivitySupply(id_); });
  }

  ItemAnimationList* items_ = nullptr;
  int id_ = 0;
};

// The two lists are built when their tab is first shown and then kept. Switching tabs and the
// change notification both end in updateCurrentPage, which refills the visible list from the
// proxy.
class ActivityForeverFightLayer final : public DialogView<ActivityForeverFightArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "activity/ForeverFight/ActivityForeverFightLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Back"});
    if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, DISPLAY_UNIT_ID))
      utils::setSprite(get<Image>("Sprite_display_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    for (const int page : {RANK, GIFT}) onTap(fmt::format("Button_select{}", page), [this, page] { tabTo(page); });
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = "022.txt"}); });
    onTap("Button_play", [] { utils::tryPlayHeroGame(DISPLAY_HERO_ID); });
    // Refilling the visible page is enough, because the other one is reloaded when its tab is
    // chosen. A notification that comes before the first tabTo is ignored by updateCurrentPage.
    mediator().on(NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE, [this] {
      updateCurrentPage();
      updateTabRed();
    });
  }

  void startView(const ActivityForeverFightArgs& args) override {
    updateLayer();
    // Any page other than GIFT opens the ranking.
    tabTo(args.page == GIFT ? GIFT : RANK);
    updateTabRed();
    showWithLayer();
    ActivityProxy& activities = retrieveActivityProxy();
    // Both activities share this layer, so both reminders go, whichever tab it opens on.
    for (const int id : {ACTIVITY_ID_FOREVER_FIGHT_RANK, ACTIVITY_ID_FOREVER_FIGHT_SUPPLY})
      activities.removeActivityNewRemindeByID(id);
  }

  void onEnter() override {
    DialogsViewBase::onEnter();
    const ActivityInfoVO* rank = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_RANK);
    // The end is worked out from the server's clock plus the ranking activity's remaining time;
    // without that activity's info the remaining time is 0. The supply activity's time plays no
    // part.
    utils::setTextCountDownTo(get<Text>("Text_remian_time"), serverNow() + (rank ? rank->timeRemain() : 0),
                              {.format = tr("ACTIVITY_FOREVER_FIGHT_REMAIN_DES")});
  }

  // The player's own values are those of the opening.
  void updateLayer() {
    const int waves = mode().waveActivity();
    get<Text>("Text_mine_wave").setText(waves);
    get<Text>("Text_wave").setText(waves);
    get("Image_1").setVisible(utils::isHeroCanPlayTryGame(DISPLAY_HERO_ID));
    // The verdict says whether the mode is open to the player and, if not, carries the reason
    // shown in its place.
    const Verdict open = mode().isOpenSys();
    get("Panel_open").setVisible(static_cast<bool>(open));
    get("Panel_unopen").setVisible(!open);
    if (!open) get<Text>("Text_unopen").setText(open.text());
    if (open) {
      const int rank = mode().rankActivity();
      const int target = mode().rankActivityOffset();
      // A distance of 0 is shown as 1, since an equal number of waves still leaves one more to
      // win; a distance of 42 stays 42.
      const int gap = mode().waveActivityOffset() == 0 ? 1 : mode().waveActivityOffset();
      // Ranks 0 and 1 have no next place to show, so both offset texts are emptied; from rank 2 on
      // they are filled.
      const bool far = rank != 0 && rank != 1;
      get<Text>("Label_wave_offset").setText(far ? tr("ACTIVITY_FOREVER_FIGHT_WAVE_OFFSET_DES", target) : "");
      get<Text>("Text_wave_offset").setText(far ? std::to_string(gap) : "");
      utils::setRankTextOrSprite(rank, get<Text>("Text_ranked"), get<Image>("Sprite_ranked"));
    }
    get<RichText>("Text_des")
        .setText(tr("ACTIVITY_FOREVER_FIGHT_DES", configReader().param(Param::FOREVER_RANK_WAVE_THRESHOLD)));
  }

  void updateTabRed() {
    // Only the gift tab has a red dot, and missing info counts as nothing to collect.
    const ActivityInfoVO* supply = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_SUPPLY);
    get("Sprite_t_red2").setVisible(supply && supply->red);
  }

  void tabTo(int page) {
    // Tapping the open tab does nothing. On the first call the index is still empty, which equals
    // no page, so the call goes through.
    if (cur_tab_index_ == page) return;
    cur_tab_index_ = page;
    // The open tab shows its image in place of its button, and the other one the reverse.
    for (const int tab : {RANK, GIFT}) {
      get(fmt::format("Button_select{}", tab)).setVisible(tab != page);
      get(fmt::format("Image_select{}", tab)).setVisible(tab == page);
    }
    updateCurrentPage();
  }

  void updateCurrentPage() {
    if (!cur_tab_index_) return;
    Node& content = get("Panel_content");
    // Each list is made on the first visit to its tab, before the reload further down uses it.
    // Opening on the ranking and never switching leaves gift_list_ null.
    if (!rank_list_ && *cur_tab_index_ == RANK) {
      rank_list_ = &utils::createComScrollListView<ActivityForeverFightRankCell, ForeverFightRankRow>(
          content, ScrollDirection::VERTICAL, {.cell_size = CELL_SIZE, .padding = {.bottom = LAST_CELL_OFFSET_Y}});
    }
    if (!gift_list_ && *cur_tab_index_ == GIFT) {
      gift_list_ = &utils::createComScrollListView<ActivityForeverFightGiftCell, const ActivityForverFightGiftDataVO*>(
          content, ScrollDirection::VERTICAL, {.cell_size = CELL_SIZE});
    }
    // Both lists lie in the same panel, so the one not chosen has to be hidden.
    if (rank_list_) rank_list_->getTableView().setVisible(*cur_tab_index_ == RANK);
    if (gift_list_) gift_list_->getTableView().setVisible(*cur_tab_index_ == GIFT);
    get("Image_mine_rank").setVisible(*cur_tab_index_ == RANK);
    get("Image_mine_wave").setVisible(*cur_tab_index_ == GIFT);
    if (*cur_tab_index_ == RANK) {
      rank_list_->reload(mode().listActivityRankData());
    } else {
      gift_list_->reload(mode().listActivitySupplyData());
    }
  }

  // Empty until the first tabTo; that tells "no page yet" apart from both pages.
  std::optional<int> cur_tab_index_;
  ComScrollListView<ActivityForeverFightRankCell, ForeverFightRankRow>* rank_list_ = nullptr;
  ComScrollListView<ActivityForeverFightGiftCell, const ActivityForverFightGiftDataVO*>* gift_list_ = nullptr;
};

// For the gallery, which has no server: a ranking of two players and the supply gifts of a best wave of 40.
ActivityForeverFightArgs sampleActivity() {
  // With a connection to the game server the proxy's real data is left untouched, and the layer
  // opens with its default arguments.
  if (socketMgr().isConnectSocket(GAME_NAME)) return {};
  pb::fight_to_end::FetchRankRsp rank;
  for (const auto& [name, waves] : std::vector<std::pair<std::string, int>>{{"Brannoc", 96}, {"Sefa", 81}}) {
    auto& row = *rank.add_rankinfos();
    // The uid only has to differ from 0 and between rows: 200096 and 200081 here. With 0 the cell
    // would show a vacant place.
    row.set_uid(200000 + waves);
    row.set_name(name);
    row.set_level(40);
    row.set_imageid(2);
    row.set_rankvalue(waves);
  }
  rank.set_selfwave(40);
  // One more than the 41 waves between the player's 40 and the second row's 81.
  rank.set_apartwave(42);
  mode().onFetchActivityRank(rank, false);
  pb::fight_to_end::FetchSupplyRsp supply;
  // Against a best wave of 40 the targets 10 and 30 are reached and 60 is not, so the gallery
  // shows different button states.
  for (const auto& [id, waves] : std::vector<std::pair<int, int>>{{1, 10}, {2, 30}, {3, 60}}) {
    auto& gift = *supply.add_infos();
    gift.set_id(id);
    gift.set_waves(waves);
    gift.set_drop_id(27300 + id);
  }
  supply.set_supplykey(1U << 1);
  supply.set_waves(40);
  mode().onFetchActivitySupply(supply, false);
  return {};
}

}  // namespace

void registerActivityLayer(ViewRegistry& views) {
  views.add<ActivityForeverFightLayer>(ACTIVITY_FOREVER_FIGHT_LAYER, sampleActivity);
}

}  // namespace tarvo::forever_fight
