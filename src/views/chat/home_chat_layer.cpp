// The town's chat strip: the newest union and world lines, shortened to a line each, and the buttons into chat.
#include "views/chat/home_chat_layer.h"

#include <utility>

#include "base/markup.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "engine/text.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "frame/channel_config.h"
#include "models/chat/chat_markup.h"
#include "models/chat/msg_center_proxy.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/chat/notifications.h"
#include "models/chat/routes.h"
#include "models/mail/msg_system_proxy.h"
#include "models/mail/notifications.h"
#include "models/player_info/routes.h"
#include "models/task/notifications.h"
#include "models/task/task_proxy.h"

namespace tarvo::chat {
namespace {

constexpr int BADGE_MAX = 99;
constexpr int NOTICE_WIDTH = 32;

// The words of our own texts' markup, without its tags.
std::string withoutTags(std::string_view markup) {
  std::string words;
  for (std::size_t tag = markup.find('<'); tag != std::string_view::npos; tag = markup.find('<')) {
    const std::size_t end = markup.find('>', tag);
    if (end == std::string_view::npos) break;
    words += literalText(markup.substr(0, tag));
    markup.remove_prefix(end + 1);
  }
  return words + literalText(markup);
}

std::string withoutBreaks(std::string text) {
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

std::string cutMarkup(const std::string& markup, int width) {
  const utils::CutText cut = utils::utfStrSub2(markup, width);
  return cut.cut ? cut.text + "..." : cut.text;
}

// A notice's markup cut to its width, or shorter while it is wider than its line's box.
std::string noticeThatFits(const Text& line, const std::string& markup) {
  std::string shown;
  for (int width = NOTICE_WIDTH; width > 0; --width) {
    shown = cutMarkup(markup, width);
    if (measureText(withoutTags(shown), line.style()).width <= line.width()) break;
  }
  return shown;
}

// The line in its format, its text cut to the strip's cells, or to fewer while one line of it is wider than its box.
// Where the sender's name leaves no room for even the first letter of what was said, the name is cut too, down to a
// few letters, beside the first few of the text: a name with nothing after it would tell that someone spoke, not what.
std::string lineThatFits(const Text& line, const std::string& key, const std::string& name, std::string_view text) {
  constexpr int SAID_LEAST = 5;  // cells of the text beside a cut name, or all of a shorter text
  constexpr int NAME_LEAST = 3;  // cells of the name kept before its "..."
  constexpr int ELLIPSIS = 3;
  std::string shown_name = name;
  int cells = HomeChatLayer::CHAT_CELL_MAX_NUM;
  std::string markup;
  const auto format = [&] {
    markup = tr(key, literalMarkup(shown_name), literalMarkup(shortenedChatText(shown_name, text, cells)));
    return measureText(withoutTags(markup), line.style()).width <= line.width();
  };
  // Down to the first letter of the text and its "...".
  const auto cutText = [&] {
    const int least = utils::textWidth(shown_name) + ELLIPSIS + 1;
    for (;; --cells) {
      if (format()) return true;
      if (cells <= least) return false;
    }
  };
  if (cutText()) return markup;
  const int said_least = std::min(SAID_LEAST, utils::textWidth(text));
  for (int name_cells = utils::textWidth(name) - 1; name_cells >= NAME_LEAST; --name_cells) {
    shown_name = utils::utfStrSub(name, name_cells);
    while (shown_name.ends_with(' ')) shown_name.pop_back();
    shown_name += "...";
    cells = utils::textWidth(shown_name) + said_least + ELLIPSIS;
    if (format()) return markup;
  }
  cutText();
  return markup;
}

void showBadge(ViewBase& view, std::string_view badge, std::string_view count, int number) {
  view.get(badge).setVisible(number > 0);
  view.get<Text>(count).setText(std::min(number, BADGE_MAX));
}

}  // namespace

namespace {

constexpr double CLEARANCE = 8;        // between the strip and the menu
constexpr double MOST_GIVEN_UP = 150;  // the lines keep at least a short word's width

}  // namespace

void HomeChatLayer::onCreate() {
  onTap("Button_chat", [] { openView(CHAT_LAYER, {}); });
  onTap("Panel_content", [] { openView(CHAT_LAYER, {}); });
  onTap("Button_mail", [] { openView(CHAT_LAYER, {.page = 3}); });
  onTap("Button_email", [] { openView(CHAT_LAYER, {.page = 4}); });
  onTap("Button_fb", [] { retrieveTaskProxy().reqFratInfo(); });
  onTap("Button_service", [] { openView(PLAYER_COMMENT_LAYER); });
  Mediator& hears = mediator("HomeChatMediator");
  hears.on(NOTI_CHAT_MSG_CHANGE, [this] { updateLayer(); });
  hears.on(NOTI_FRIEND_INFO_CHANGE, [this] { updateFriendRemind(); });
  hears.on(NOTI_FRIEND_CHAT_CHANGE, [this](std::int64_t) { updateFriendRemind(); });
  hears.on(NOTI_SYSTEM_MSG_NEW, [this](bool) { updateSystemMsgRemind(); });
  hears.on(NOTI_FRAT_STATE_CHANGE, [this] { updateFratRemind(); });
  updateLayer();
  updateFriendRemind();
  updateSystemMsgRemind();
  updateFratRemind();
  // A narrow window brings the menu beside the strip closer; it is looked at each frame, as the window may change.
  scheduleUpdate([this](double) { keepClear(); });
}

double HomeChatLayer::overlapOnTheRight() {
  // A bare holder, without a size of its own, stands the strip on the holder's panel.
  const Node* holder = this;
  const Node* panel = parent();
  if (panel && panel->size().width <= 0 && panel->size().height <= 0) holder = std::exchange(panel, panel->parent());
  const Node& strip = get("Panel_strip");
  if (!panel || strip.width() <= 0) return 0;
  const Rect mine = strip.worldBox();
  const double scale = mine.width / strip.width();
  double nearest = mine.x + mine.width;
  for (const NodePtr& sibling : panel->children()) {
    if (sibling.get() == holder || !sibling->isVisible()) continue;
    const Rect box = sibling->worldBox();
    const bool beside = box.x > mine.x && box.y < mine.y + mine.height && box.y + box.height > mine.y;
    if (beside) nearest = std::min(nearest, box.x - CLEARANCE * scale);
  }
  return std::clamp((mine.x + mine.width - nearest) / scale, 0.0, MOST_GIVEN_UP);
}

void HomeChatLayer::keepClear() {
  const double given_up = overlapOnTheRight();
  if (std::abs(given_up - given_up_) < 1) return;
  const double change = given_up - given_up_;
  given_up_ = given_up;
  Node& content = get("Panel_content");
  content.setSize({content.width() - change, content.height()});
  for (Text* line : {&*union_, &*word_, &*empty_}) line->setSize({line->width() - change, line->height()});
  Node& buttons = *get("Button_chat").parent();
  buttons.setPositionX(buttons.position().x - change);
  // The lines are cut again to their new width.
  union_msg_.reset();
  world_msg_.reset();
  updateLayer();
}

void HomeChatLayer::updateLayer() {
  const MsgCenterProxy& chat = retrieveMsgCenterProxy();
  showUnionLine(chat.listUnionMsg());
  showWorldLine(chat.listWordMsg());
  empty_->setVisible(!get("Sprite_union").isVisible() && !get("Sprite_word").isVisible());
  const std::string channel = utils::getAccountChannel();
  const bool own_service = channel == ACCOUNT_CHANNEL::VOSKU || channel == ACCOUNT_CHANNEL::PELMORA;
  get("Button_service").setVisible(!own_service);
  get("Button_fb").setVisible(!own_service);
}

void HomeChatLayer::showUnionLine(const std::vector<ChatDataVO>& lines) {
  // A line's icon stands only beside a line.
  if (lines.empty()) {
    union_->setText("");
    union_msg_.reset();
    get("Sprite_union").setVisible(false);
    return;
  }
  const ChatDataVO& newest = lines.back();
  if (union_msg_ && sameLine(*union_msg_, newest)) return;
  switch (newest.msg_type) {
    case CHAT_TYPE::UNION_PLAYER:
    case CHAT_TYPE::UNION_NEW_MEMBER:
    case CHAT_TYPE::UNION_CONTRIBUTION:
    case CHAT_TYPE::FIGHT:
    case CHAT_TYPE::UNION_EXCHANGE:
    case CHAT_TYPE::UNION_BUILD: {
      // The line's own markup would not fit: what it says, as text.
      std::string text = newest.msg_type == CHAT_TYPE::UNION_PLAYER ? newest.msg : withoutTags(newest.msg);
      if (const auto* build = std::get_if<UnionBuildEvent>(&newest.userData)) {
        const std::string key = fmt::format("CHATMSG_UNION_DO_BUILD_TYPE_{}", build->build_type);
        text = tr("CHATMSG_UNION_DO_BUILD", hasText(key) ? tr(key) : "");
      }
      const std::string name = withoutBreaks(newest.from_name);
      union_->setMarkup(lineThatFits(*union_, "CHATMSG_UNION_PLAYER_CHAT_FORMAT", name, text));
      break;
    }
    case CHAT_TYPE::UNION_STORATE:
      union_->setMarkup(noticeThatFits(*union_, tr("CHATMSG_UNION_STORAGE_REFRESH")));
      break;
    case CHAT_TYPE::UNION_NOTICE:
      union_
          ->setMarkup(noticeThatFits(
              *union_, tr("CHATMSG_UNION_PLAYER_CHAT_FORMAT", literalMarkup(newest.from_name), newest.msg)))
          .setMultiLineMode(false);
      break;
    default:
      return;
  }
  union_msg_ = newest;
  get("Sprite_union").setVisible(true);
}

void HomeChatLayer::showWorldLine(const std::vector<ChatDataVO>& lines) {
  const auto newest = std::ranges::find(lines.rbegin(), lines.rend(), CHAT_TYPE::WORLD, &ChatDataVO::msg_type);
  if (newest == lines.rend()) {
    word_->setText("");
    world_msg_.reset();
    get("Sprite_word").setVisible(false);
    return;
  }
  if (world_msg_ && sameLine(*world_msg_, *newest)) return;
  const std::string name = withoutBreaks(newest->from_name);
  word_->setMarkup(
      isRedEnvelopeLine(newest->msg)
          ? tr("CHATMSG_WORD_PLAYER_CHAT_FORMAT", literalMarkup(name), tr("ACTIVITY_RED_EVELOPES_CHAT_SHOW_DES"))
          : lineThatFits(*word_, "CHATMSG_WORD_PLAYER_CHAT_FORMAT", name, newest->msg));
  world_msg_ = *newest;
  get("Sprite_word").setVisible(true);
}

bool HomeChatLayer::sameLine(const ChatDataVO& shown, const ChatDataVO& newest) {
  return shown.msg_type == newest.msg_type && shown.from_uid == newest.from_uid && shown.msg_time == newest.msg_time &&
         shown.userData == newest.userData && (shown.msg == newest.msg || newest.msg_type == CHAT_TYPE::FIGHT);
}

void HomeChatLayer::updateFriendRemind() {
  showBadge(*this, "Sprite_mail", "Text_mail", retrieveMsgFriendProxy().numberRemind());
}

void HomeChatLayer::updateSystemMsgRemind() {
  showBadge(*this, "Sprite_email", "Text_email", retrieveMsgSystemProxy().numberUnreadMsg());
}

void HomeChatLayer::updateFratRemind() { get("Sprite_fb").setVisible(retrieveTaskProxy().getFratRedFlag()); }

namespace {

HomeChatLayer& addChatStrip(Node& panel) {
  auto strip = makeView<HomeChatLayer>({.path = "app.views.chat.HomeChatLayer"});
  strip->setAnchor({0, 0});
  strip->setPosition({0, 0});
  panel.addChild(strip);
  return *strip;
}

}  // namespace

void addHomeChatLayer(Node& panel) { addChatStrip(panel); }

// On the realm's map the panel is the strip's own holder, in the lower left corner.
void addMapChatLayer(Node& panel) {
  HomeChatLayer& strip = addChatStrip(panel);
  strip.setPosition(Vec2{0, 0} - strip.get("Panel_strip").boundingBox().origin());
}

}  // namespace tarvo::chat
