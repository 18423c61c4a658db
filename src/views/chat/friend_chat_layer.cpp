/*
 * Lists friends and friend requests in one table, opens one friend's conversation inside its row,
 * and sends private lines to that friend. The page keeps its own copy of the rows and takes it
 * again from the friend proxy when a notice comes or a row opens or closes. The open conversation
 * is remembered by uid, and its row index is worked out anew at each reload. A row's arrow calls
 * enterFocuse(), which marks the row and opens the friend menu; the menu calls loseFocuse() when
 * it closes.
 */
#include "views/chat/friend_chat_layer.h"

#include "views/chat/chat_cells.h"

#include "config/client_localize.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/chat/notifications.h"
#include "ui/chat/chat_base_cell.h"
#include "ui/lists/custom_table_view.h"
#include "ui/player_heads.h"
#include "views/chat/chat_menus.h"

namespace tarvo::chat {
namespace {

// These three heights are what rowHeight() gives the table, so each must suit the layout that
// fill() puts in the row.
constexpr double FRIEND_ROW = 95;
constexpr double APPLY_ROW = 145;
constexpr double CHAT_ROW = 335;
constexpr double MENU_RIGHT_OF_ROW = 25;
constexpr double SCROLL_SECONDS = 0.2;

void showPlayer(ViewBase& row, const FriendData& data) {
  row.get<Text>("Text_name").setText(data.name);
  row.get<Text>("Text_level").setText(fmt::format("Lv{}", data.level));
  utils::setPlayerHeadSprite(row.get<Panel>("Sprite_head"), data.image, data.uid);
  utils::setHeadFrameSprite(row.get<Image>("Sprite_head_frame"), data.image);
}

// A friend's row, closed or open; the arrow opens the friend menu.
class FriendRow : public ViewBase {
 public:
  // The row keeps a reference to the page, which must outlive it; the page's own table holds the
  // rows.
  explicit FriendRow(FriendChatLayer& page) : page_(page) {}

  virtual void setData(const FriendData& data, int index) {
    index_ = index;
    showPlayer(*this, data);
    get("Text_online").setVisible(data.online);
    get("Text_notonline").setVisible(!data.online);
    updateUnreadNum(data.unread_num);
    // Each fill starts unmarked; the page's fill() puts the mark back on the row whose menu is
    // open.
    setSelect(false);
  }

  void updateUnreadNum(int unread) {
    get("Sprite_red").setVisible(unread > 0);
    get<Text>("Text_red").setText(unread);
  }

  virtual void setSelect(bool selected) {
    get("Image_select").setVisible(selected);
    // A marked row has its menu open already, so its arrow takes no touches until the mark is
    // gone.
    get<Widget>("Panel_arrow").setTouchEnabled(!selected);
  }

 protected:
  void onCreate() override {
    // The arrow's tap is its own: the row under it does not open or close.
    get<Widget>("Panel_arrow").setSwallowTouches(true);
    onTap("Panel_arrow", [this] { arrowClick(); });
  }

  void arrowClick() {
    soundManager().playEffect("button_click.mp3");
    // The index is that of the last setData(), by which the page finds the row's cell again.
    page_.enterFocuse(index_);
  }

  FriendChatLayer& page_;
  int index_ = 0;
};

class FriendCell final : public FriendRow {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/FriendCell.csb"};
  using FriendRow::FriendRow;
};

class FriendChatLayerCell final : public FriendRow {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/FriendChatLayerCell.csb"};
  using FriendRow::FriendRow;

  void setData(const FriendData& data, int index) override {
    // The base call ends in setSelect(false), which runs this class's override and so shows the
    // arrow again.
    FriendRow::setData(data, index);
    // Must be set before updateChatList(), which fetches the lines by it.
    uid_ = data.uid;
    updateChatList();
  }

  void setSelect(bool selected) override {
    FriendRow::setSelect(selected);
    get("Panel_arrow").setVisible(!selected);
  }

  void updateChatList() {
    // The lines are taken before the jump, since the list's provider reads msgs_ to make its
    // bubbles.
    msgs_ = retrieveMsgFriendProxy().listFriendMsg(uid_);
    list_->jumpToIndex(std::max(static_cast<int>(msgs_.size()) - 1, 0), true);
    // A conversation with no lines yet says where to write one, rather than leave a bare box.
    auto& empty = get<Text>("Text_no_msgs");
    empty.setText(tr("FRIEND_CHAT_EMPTY"));
    empty.setVisible(msgs_.empty());
  }

