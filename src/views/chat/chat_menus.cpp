/*
 * Shows the small views that open around the chat and turns their buttons into requests to the
 * friend, chat, duel and ranking proxies. The sender's menu is a child of the chat panel and
 * removes itself, while the friend menu is a view of its own that reports back to the friend page
 * when it closes. The duel wait cell counts down and sends one cancel request at most. The
 * invitation dialog knows nothing of duels: it calls one of the two handles it was opened with.
 */
#include "views/chat/chat_menus.h"

#include "base/markup.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/rank_battle_config.h"
#include "config/time_text.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/channel_config.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/chat/chat_report.h"
#include "models/chat/msg_center_proxy.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/chat/notifications.h"
#include "models/fight/solo_proxy.h"
#include "models/qualifying/routes.h"
#include "models/rank/notifications.h"
#include "models/rank/rank_proxy.h"
#include "ui/art_files.h"
#include "ui/player_heads.h"
#include "ui/view_registry.h"
#include "views/chat/friend_chat_layer.h"

namespace tarvo::chat {
namespace {

// The room that either menu must have beneath it to hang below its point.
constexpr double MENU_MARGIN = 10;
constexpr double FRIEND_MENU_LIFT = 86;

// A cancelled touch closes the view too, so it cannot stay open when the touch is taken elsewhere.
// Swallowing keeps the tap from the nodes underneath.
void closeOnAnyEnd(ViewBase& view, Widget& root, const std::function<void()>& close) {
  root.setTouchEnabled(true);
  root.setSwallowTouches(true);
  root.onTouch(view, [close](const TouchEvent& event) {
    if (event.phase == TouchPhase::ENDED || event.phase == TouchPhase::CANCELLED) close();
  });
}

// The cast is not checked, so the root of each layout used here must be a Widget.
Widget& rootOf(ViewBase& view) { return static_cast<Widget&>(*view.getResourceNode()); }

}  // namespace

// ---- The menu of a line's sender

ChatCellMenuNode& ChatCellMenuNode::create(Node& parent, Vec2 position, const ChatDataVO& line) {
  ChatCellMenuNode& menu = parent.add<ChatCellMenuNode>();
  menu.setName("ChatCellMenuNode");
  menu.setAnchor({0, 0});
  menu.setPosition(0, 0);
  menu.setSize(parent.size());
  // A copy, so the menu still has its line when the list below is drawn again.
  menu.line_ = line;
  // The menu lies at its parent's origin with the parent's size, so a point in the parent's space
  // can be used as it is.
  menu.place(position);
  menu.get<Button>("Button_add").setEnabled(!retrieveMsgFriendProxy().dataFriend(line.from_uid));
  return menu;
}

void ChatCellMenuNode::onCreate() {
  closeOnAnyEnd(*this, rootOf(*this), [this] { removeFromParent(); });
  onTap("Button_add", [this] { addFriend(); });
  onTap("Button_disabled", [this] { disableSpeak(); });
  onTap("Button_inform", [this] { inform(); });
}

void ChatCellMenuNode::place(Vec2 position) {
  // The menu hangs below the point, or is raised to stay inside the window.
  const double height = menu_->size().height;
  // The position is the panel's lower edge. With a height of 200, a point at 500 puts the panel
  // from 300 to 500, while a point at 150, under the limit of 210, puts it from 150 to 350.
  const double y = position.y < height + MENU_MARGIN ? position.y : position.y - height;
  menu_->setAnchor({0, 0});
  menu_->setPosition(position.x, y);
}

void ChatCellMenuNode::addFriend() {
  // A line without a sender's uid cannot lead to a request; the player is told so, and the menu
  // closes either way.
  if (line_.from_uid > 0) {
    retrieveMsgFriendProxy().reqApply(line_.from_uid);
  } else {
    floatMsg(tr("FRIEND_ERROR_UID"));
  }
  removeFromParent();
}

void ChatCellMenuNode::disableSpeak() {
  if (line_.from_uid > 0) {
    retrieveMsgCenterProxy().reqDisableSpeak(line_.from_uid);
  } else {
    floatMsg(tr("FRIEND_ERROR_UID"));
  }
  removeFromParent();
}

void ChatCellMenuNode::inform() {
  // That edition's store reports players in its own way.
  if (utils::getAccountChannel() == ACCOUNT_CHANNEL::VOSKU) return;
  // The request belongs to the window, which outlives the menu. A line without a sender goes as 0: the service
  // judges it.
  reqInformPlayer(line_, *parent());
  // Comes last, as the request above still reads the line and the parent from this menu.
  removeFromParent();
}

// ---- The friend menu

FriendCellMenuNode& FriendCellMenuNode::create(Vec2 anchor, const FriendData& data, bool chat_enabled,
                                               FriendChatLayer& page) {
  auto menu = makeView<FriendCellMenuNode>({.path = "app.views.chat.FriendCellMenuNode"});
  menu->showWithLayer();
  // The anchor is a world point, turned into the root's own space by setData().
  menu->setData(anchor, data, chat_enabled, page);
  return *menu;
}

void FriendCellMenuNode::onCreate() {
  closeOnAnyEnd(*this, rootOf(*this), [this] { closeMe(); });
  onTap("Button_chat", [this] {
    // chatTo() must come before closeMe(), which clears page_.
    if (page_) page_->chatTo(uid_);
    closeMe();
  });
  onTap("Button_del", [this] {
    // Only the player's yes deletes the friend and closes the menu; otherwise the menu stays open.
    askPlayer(tr("FRIEND_DELETE_CONFIRM"), {*this, [this] {
                                              retrieveMsgFriendProxy().reqDelFriend(uid_);
                                              closeMe();
                                            }});
  });
  onTap("Button_pk", [this] {
    retrieveSoloProxy().applyReq(SoloType::FRIEND, uid_);
    closeMe();
  });
  onTap("Button_info", [this] {
    retrieveRankProxy().reqPlayerInfo(uid_);
    closeMe();
  });
  mediator("FriendCellMenuMediator").on(NOTI_OTHER_PLAYER_INFO, [this] { showFigures(); });
}

void FriendCellMenuNode::showFigures() {
  const PlayerInfoVO& info = retrieveRankProxy().personalInfo();
  // The rankings hold one card at a time, and the notice does not say whose it is. A card of
  // another player is left alone.
  if (info.uid != uid_) return;
  get<Text>("Text_cup").setText(std::to_string(info.cup_num));
  // 0 is no place in the arena.
  get<Text>("Text_arena").setText(info.rank_num > 0 ? std::to_string(info.rank_num) : "--");
  Image& stage = get<Image>("Sprite_rankbattle");
  // A stage without a row in the table hides the badge, and no art is looked up for it.
  stage.setVisible(configReader().read(RANK_BATTLE_CONFIG, info.qualify_stage) != nullptr);
  if (stage.isVisible())
    utils::setSprite(stage, fmt::format("rank_battle_small_{}", info.qualify_stage), ART_TYPE::RANK_BATTLE_SMALL_ICON);
}

void FriendCellMenuNode::setData(Vec2 anchor, const FriendData& data, bool chat_enabled, FriendChatLayer& page) {
  // Set before the request below, because showFigures() compares the card that comes with this
  // uid.
  uid_ = data.uid;
  page_ = &page;
  get<Text>("Text_name").setText(data.name);
  get<Text>("Text_level").setText(fmt::format("Lv{}", data.level));
  utils::setPlayerHeadSprite(get<Panel>("Sprite_head"), data.image, data.uid);
  utils::setHeadFrameSprite(get<Image>("Sprite_head_frame"), data.image);
  get<Button>("Button_chat").setEnabled(chat_enabled);
  retrieveRankProxy().reqPlayerInfo(uid_, true);
  // The panel hangs below the anchor, or rises when the screen's bottom is near.
  const Vec2 at = rootOf(*this).toLocal(anchor);
  const double height = menu_->size().height;
  menu_->setAnchor({0, 1});
  // The anchor makes this the panel's upper edge. With a height of 300, an anchor at 600 keeps it
  // at 600, while one at 200, under the limit of 310, raises it to 200 + 300 - 86 = 414 and leaves
  // the lower edge at 114.
  menu_->setPosition(at.x, at.y < height + MENU_MARGIN ? at.y + height - FRIEND_MENU_LIFT : at.y);
}

// The page takes the mark off the row before the menu goes. With page_ cleared, a second call does
// not reach the page again.
void FriendCellMenuNode::closeMe() {
  if (page_) page_->loseFocuse();
  page_ = nullptr;
  close();
}

// ---- Waiting for a duel's answer

void ChatSoloWaitCell::onCreate() {
  // The first three characters, the hours and their colon, are dropped, as the wait is only
  // minutes long.
  time_->setText(utils::secondTotime(count_).substr(3));
  time_->every(1, [this] { tick(); });
  onTap("Button_cancel_solo", [this] { cancel(); });
}

void ChatSoloWaitCell::tick() {
  // The timer is not stopped at zero, so later ticks must end here or the timeout view would open
  // again.
  if (count_ <= 0) return;
  --count_;
  time_->setText(utils::secondTotime(count_).substr(3));
  // The tick that brings the count from 1 to 0 withdraws the invitation and opens the timeout
  // view. The cell does not remove itself; the chat window does that in closeSoloLayer().
  if (count_ > 0) return;
  cancel();
  openView(SOLO_WAIT_TIMEOUT_LAYER);
}

void ChatSoloWaitCell::cancel() {
  // Both the button and the countdown can come here. The exchange returns the old value, so only
  // the first call sends the request.
  if (std::exchange(cancelled_, true)) return;
  retrieveSoloProxy().cancelReq(static_cast<SoloType>(type_));
}

// ---- A friend's invitation to a duel

class ChatSoloInviteLayer final : public DialogView<ChatSoloInviteArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "solo/SoleInvateLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    onTap("Button_confirm", [this] { answer(confirm_); });
    onTap("Button_cancel", [this] { answer(cancel_); });
    // A duel called off by notice closes the dialog without calling either handle.
    mediator("ChatSoloInviteMediator").on(NOTI_SOLO_CANCEL, [this] { closeWhenOpened(); });
  }

  void startView(const ChatSoloInviteArgs& args) override {
    confirm_ = args.confirm_handle;
    cancel_ = args.cancel_handle;
    // The name is made literal, so that signs in it are not read as markup.
    get<Text>("Text_info").setMarkup(tr("SOLO_INVATE_TIP", literalMarkup(args.name)));
    showWithLayer();
    timeline().play("action");
  }

  void answer(const Callback<>& handle) {
    // When close() returns false the handle is not called, so a tap that did not close the dialog
    // gives no answer.
    if (!close()) return;
    handle();
  }

  Callback<> confirm_;
  Callback<> cancel_;
};

void registerSoloViews(ViewRegistry& views) {
  views.add<ChatSoloInviteLayer>(CHAT_SOLO_INVITE_LAYER, [] { return ChatSoloInviteArgs{.name = "Brannoc"}; });
}

}  // namespace tarvo::chat
