// The chat window: world and union chat from the chat model, the friend page, and the mail; the input writes to the
// tab shown. Requests on the chat connection show the window's own busy layer, over the window alone.
#include "views/chat/chat_layer.h"

#include "base/markup.h"
#include "config/client_localize.h"
#include "engine/widgets/placement.h"
#include "engine/widgets/text_field.h"
#include "frame/prompts.h"
#include "frame/server_config.h"
#include "models/chat/msg_center_proxy.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/chat/notifications.h"
#include "models/mail/msg_system_proxy.h"
#include "models/mail/notifications.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/notifications.h"
#include "ui/chat/chat_mail_cells.h"
#include "views/chat/chat_menus.h"
#include "views/chat/friend_chat_layer.h"

namespace tarvo::chat {
namespace {

// A larger count is drawn as 99, so the text keeps to two digits.
constexpr int BADGE_MAX = 99;
// A point in the sender's head panel, where showCellMenu() opens the menu.
constexpr Vec2 MENU_AT_HEAD{70, 35};
constexpr double UNDER_SOLO_CELL = 6;

// Moves the node's upper edge down to `top` where it stands higher, keeping its lower edge.
void lowerTopTo(Node& node, double top) {
  // A node 400 high with anchor y 0.5 at y 300 has its edges at 100 and 500. For a top of 440 it
  // becomes 340 high and moves to y 270, so the lower edge stays at 100.
  const double bottom = node.position().y - node.anchor().y * node.size().height;
  if (bottom + node.size().height <= top) return;
  // A top below the node's lower edge gives height 0, not a negative one.
  const double height = std::max(0.0, top - bottom);
  node.setSize({node.size().width, height});
  node.setPosition(node.position().x, bottom + node.anchor().y * height);
}

void showBadge(Image& badge, Text& count, int number) {
  badge.setVisible(number > 0);
  count.setText(std::min(number, BADGE_MAX));
}

}  // namespace

void LoadingCell::startView(Node& parent) { showOver(parent); }

void ChatLayer::onCreate() {
  onTap("UI_Layer", [this] { closeWindow(); });
  onTap("Button_exit", [this] { closeWindow(); });
  // The numbers in the button names are the PAGE values, so a new page needs both its value and
  // nodes with that suffix.
  for (int page = 1; page <= PAGES; ++page) {
    onTap(fmt::format("Button_unselect{}", page), [this, page] {
      // Before a first tab is set, cur_tab_ is empty and differs from each page, so the tap goes
      // through.
      if (page != cur_tab_) updateTabToIndex(static_cast<PAGE>(page));
    });
  }
  onTap("Panel_cc", [this] { editClick(); });
  onTap("Button_send", [this] { sendMsg(); });
  // The field takes no touches of its own. Taps on Panel_cc go to editClick(), which asks whether
  // the player may speak before editing begins.
  edit_->setTouchEnabled(false);
  ctv_->setProvider(*this, [this](TableViewCell& cell, int index) { return cellAtIndex(cell, index); });
  ctv_->onCellScroll(*this, [this] { onScroll(); });
  bindMediator();
}

void ChatLayer::bindMediator() {
  Mediator& hears = mediator("ChatLayerMediator");
  hears.on(NOTI_CHAT_MSG_CHANGE, [this] { updateCurrentPage(); });
  hears.on(NOTI_FRIEND_INFO_CHANGE, [this] { updateFriendRemind(); });
  hears.on(NOTI_FRIEND_CHAT_CHANGE, [this](std::int64_t) { updateFriendRemind(); });
  hears.on(NOTI_SYSTEM_MSG_CHANGE, [this] { updateSystemMsg(std::nullopt); });
  hears.on(NOTI_SYSTEM_MSG_ONE_CHANGE, [this](std::int64_t key) { updateSystemMsg(key); });
  hears.on(NOTI_SYSTEM_MSG_NEW, [this](bool after_claim) { updateSystemRemind(after_claim); });
  hears.on(NOTI_SYSTEM_MSG_CHANGE_MORE, [this](int count) { updateMoreSystemMsg(count); });
  hears.on(NOTI_CHAT_MSG_SEND_SUCCEED, [this] { onSendMsgSucceed(); });
  // Only busy notices whose reason is the chat connection are taken here, and the hide notice
  // below is filtered in the same way.
  hears.on(NOTI_NET_LOADING_SHOW, [this](const BusyReason& busy) {
    if (busy.reason == CHATSVR_NAME) onLoadingShow(busy.reason);
  });
  hears.on(NOTI_NET_LOADING_HIDE, [this](const BusyReason& busy) {
    if (busy.reason == CHATSVR_NAME) onLoadingHide(busy.reason);
  });
  hears.on(NOTI_CHAT_MSG_SOLO_START_INVATE, [this](int type) { showSoloLayer(type); });
  hears.on(NOTI_CHAT_MSG_SOLO_STOP_INVATE, [this] { closeSoloLayer(); });
  // A made match answers the duel waited for.
  hears.on(NOTI_QUALIFYING_MATCH_OK, [this] { closeSoloLayer(); });
}

void ChatLayer::startView(const ChatLayerArgs& args) {
  showWithLayer();
  // closeWindow() does nothing until the enter animation has ended and set this to true.
  finish_ = false;
  timeline().play("enter", *this, [this] { finish_ = true; });
  // Without a page in the arguments the window opens on world chat.
  updateTabToIndex(static_cast<PAGE>(args.page.value_or(static_cast<int>(PAGE::WORLD))));
  updateFriendRemind();
  updateSystemRemind(false);
}

void ChatLayer::onExit() {
  // The busy layer is a view of its own, held by this window, so it is hidden before the window
  // goes.
  if (loading_layer_) loading_layer_->hide();
  View::onExit();
}

// Clearing finish_ makes a second tap during the exit animation do nothing. The window itself
// closes when that animation ends.
void ChatLayer::closeWindow() {
  if (!finish_) return;
  finish_ = false;
  timeline().play("exit", *this, [this] { close(); });
}

void ChatLayer::updateTabToIndex(PAGE page) {
  // A player without a union is turned away before anything changes, so the tab shown until then
  // stays.
  if (page == PAGE::UNION && retrievePlayerProxy().playerUnionID() <= 0) {
    floatMsg(tr("CHATMSG_NOT_HAVE_UNION"));
    return;
  }
  const bool system = page == PAGE::SYSTEM;
  if (system) retrieveMsgSystemProxy().reqFetchMsgIfNeed();
  get("Panel_edit").setVisible(!system);
  get("Panel_sys_title").setVisible(system);
  for (int tab = 1; tab <= PAGES; ++tab) {
    get(fmt::format("Sprite_select{}", tab)).setVisible(tab == static_cast<int>(page));
    get<Button>(fmt::format("Button_unselect{}", tab)).setSelected(tab == static_cast<int>(page));
  }
  // Set before the page is drawn: updateCurrentPage() and cellAtIndex() both choose their data by
  // it.
  cur_tab_ = static_cast<int>(page);
  updateCurrentPage();
}

// Both tab changes and chat notices come here. A notice that arrives before a tab is set has
// nothing to draw.
void ChatLayer::updateCurrentPage() {
  if (!cur_tab_) return;
  const auto page = static_cast<PAGE>(*cur_tab_);
  if (page == PAGE::FRIEND) {
    // The friend page is made on the first visit and kept. placeLists() must run for it then, or
    // it would miss the room already taken by a duel wait cell.
    if (!friend_layer_) {
      friend_layer_ = &content_->add<FriendChatLayer>();
      friend_layer_->setAnchor({0, 0});
      placeLists();
    }
    ctv_->setVisible(false);
    get("Text_empty").setVisible(false);
    friend_layer_->show();
    return;
  }
  if (friend_layer_) friend_layer_->hide();
  ctv_->setVisible(true);
  // data_ is the window's own copy, so the cells read the same lines until the next call here.
  // Mails are not copied but read from their proxy each time.
  if (page == PAGE::UNION) data_ = retrieveMsgCenterProxy().listUnionMsg();
  if (page == PAGE::WORLD) data_ = retrieveMsgCenterProxy().listWordMsg();
  const int count = page == PAGE::SYSTEM ? static_cast<int>(retrieveMsgSystemProxy().listSysMsg().size())
                                         : static_cast<int>(data_.size());
  // The list goes to its last entry: 30 lines give index 29, and an empty page gives 0 rather than
  // -1.
  ctv_->jumpToIndex(std::max(count - 1, 0), true);
  // An empty page says so, rather than leave a bare box.
  auto& empty = get<Text>("Text_empty");
  empty.setVisible(count == 0);
  empty.setText(tr(page == PAGE::SYSTEM  ? "CHATMSG_EMPTY_MAIL"
                   : page == PAGE::UNION ? "CHATMSG_EMPTY_UNION"
                                         : "CHATMSG_EMPTY_WORLD"));
}

// Makes the cell for one index of the list, and returns false where there is no tab, no such entry
// or no maker for it.
bool ChatLayer::cellAtIndex(TableViewCell& cell, int index) {
  if (!cur_tab_ || index < 0) return false;
  std::shared_ptr<ChatBaseCell> view;
  if (*cur_tab_ == static_cast<int>(PAGE::SYSTEM)) {
    const auto& mails = retrieveMsgSystemProxy().listSysMsg();
    // The mail list is read afresh at each call, so the index is checked against its present size.
    if (index >= std::ssize(mails)) return false;
    const MailCellMaker* maker = mailCellMaker();
    if (!maker) return false;
    view = (*maker)(mails[index].msg_key);
  } else {
    if (index >= std::ssize(data_)) return false;
    // The window goes along as the host whose showCellMenu() a cell can call. The tab number is
    // cast straight to CHANNEL_TYPE, so the world and union values of both enums must stay equal.
    view = ChatBaseCell::makeMsgCell(data_[index], this, static_cast<CHANNEL_TYPE>(*cur_tab_));
  }
  if (!view) return false;
  view->setName(std::string(CHAT_CELL_NAME));
  cell.setContent(view);
  // Cells differ in height, so the list gets the size from the view just made.
  cell.setSize(view->getCellSize());
  return true;
}

void ChatLayer::onScroll() {
  const bool touched = ctv_->isTouched();
  // More mails are asked for once per pull: only on the call where the touch has just ended and
  // the list is springing back at its top. Later calls of the same bounce find last_scroll_touch_
  // false.
  if (!touched && last_scroll_touch_ && cur_tab_ == static_cast<int>(PAGE::SYSTEM) && ctv_->isAutoBounceTop())
    retrieveMsgSystemProxy().reqFetchMoreMsgIfNeed();
  last_scroll_touch_ = touched;
}

void ChatLayer::updateMoreSystemMsg(int count) {
  if (cur_tab_ != static_cast<int>(PAGE::SYSTEM)) return;
  // The indices move on by the number of mails added, and the list stays near where the player was
  // reading. updateCurrentPage() would jump to the last mail instead.
  ctv_->cellIndexMoveOffset(count);
  ctv_->moveDiff(-5, false);
}

void ChatLayer::updateSystemMsg(std::optional<std::int64_t> key) {
  if (cur_tab_ != static_cast<int>(PAGE::SYSTEM)) return;
  // Without a key the whole mail list may have changed, so the page is drawn again.
  if (!key) return updateCurrentPage();
  // One mail changed, such as a claimed one: its cell is made again where it stands, and the list stays put.
  const auto& mails = retrieveMsgSystemProxy().listSysMsg();
  for (int index = 0; index < std::ssize(mails); ++index) {
    // A mail whose cell the list does not hold at the moment is skipped; it is read afresh when
    // its cell is next made.
    TableViewCell* cell = mails[index].msg_key == *key ? ctv_->getCellByIndex(index) : nullptr;
    if (!cell) continue;
    // Read first, because cellAtIndex() gives the cell its new size.
    const double height = cell->height();
    cellAtIndex(*cell, index);
    // The cells below would have to move: the page is drawn again.
    if (cell->height() != height) return updateCurrentPage();
  }
}

void ChatLayer::updateFriendRemind() {
  showBadge(get<Image>("Sprite_red_3"), get<Text>("Text_red_3"), retrieveMsgFriendProxy().numberRemind());
}

void ChatLayer::updateSystemRemind(bool after_claim) {
  const int unread = retrieveMsgSystemProxy().numberUnreadMsg();
  showBadge(get<Image>("Sprite_red_4"), get<Text>("Text_red_4"), unread);
  // New mail is fetched at once only while the mail page is shown and the notice does not follow a
  // claim. Otherwise just the badge changes, and opening the tab asks for the mails.
  if (unread > 0 && cur_tab_ == static_cast<int>(PAGE::SYSTEM) && !after_claim)
    retrieveMsgSystemProxy().reqFetchMsgIfNeed();
}

void ChatLayer::editClick() {
  // Only world chat has a condition for starting to write.
  if (cur_tab_ == static_cast<int>(PAGE::WORLD)) {
    if (!allowedOrExplain(retrieveMsgCenterProxy().checkWorldSpeakEnabled())) return;
  }
  edit_->beginEditing();
}

// The checks run from the right to speak, through empty text, to length, and the first that fails
// tells the player why and ends the call. Nothing is sent until all have passed.
void ChatLayer::sendMsg() {
  if (!cur_tab_) return;
  MsgCenterProxy& chat = retrieveMsgCenterProxy();
  const auto page = static_cast<PAGE>(*cur_tab_);
  if (page == PAGE::WORLD) {
    if (!allowedOrExplain(chat.checkWorldSpeakEnabled())) return;
  }
  // The text stays in the field while the request runs. onSendMsgSucceed() clears it, so a refused
  // line need not be typed again.
  const std::string text = edit_->text();
  if (text.empty()) return floatMsg(tr("CHATMSG_MSG_NOT_NULL"));
  if (!allowedOrExplain(chat.checkMsgLenghtLimit(text))) return;
  if (page == PAGE::UNION) {
    chat.reqSendUnionMsg(text);
  } else if (page == PAGE::WORLD) {
    // World chat has one more check, made last, when the text itself is known to be acceptable.
    if (!allowedOrExplain(chat.checkWorldSpeak(true))) return;
    chat.reqSendWorldMsg(text);
  } else if (page == PAGE::FRIEND && friend_layer_) {
    // The friend page picks the receiver, since it knows which conversation is open.
    friend_layer_->onSendMsg(text);
  }
}

void ChatLayer::onSendMsgSucceed() { edit_->setText(""); }

void ChatLayer::onLoadingShow(const std::string& reason) {
  // Made at the first request and used again for later ones; each request adds its reason and
  // onLoadingHide() takes it away.
  if (!loading_layer_) loading_layer_ = makeView<LoadingCell>({.path = "app.views.chat.LoadingCell"});
  loading_layer_->addReason(reason);
  loading_layer_->startView(get("Panel"));
}

void ChatLayer::onLoadingHide(const std::string& reason) {
  if (loading_layer_) loading_layer_->removeReason(reason);
}

void ChatLayer::showCellMenu(ChatBaseCell& cell) {
  Node& panel = get("Panel");
  // The head is inside a scrolled list and the menu is a child of the panel, so the point goes
  // through world coordinates from one to the other.
  const Vec2 at = panel.toLocal(cell.get("Panel_head").toWorld(MENU_AT_HEAD));
  ChatCellMenuNode::create(panel, at, cell.line());
}

void ChatLayer::showSoloLayer(int type) {
  // Takes away an earlier wait cell first, so at most one is shown.
  closeSoloLayer();
  solo_chat_cell_ = &get("Node_solo_info").add<ChatSoloWaitCell>(type);
  solo_chat_cell_->setAnchor({0.5, 0.5});  // centred on its place at the top of the list
  placeLists();
}

void ChatLayer::closeSoloLayer() {
  get("Node_solo_info").removeAllChildren();
  // The cell has just been removed with the node's children. The pointer must be cleared before
  // placeLists(), which reads it.
  solo_chat_cell_ = nullptr;
  placeLists();
}

// The lists fill the content, but for the room that the duel wait cell takes at its top while it shows.
void ChatLayer::placeLists() {
  // The full size is restored first, because lowerTopTo() only ever shrinks. Repeated calls
  // therefore do not add up, and the room comes back once the wait cell is gone.
  if (const auto* placement = ctv_->component<Placement>()) placement->apply(*ctv_, content_->size());
  if (friend_layer_) {
    friend_layer_->setPosition(0, 0);
    friend_layer_->setSize(content_->size());
  }
  if (!solo_chat_cell_) return;
  // The wait cell's lower edge in the content's coordinates, less the gap: an edge at 700 leaves
  // the lists a top of 694.
  const double top = content_->toLocal(solo_chat_cell_->toWorld({0, 0})).y - UNDER_SOLO_CELL;
  lowerTopTo(*ctv_, top);
  if (friend_layer_) lowerTopTo(*friend_layer_, top);
}

}  // namespace tarvo::chat