 private:
  void onCreate() override {
    FriendRow::onCreate();
    // The conversation's arrow swells under the finger, where the friend row's stays still.
    onTap("Panel_arrow", [this] { arrowClick(); }, {.pressscale = 0.2});
    list_->setProvider(*this, [this](TableViewCell& cell, int index) {
      if (index < 0 || index >= std::ssize(msgs_)) return false;
      // No host is passed, so a bubble has no window to ask for the sender's menu.
      auto bubble = ChatBaseCell::makeMsgCell(msgs_[index], nullptr, CHANNEL_TYPE::FRIEND);
      if (!bubble) return false;
      cell.setContent(bubble);
      cell.setSize(bubble->getCellSize());
      return true;
    });
  }

  std::int64_t uid_ = 0;
  std::vector<ChatDataVO> msgs_;
  Bound<CustomTableView> list_{this, "ListView_msgs"};
};

class FriendReqCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/FriendReqCell.csb"};

  void setData(const FriendData& data) {
    uid_ = data.uid;
    showPlayer(*this, data);
  }

 private:
  void onCreate() override {
    for (const auto& [button, type] :
         {std::pair("Button_agree", MsgFriendProxy::AGREE), std::pair("Button_refuse", MsgFriendProxy::REFUSE)}) {
      // The touch goes on to the row as well, where onRowTouched() ignores a row that is not a
      // friend's.
      get<Widget>(button).setSwallowTouches(false);
      onTap(button, [this, type] {
        soundManager().playEffect("button_click.mp3");
        retrieveMsgFriendProxy().reqHandleApply(type, uid_);
      });
    }
  }

  std::int64_t uid_ = 0;
};

// A private line: the player's own on the right, the friend's on the left.
class FriendChatBubble : public ChatBaseCell {
 public:
  // The two kinds of bubble differ only in layout and in these two measures.
  FriendChatBubble(double width_padding, double min_height) : width_padding_(width_padding), min_height_(min_height) {}

  void setData(const ChatDataVO& line, CHANNEL_TYPE) override {
    line_ = line;
    name_->setText(line.from_name);
    showTimeSince(*time_);
    showStage(*stage_, *name_, line.stage);
    showCustomMsg(*chat_, line.msg, DEFAULT_CHAT_TEXT_MAX_LENGHT);
    // The text is laid out first with the usual limit and measured. If it comes out wider than
    // that limit, it is laid out again with the limit for friend chat.
    if (chat_->richText()->textSize().width > DEFAULT_CHAT_TEXT_MAX_LENGHT)
      showCustomMsg(*chat_, line.msg, DEFAULT_FRIEND_CHAT_TEXT_MAX_LENGHT);
    // Measured only now, as the second layout may have changed the size.
    const Size text = chat_->richText()->textSize();
    // A text of 200 by 20 with a padding of 21 gives a bubble of 221 by 53.5. The cell then needs
    // 81.5, but a minimum of 90 makes it 90 high. Very short texts still get a bubble of 50 by 40.
    bubble_->setSize({std::max(text.width + width_padding_, 50.0), std::max(text.height + 33.5, 40.0)});
    setHeightKeepingTop(*this, std::max(bubble_->size().height + 28, min_height_));
  }

 private:
  double width_padding_;
  double min_height_;
  Bound<Text> name_{this, "Text_name"};
  Bound<Text> time_{this, "Text_time"};
  Bound<Image> stage_{this, "Sprite_stage"};
  Bound<Image> bubble_{this, "Image_textbg"};
  Bound<Text> chat_{this, "Text_chat"};
};

}  // namespace

class FriendChatCell_Mine final : public FriendChatBubble {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/FriendChatCell_mine.csb"};
  FriendChatCell_Mine() : FriendChatBubble(21, 90) {}
};

class FriendChatCell_Other final : public FriendChatBubble {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/FriendChatCell_Other.csb"};
  FriendChatCell_Other() : FriendChatBubble(30, 100) {}
};

