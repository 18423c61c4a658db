// The red envelopes: the give dialog, the list of who took shares, the card that a world line shows for a gift, and
// the feature's declaration. The screen and its pages are in their own files.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/item_info_config.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/bag/item_manager_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/chat/chat_base_cell.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"
#include "views/red_envelope/red_envelope_pages.h"

namespace tarvo::red_envelope {
namespace {

// With three kinds or fewer the give list stays still at its ends; a fourth makes it bounce.
constexpr int GIVE_LIST_BOUNCES_OVER = 3;
constexpr int PLAINEST_TYPE = 11;

// Builds the picture name from the prefix and the type, and falls back to the plainest type when
// that picture is not loaded. Type 14 with prefix "s_activity_re_tt" tries s_activity_re_tt14.png,
// then settles for s_activity_re_tt11.png. The fallback is not looked up, so a type 11 picture has
// to exist for each prefix passed in.
std::string typeFrame(std::string_view prefix, int type) {
  const std::string frame = fmt::format("{}{}.png", prefix, type);
  return pictures().has(frame) ? frame : fmt::format("{}{}.png", prefix, PLAINEST_TYPE);
}

// One kind of envelope that the player can give. The cell keeps just the kind's id and looks the
// entry up again on a tap, so it holds no pointer into the model between the two.
class GiveRedEnvelopesCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/GiveRedEnvelopesCell.csb"};

  void setData(const ActivityRedEnvelopeDataVO& entry) {
    id_ = entry.id;
    // The text takes what is left and then the limit: with a limit of 5 and timesGet() at 2, it
    // gets 3 and 5.
    const int limit = entry.timesLimitConfig();
    get<Text>("Text_remain_des")
        .setText(tr("ACTIVITY_RED_EVELOPES_GIVE_REMAIN_NUMBER_DES", limit - entry.timesGet(), limit));
    get<Image>("Sprite_type").setImage(typeFrame("s_activity_re_tt", entry.typeConfig()));
    get<Text>("Text_num_des").setText(std::to_string(entry.numberMaxConfig()));
    const ItemList& reward = entry.getDropItems();
    // Only the first item of the drop is shown, and a kind whose drop list is empty reads x0
    // instead of reading past the end.
    get<Text>("Text_award_des").setText(fmt::format("x{}", reward.empty() ? 0 : reward.front().count));
    get<Text>("Text_consum").setText(fmt::format("x{}", entry.config->item_num));
    get<Image>("Sprite_re_bg")
        .setImage(entry.typeConfig() == PLAINEST_TYPE ? "s_activity_re_19_1.png" : "s_activity_re_19.png");
  }

 private:
  void onCreate() override {
    onTap("Button_give", [this] { giveClick(); });
  }

  // The server decides on the day's limit; the client checks only the diamonds.
  void giveClick() const {
    // The kind may have left the model's list since the cell was filled; the tap then does
    // nothing.
    const ActivityRedEnvelopeDataVO* entry = findEntry();
    if (!entry) return;
    const ActivityPacketInfoRow& row = *entry->config;
    // The confirm handler runs later, when the player answers, so it captures plain copies of the
    // id and the cost and not the row, which belongs to the model.
    const int id = id_;
    const int cost = row.item_num;
    // The box reads its message as rich text, so the packet name passes through literalMarkup
    // before it goes into the sentence.
    openView(CONFIRM_BOX, {.msg = tr("ACTIVITY_RED_EVELOPES_GIVE_CONFIRM_DES", literalMarkup(row.packet_name), cost,
                                     row.product_num, entry->numberMaxConfig()),
                           .is_rich = true,
                           .confirm_handle = {*this,
                                              [id, cost] {
                                                // The diamonds are counted when the player confirms,
                                                // not when the box opens, so a balance that changed
                                                // in between is judged as it stands at that moment.
                                                if (retrieveItemManagerProxy().checkItemInfo({ITEM_ID_DIAMOND}, cost)) {
                                                  retrieveRedEnvelopesProxy().reqGiveRedEnvelopes(id);
                                                } else {
                                                  retrieveStoreProxy().handleDiamondShortage();
                                                }
                                              }},
                           .auto_close = true,
                           .panel_close = true});
  }

  // Walks the model's current list and returns null if the id is gone. The pointer belongs to the
  // model, so use it at once and don't store it.
  const ActivityRedEnvelopeDataVO* findEntry() const {
    for (const ActivityRedEnvelopeDataVO* entry : retrieveRedEnvelopesProxy().listGiveData()) {
      if (entry->id == id_) return entry;
    }
    return nullptr;
  }

  int id_ = 0;
};

class GiveRedEnvelopesLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "activity/RedEnvelopes/GiveRedEnvelopesLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    // A successful gift closes this dialog; the activity layer listens to the same notification
    // and plays the animation.
    mediator().on(NOTI_ACTIVITY_RED_ENVELOPES_GIVE_SUCCESS, [this] { closeWhenOpened(); });
  }

  void startView() override {
    updateLayer();
    showWithLayer();
  }

  void onEnter() override {
    DialogsViewBase::onEnter();
    const TimeTable now = retrieveMsgServerProxy().getServerTimeTable();
    // Counts down to midnight by the server's clock, not the device's. At 22:30:15 the day is
    // 81015 seconds old, which leaves 5385 of 86400.
    utils::setTextCountDown(get<Text>("Text_remain_time"), SECONDS_PER_DAY - (now.hour * 3600 + now.min * 60 + now.sec),
                            {.format = tr("ACTIVITY_RED_EVELOPES_GIVE_REFRESH_TIME_DES")});
  }

  void updateLayer() {
    // The list widget is built on the first call and reused afterwards; later calls only replace
    // its entries.
    if (!list_) {
      list_ = &utils::createComScrollListView<GiveRedEnvelopesCell, ActivityRedEnvelopeDataVO>(
          get("Panel_list"), ScrollDirection::HORIZONTAL, {.cell_size = {231, 400}});
      list_->setCellName("give_cell");
    }
    // The cells keep copies: a quiet fetch replaces the model's kinds before its drops are in and it tells.
    std::vector<ActivityRedEnvelopeDataVO> entries;
    for (const ActivityRedEnvelopeDataVO* entry : retrieveRedEnvelopesProxy().listGiveData()) entries.push_back(*entry);
    list_->setBounceable(std::ssize(entries) > GIVE_LIST_BOUNCES_OVER);
    get("Text_empty").setVisible(entries.empty());
    // The move has to come last, because the bounce setting and the empty text above still read
    // the vector.
    list_->reload(std::move(entries));
  }

  ComScrollListView<GiveRedEnvelopesCell, ActivityRedEnvelopeDataVO>* list_ = nullptr;
};

class RedEnvelopesInfoCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/RedEnvelopesInfoCell.csb"};

  void setData(const RedEnvelopeRoleInfo& row) {
    get<Text>("Text_name").setText(row.name);
    utils::setPlayerHeadSprite(get<Image>("Sprite_head"), row.image, row.uid);
    utils::setHeadFrameSprite(get<Image>("Sprite_headframe"), row.image);
    get<Text>("Text_award").setText(std::to_string(row.item_num));
    // The layout has one sprite for diamonds and another for the remaining items. Both are
    // switched on each fill, so a cell that is filled again cannot show the two together.
    const bool diamonds = row.item_id == ITEM_ID_DIAMOND;
    get("Sprite_diamond").setVisible(diamonds);
    get("Sprite_item_icon").setVisible(!diamonds);
    if (!diamonds) {
      // Only items other than diamonds need their picture looked up in the item table.
      if (const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, row.item_id)) {
        utils::setItemSprite(get<Image>("Sprite_item_icon"), *item);
      }
    }
  }

 private:
  void onCreate() override { utils::setNameTextOutline(get<Text>("Text_name")); }
};

class RedEnvelopesInfoLayer final : public DialogView<RedEnvelopesInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/RedEnvelopesInfoLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  void startView(const RedEnvelopesInfoArgs& args) override {
    // The layer keeps its own copy of the rows, because the arguments are only a reference for the
    // length of this call.
    infos_ = args.infos;
    updateLayer();
    showWithLayer();
  }

  void updateLayer() {
    if (!list_) {
      list_ = &utils::createComScrollListView<RedEnvelopesInfoCell, RedEnvelopeRoleInfo>(
          get("Panel_list"), ScrollDirection::VERTICAL, {.cell_size = {320, 115}});
      list_->setCellName("info_cell");
    }
    // Passed without a move, since the next line still asks whether infos_ is empty.
    list_->reload(infos_);
    get("Text_empty").setVisible(infos_.empty());
  }

  std::vector<RedEnvelopeRoleInfo> infos_;
  ComScrollListView<RedEnvelopesInfoCell, RedEnvelopeRoleInfo>* list_ = nullptr;
};

// The card in a world line that announces a gift; a tap opens the red envelopes.
class RedEnvelopesChatCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/RedEnvelopesChatCell.csb"};
  static constexpr Size CELL_SIZE{130, 172};

  void setData(const RedEnvelopeTag& tag) {
    re_type_ = tag.re_type;
    re_id_ = tag.re_id;
    get<Image>("Sprite_re_type").setImage(typeFrame("s_activity_re_tt", re_type_));
  }
  // Goes through the proxy, as the activity menu's opener does, and does not open the layer
  // directly.
  void onClick() const { retrieveRedEnvelopesProxy().reqOpenLayer(); }

 private:
  void onCreate() override {
    setSize(CELL_SIZE);
    onTap("Panel_click", [this] { onClick(); });
  }

  int re_type_ = PLAINEST_TYPE;
  int re_id_ = 0;
};

// Example rows for the shares dialog. One holds diamonds and the other an item, so together they
// run both branches of RedEnvelopesInfoCell::setData.
std::vector<RedEnvelopeRoleInfo> sampleInfos() {
  return {{.uid = 7, .name = "Brannoc", .item_id = ITEM_ID_DIAMOND, .item_num = 26, .image = 3},
          {.uid = 8, .name = "Dara", .item_id = ITEM_ID_SPRING_KEY, .item_num = 1, .image = 5}};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<RedEnvelopesActivityLayer>(RED_ENVELOPES_ACTIVITY_LAYER);
  views.add<GiveRedEnvelopesLayer>(GIVE_RED_ENVELOPES_LAYER);
  // The extra function supplies arguments made from the sample rows, because this dialog has
  // nothing to list without them.
  views.add<RedEnvelopesInfoLayer>(RED_ENVELOPES_INFO_LAYER, [] { return RedEnvelopesInfoArgs{sampleInfos()}; });
  registerAwardLayer(views);
  // Chat gets a function that builds the card and sees the result only as a node, so the card's
  // class can stay private to these views. The card is filled before it is handed over.
  setRedEnvelopeCardMaker([](const RedEnvelopeTag& tag) -> NodePtr {
    auto card = makeNode<RedEnvelopesChatCell>();
    card->setName("RedEnvelopesChatCell");
    card->setData(tag);
    return card;
  });
  declareFeature("red_envelope", {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                                               .card = ACTIVITY_ID_SPRING_RED_ENVELOPES,
                                               .open = [] { retrieveRedEnvelopesProxy().reqOpenLayer(); }}}});
}

}  // namespace tarvo::red_envelope
