/*
 * Holds what all chat cells share: making the right cell for a line, turning text into markup with
 * links, and drawing the stage badge and the line's age. Features register their makers in one
 * shared ChatCellMakers, and makeMsgCell() looks up the line's kind there. Text from the helpers
 * passes through makeRichText(), which sends taps on links to onRichTouch(). A red envelope's line
 * also gets a tag handler that puts a card into the text.
 */
#include "ui/chat/chat_base_cell.h"

#include <map>
#include <utility>

#include "base/markup.h"
#include "base/runtime.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/verdict.h"
#include "models/clock/msg_server_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/art_files.h"
#include "ui/chat/chat_mail_cells.h"

namespace tarvo {
namespace {

constexpr Color NAME_OUTLINE{26, 18, 8};
constexpr std::string_view STAGE_ANIM = "Effect/UItexiao/huizhang/liaotianbiao.csb";
constexpr std::string_view STAGE_ANIM_ID = "stage";
constexpr Size RED_ENVELOPE_CARD{64, 64};
constexpr double TIME_REFRESH_SECONDS = 1;

// What the features registered: cells by line kind, the mail's cell and the red envelope's card.
struct ChatCellMakers {
  std::map<CHAT_TYPE, ChatBaseCell::CellMaker> by_kind;
  MailCellMaker mail;
  std::function<NodePtr(const RedEnvelopeTag&)> red_envelope;
};

ChatCellMakers& makers() { return service<ChatCellMakers>(); }

NodePtr plainRedEnvelopeCard(const RedEnvelopeTag&) {
  return makeNode<Image>("art_res/chat/s_chat_red_envelope.png", RED_ENVELOPE_CARD);
}

// The union's screen at one of its pages.
void openUnionPage(int page) {
  // When the gate refuses, nothing is requested from the server.
  if (!allowedOrExplain(featureRegistry().gate("union"))) return;
  retrieveUnionProxy().reqFetchUnionList(true, static_cast<UnionPage>(page));
}

}  // namespace

void ChatBaseCell::onCreate() {
  // The name is optional, since not every kind of cell has one in its layout.
  if (Text* name = tryGet<Text>("Text_name")) name->setOutline(2, NAME_OUTLINE);
}

// Registering a kind again replaces its earlier maker.
void ChatBaseCell::registerMsgCell(CHAT_TYPE type, CellMaker maker) { makers().by_kind[type] = std::move(maker); }

std::shared_ptr<ChatBaseCell> ChatBaseCell::makeMsgCell(const ChatDataVO& line, ChatCellHost* layer,
                                                        CHANNEL_TYPE channel) {
  const auto maker = makers().by_kind.find(line.msg_type);
  if (maker == makers().by_kind.end()) return nullptr;
  std::shared_ptr<ChatBaseCell> cell = maker->second(line);
  // The window is set before the data, so that a cell's setData() can already use layer_.
  cell->init(layer);
  cell->setData(line, channel);
  return cell;
}

// Maps link names to screens. A name that matches none of these, such as FIGHT, does nothing here.
void ChatBaseCell::onRichTouch(const std::string& link) {
  if (link == RICH_TOUCH_PARAM_TYPE::UNION_CONTRIBUTION || link == RICH_TOUCH_PARAM_TYPE::UNION_EXCHANGE) {
    openUnionPage(2);
  } else if (link == RICH_TOUCH_PARAM_TYPE::UNION_BUILD) {
    openUnionPage(3);
  } else if (link == RICH_TOUCH_PARAM_TYPE::UNION_CHEST) {
    openUnionPage(4);
  } else if (link == RICH_TOUCH_PARAM_TYPE::UNION_ACTIVITY) {
    openUnionPage(5);
  } else if (link == "union_storage" || link == "goto_activity") {
    openUnionPage(2);  // the tips' links
  } else if (link == RED_ENVELOPE_TAG) {
    featureRegistry().openFeature("red_envelope");
  }
}

// For "Go <goto_shop>now" the opening is at 3 and the '>' at 13, so the name is the 13 - 3 - 6 = 4
// characters after the opening, "shop". The tag is replaced by the link, colour and underline
// tags, and "now" is kept.
std::string ChatBaseCell::checkGotoEx(std::string_view text) {
  static constexpr std::string_view OPENING = "<goto_";
  std::string linked;
  while (!text.empty()) {
    const std::size_t start = text.find(OPENING);
    // Without an opening, `end` is npos as well, so one test ends the loop in both cases. An
    // opening that lacks its '>' stays in the text as written.
    const std::size_t end = start == std::string_view::npos ? start : text.find('>', start);
    if (end == std::string_view::npos) break;
    linked += text.substr(0, start);
    linked += fmt::format("<touch {}><#0000FF><underLine true>", text.substr(start + OPENING.size(), end - start - 6));
    text.remove_prefix(end + 1);
  }
  return linked + std::string(text);
}

RichText& ChatBaseCell::makeRichText(Text& node, std::string markup, double width, bool multi_line) {
  node.setWidth(width);
  RichText& rich = node.setMarkup(std::move(markup));
  rich.setMultiLineMode(multi_line);
  rich.onLink(*this, [](const std::string& link) { onRichTouch(link); });
  return rich;
}

void ChatBaseCell::showUnionContributionMsg(Text& node, std::string_view name, int count) {
  // The name passes through literalMarkup() because the finished string is read as markup, where
  // tags have a meaning.
  makeRichText(
      node,
      tr("CHATMSG_UNION_CONTRIBUTION_RICH", literalMarkup(name), count, RICH_TOUCH_PARAM_TYPE::UNION_CONTRIBUTION),
      DEFAULT_CHAT_TEXT_MAX_LENGHT);
}

void ChatBaseCell::showUnionExchangeMsg(Text& node, std::string_view name, int count) {
  makeRichText(node,
               tr("CHATMSG_UNION_EXCHANGE_RICH", literalMarkup(name), count, RICH_TOUCH_PARAM_TYPE::UNION_EXCHANGE),
               DEFAULT_CHAT_TEXT_MAX_LENGHT);
}

void ChatBaseCell::showUnionBuildMsg(Text& node, std::string_view text) {
  // The stored line keeps a "%s" where the link's name goes.
  std::string markup(text);
  // Only the first "%s" is filled in; a line without one is shown unchanged.
  if (const std::size_t slot = markup.find("%s"); slot != std::string::npos)
    markup.replace(slot, 2, RICH_TOUCH_PARAM_TYPE::UNION_BUILD);
  makeRichText(node, std::move(markup), DEFAULT_CHAT_TEXT_MAX_LENGHT);
}

void ChatBaseCell::showCustomMsg(Text& node, std::string_view text, double width) {
  const std::string markup = typedLineMarkup(text);
  // Looks in the converted markup, not in the text as typed, because the tag that
  // onRichCustomFunc() understands is the one typedLineMarkup() writes.
  const bool red_envelope = markup.find(fmt::format("<{}_", RED_ENVELOPE_TAG)) != std::string::npos;
  if (!red_envelope) {
    makeRichText(node, markup, width);
    return;
  }
  // The whole line is one link to the red envelopes.
  RichText& rich = makeRichText(node, fmt::format("<touch {}>{}", RED_ENVELOPE_TAG, markup), width, false);
  // The handler can be attached only once the rich text exists, and by then the markup has been
  // read without it.
  rich.onTag(*this, [this](std::string_view tag, const TextStyle&) { return onRichCustomFunc(tag); });
  rich.setText(rich.text());  // read again, now with the element handler
}

// Null tells the rich text that this tag is not for a card. A registered maker is preferred to the
// plain picture.
NodePtr ChatBaseCell::onRichCustomFunc(std::string_view tag) const {
  if (!isRedEnvelopeTag(tag)) return nullptr;
  const RedEnvelopeTag read = readRedEnvelopeTag(tag);
  return makers().red_envelope ? makers().red_envelope(read) : plainRedEnvelopeCard(read);
}

void ChatBaseCell::playStageAnim(Node& badge) {
  // showStage() may run many times for one cell; a glow that is already there is left running
  // instead of being started anew.
  if (getElementNode(STAGE_ANIM_ID)) return;
  playElementAnim(STAGE_ANIM_ID, {.res_path = STAGE_ANIM, .parent_node = badge.name(), .offset = badge.center()}, {},
                  true);
}

void ChatBaseCell::stopStageAnim() { stopElementAnim(STAGE_ANIM_ID); }

void ChatBaseCell::showStage(Image& badge, Text& name, int stage) {
  // Keeps the name's place from the layout, taken before the first move. With the name at 120 and
  // the badge at 90, stage 3 moves the name to 90, and a later stage 5 can put it back at 120.
  if (!name_x_) name_x_ = name.position().x;
  if (stage >= CHAT_QUALIFYING_MIN_RANK && stage <= CHAT_QUALIFYING_MAX_RANK) {
    badge.setVisible(true);
    utils::setSprite(badge, fmt::format("rank_battle_small_{}", stage), ART_TYPE::RANK_BATTLE_SMALL_ICON);
    name.setPositionX(*name_x_);
    playStageAnim(badge);
  } else {
    badge.setVisible(false);
    stopStageAnim();
    name.setPositionX(badge.position().x);
  }
}

void ChatBaseCell::showTimeSince(Text& time) {
  const auto show = [this, &time] {
    // Reads line_ at each run, so line_ must be set before the first call, and a cell given
    // another line shows that line's age without a new timer.
    const std::string ago = line_.msg_time && *line_.msg_time > 0 ? utils::toNowTimeSpace(line_.msg_time) : "";
    // The text changes far less often than the timer runs, so the label is touched only when it
    // differs.
    if (time.text() != ago) time.setText(ago);
  };
  show();
  // The flag lets one timer start per cell; later calls only refresh the text.
  if (!std::exchange(times_refreshed_, true)) time.every(TIME_REFRESH_SECONDS, show);
}

void registerMailCell(MailCellMaker maker) { makers().mail = std::move(maker); }

// Points into the shared makers, so a later registration changes what the caller sees through it.
const MailCellMaker* mailCellMaker() { return makers().mail ? &makers().mail : nullptr; }

// An empty function brings back the plain card.
void setRedEnvelopeCardMaker(std::function<NodePtr(const RedEnvelopeTag& tag)> maker) {
  makers().red_envelope = std::move(maker);
}

}  // namespace tarvo