void registerFriendCells() {
  // One maker serves all friend lines and picks the side for each line by whether the player wrote
  // it.
  ChatBaseCell::registerMsgCell(CHAT_TYPE::FRIEND, [](const ChatDataVO& line) -> std::shared_ptr<ChatBaseCell> {
    if (line.isMe()) return makeView<FriendChatCell_Mine>({.path = "app.views.chat.FriendChatCell_Mine"});
    return makeView<FriendChatCell_Other>({.path = "app.views.chat.FriendChatCell_Other"});
  });
}

// ---- The page

void FriendChatLayer::onCreate() {
  table_->setSource(*this, {.count = [this] { return static_cast<int>(data_.size()); },
                            .fill = [this](TableViewCell& cell, int index) { fill(cell, index); },
                            .extent = [this](int index) { return rowHeight(index); }});
  table_->onCellTouched(*this, [this](TableViewCell&, int index) { onRowTouched(index); });
  mediator("FriendChatMediator").on(NOTI_FRIEND_INFO_CHANGE, [this] { updateLayer(); });
  mediator("FriendChatMediator").on(NOTI_FRIEND_CHAT_CHANGE, [this](std::int64_t uid) { updateChatInfoByUID(uid); });
}

double FriendChatLayer::rowHeight(int index) const {
  // The table asks only for indices below its count, which is the size of data_. The cases here
  // must match those in fill(), or a row would get another kind's height.
  const FriendData& row = data_[index];
  if (!row.isFriend()) return APPLY_ROW;
  // While no conversation is open cur_chat_ is empty and equals no uid, so each friend's row is
  // closed.
  return cur_chat_ == row.uid ? CHAT_ROW : FRIEND_ROW;
}

void FriendChatLayer::fill(TableViewCell& cell, int index) {
  const FriendData& row = data_[index];
  // Named for the guide and the journeys.
  if (!row.isFriend()) {
    cell.hold<FriendReqCell>().setData(row);
    cell.content()->setName("FriendReqCell");
  } else if (cur_chat_ == row.uid) {
    cell.hold<FriendChatLayerCell>(*this).setData(row, index);
    cell.content()->setName("FriendChatLayerCell");
  } else {
    cell.hold<FriendCell>(*this).setData(row, index);
    cell.content()->setName("FriendCell");
  }
  // setData() has just taken the mark off, so a row refilled while its menu is open needs it
  // again. A friend request is no FriendRow and is left as it is.
  if (cur_focuse_ == index) {
    if (auto* friend_row = cell.content<FriendRow>()) friend_row->setSelect(true);
  }
}

void FriendChatLayer::show() {
  // The rows are read again on each visit, which makes up for conversation lines that
  // updateCurChat() skipped while the page was hidden.
  updateLayer();
  is_show_ = true;
  setVisible(true);
}

// cur_chat_ is kept, so the same conversation is open when the page is shown again.
void FriendChatLayer::hide() {
  setVisible(false);
  is_show_ = false;
}

void FriendChatLayer::updateLayer(bool force) {
  auto [listed, refreshing] = retrieveMsgFriendProxy().listFriendAndApply();
  // While the proxy is still refreshing, a page with rows keeps them, and an empty page shows what
  // there is. A forced call, made when a conversation opens or closes, always goes through, or the
  // tap would have no effect.
  if (refreshing && !data_.empty() && !force) return;
  data_ = std::move(listed);
  cur_chat_index_.reset();
  for (int index = 0; index < std::ssize(data_); ++index) {
    // A friend request from the same uid does not count, as such a row never holds a conversation.
    if (data_[index].isFriend() && data_[index].uid == cur_chat_) cur_chat_index_ = index;
  }
  // A friend who is gone keeps the conversation open, with no row: a line then still goes to that player.
  table_->reloadDataAndHold();
  // An empty page says how friends are made, rather than leave a bare box.
  auto& empty = get<Text>("Text_empty");
  empty.setText(tr("FRIEND_LIST_EMPTY"));
  empty.setVisible(data_.empty());
  // Runs after the reload, because it measures the new row heights.
  keepInView();
}

// The open conversation shows its bottom when it would run below the view; a list left beyond its end slides back.
void FriendChatLayer::keepInView() {
  TableView& table = *table_;
  if (cur_chat_index_ && table.cellAtIndex(*cur_chat_index_)) {
    // The content's y grows upward and the scroll counts from the top. With content 1000 high and
    // a row's lower edge at y 300, the row ends 700 below the top. A view 500 high scrolled to 100
    // shows down to 600, so it scrolls to 200.
    const double bottom = table.content().height() - table.cellBox(*cur_chat_index_).origin().y;
    if (bottom > table.scroll().y + table.height()) return table.scrollTo({0, bottom - table.height()}, SCROLL_SECONDS);
    return;
  }
  // Closing a conversation shortens the content by 335 - 95 = 240, which can leave the list
  // scrolled past its new end.
  if (table.scroll().y > table.maxScroll().y) table.scrollToEnd(SCROLL_SECONDS);
}

void FriendChatLayer::chatTo(std::int64_t uid) {
  // There is a single open conversation, so opening one closes the one before.
  cur_chat_ = uid;
  updateLayer(true);
}

void FriendChatLayer::onRowTouched(int index) {
  if (index < 0 || index >= std::ssize(data_) || !data_[index].isFriend()) return;
  // A tap on the open friend's row closes it, and a tap on another friend's row opens that one.
  if (cur_chat_ == data_[index].uid) {
    cur_chat_.reset();
    updateLayer(true);
  } else {
    chatTo(data_[index].uid);
  }
}

void FriendChatLayer::onSendMsg(const std::string& text) {
  // With no conversation open the line has no receiver, and the player is told so.
  if (!cur_chat_) return floatMsg(tr("FRIEND_SEND_TARGET_ERROR"));
  retrieveMsgFriendProxy().reqSendChatMsg(*cur_chat_, text);
}

void FriendChatLayer::updateChatInfoByUID(std::int64_t uid) {
  // Works for the open conversation alone; with none open, the empty cur_chat_ does not match.
  if (uid == cur_chat_) updateCurChat();
  const FriendData* known = retrieveMsgFriendProxy().dataFriend(uid);
  for (int index = 0; index < std::ssize(data_); ++index) {
    // A uid that the proxy does not know as a friend changes no row.
    if (data_[index].uid != uid || !known) continue;
    // Written into the page's copy as well as the visible row, so the count is still right when
    // the row is scrolled out and filled again.
    data_[index].unread_num = known->unread_num;
    if (TableViewCell* cell = table_->cellAtIndex(index)) {
      if (auto* row = cell->content<FriendRow>()) row->updateUnreadNum(known->unread_num);
    }
  }
}

void FriendChatLayer::updateCurChat() {
  // A hidden page is left alone, since show() reloads it.
  if (!is_show_ || !cur_chat_index_) return;
  if (TableViewCell* cell = table_->cellAtIndex(*cur_chat_index_)) {
    // The cell may still hold another kind of row, in which case there is no list of lines to
    // update.
    if (auto* row = cell->content<FriendChatLayerCell>()) row->updateChatList();
  }
}

void FriendChatLayer::enterFocuse(int index) {
  TableViewCell* cell = table_->cellAtIndex(index);
  if (!cell || index >= std::ssize(data_)) return;
  auto* row = cell->content<FriendRow>();
  if (!row) return;
  row->setSelect(true);
  // Kept until loseFocuse(), so that a refill of this row can mark it again.
  cur_focuse_ = index;
  // The menu's chat button is disabled for the conversation that is already open.
  const bool open = cur_chat_ == data_[index].uid;
  // A world point at the row's upper edge, 25 to the right of it: a row 400 wide gives x 425 in
  // its own space.
  const Vec2 anchor = row->toWorld({row->size().width + MENU_RIGHT_OF_ROW, row->size().height});
  FriendCellMenuNode::create(anchor, data_[index], !open, *this);
}

void FriendChatLayer::loseFocuse() {
  if (!cur_focuse_) return;
  // The index is cleared even when the row has been scrolled away and has no cell, so that it
  // comes back unmarked.
  if (TableViewCell* cell = table_->cellAtIndex(*std::exchange(cur_focuse_, std::nullopt))) {
    if (auto* row = cell->content<FriendRow>()) row->setSelect(false);
  }
}

}  // namespace tarvo::chat
