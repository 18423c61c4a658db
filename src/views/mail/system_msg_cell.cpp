/*
 * Turns one system mail into markup, draws it as rich text in a bubble and sizes the cell around
 * the result. setData stores the attachments first, because markupOf writes a numbered tag for
 * each of them and itemNode later answers those tags with icons from the same list. Touches on the
 * icons and on the claim link both end in onLinkTouched, which shows tips, asks for the award or
 * opens the temple. doCellSize comes last, since it measures the texts the other steps have set.
 */
#include "views/mail/system_msg_cell.h"

#include <fmt/format.h>

#include <charconv>

#include "base/calendar.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "models/legendary_temple/legendary_temple_proxy.h"
#include "models/mail/msg_system_proxy.h"
#include "models/player/game_data.h"
#include "ui/art_files.h"
#include "ui/bound.h"
#include "ui/items/item_cell.h"

namespace tarvo::mail {
namespace {

constexpr double HEAD_WIDTH = 70;
constexpr double ITEM_SCALE = 0.7;
constexpr int ITEMS_A_LINE = 4;
constexpr Size BUBBLE_PADDING{43, 30};
constexpr Size BUBBLE_MIN{50, 50};
constexpr double CELL_BELOW_BUBBLE = 55;
constexpr double CELL_MIN_HEIGHT = 90;
constexpr double CLAIM_LINE_BOTTOM = 15;
constexpr std::string_view ITEM_LINK = "item";
constexpr std::string_view AWARD_LINK = "award";
constexpr std::string_view GOTO_LINK = "goto";

std::string dateOf(TimeStamp time) {
  const TimeTable date = utils::StampToTimeTable(time);
  return fmt::format("{:04}.{:02}.{:02}", date.year, date.month, date.day);
}

// "item_3" is 3; anything else is none.
std::optional<int> itemNumber(std::string_view tag) {
  const std::string prefix = fmt::format("{}_", ITEM_LINK);
  if (!tag.starts_with(prefix)) return std::nullopt;
  tag.remove_prefix(prefix.size());
  int number = 0;
  // The number must fill the rest of the tag: "item_3x" stops before the end and "item_" has no
  // digits, so both are none. Zero is refused because attachments count from 1.
  const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), number);
  if (error != std::errc() || end != tag.data() + tag.size() || number < 1) return std::nullopt;
  return number;
}

}  // namespace

void SystemMsgCell::setData(const ChatDataVO& line, CHANNEL_TYPE) { line_ = line; }

void SystemMsgCell::setData(const SystemMsgData& mail) {
  key_ = mail.msg_key;
  // Without an award the list is empty, and that alone drops both the icon row and the claim line.
  items_ = mail.isHaveAward() ? mail.award_list : ItemList{};
  item_cells_.clear();
  get<Text>("Text_name").setText(fmt::format("{}  {}", mail.sender, dateOf(mail.time)));
  auto& head = get<Image>("Sprite_head");
  utils::setSprite(head, utils::headIdToHeadRes(mail.icon) + "_icon", ART_TYPE::HERO_ICON_SMALL);
  head.setSize({HEAD_WIDTH - 6, HEAD_WIDTH - 6});

  RichText& rich = makeRichText(get<Text>("Text_chat"), markupOf(mail), DEFAULT_CHAT_TEXT_MAX_LENGHT);
  rich.onTag(*this, [this](std::string_view tag, const TextStyle&) { return itemNode(tag); });
  rich.onLinkTouch(*this, [this](const std::string& link, const Touch& touch, TouchPhase phase) {
    onLinkTouched(link, touch, phase);
  });
  // The markup was handed over before itemNode was attached. Setting the same text again lays it
  // out with the handler in place, so the item tags become icons.
  rich.setText(rich.text());
  showClaimLine(mail);
  doCellSize();
}

std::string SystemMsgCell::markupOf(const SystemMsgData& mail) const {
  std::string markup = fmt::format("<!>{}\n", mail.msg);
  if (!items_.empty()) {
    markup += " \n";
    // The touch tag makes the icon after it answer touches under the same name, so item_2 is both
    // the icon to draw and the link that is reported.
    for (std::size_t number = 1; number <= items_.size(); ++number)
      markup += fmt::format("<touch {}_{}><{}_{}>", ITEM_LINK, number, ITEM_LINK, number);
    markup += "<!>\n \n";
  }
  return checkGotoEx(markup);
}

NodePtr SystemMsgCell::itemNode(std::string_view tag) {
  const auto number = itemNumber(tag);
  if (!number || *number > std::ssize(items_)) return nullptr;
  auto box = makeNode<Node>();
  // Four boxes take the full line width less 0.4, so rounding cannot push the fourth to the next
  // line.
  box->setSize({DEFAULT_CHAT_TEXT_MAX_LENGHT / ITEMS_A_LINE - 0.1, ItemCell::SIDE * ITEM_SCALE});
  auto cell = makeNode<ItemAnimationCell>();
  cell->setData(items_[static_cast<std::size_t>(*number - 1)]);
  cell->setScale(ITEM_SCALE);
  cell->setAnchor({0.5, 0.5});
  cell->setPosition({box->size().width / 2, box->size().height / 2});
  // The link around the icon opens and closes the tips, so the cell's own handling is turned off.
  cell->setTipsEnabled(false);
  item_cells_[*number] = cell;
  box->addChild(cell);
  return box;
}

void SystemMsgCell::onLinkTouched(const std::string& link, const Touch& touch, TouchPhase phase) {
  // The kind is the part before the first underscore; a link without one, such as award, is its
  // own kind in full.
  const std::string_view kind = std::string_view(link).substr(0, link.find('_'));
  if (kind == ITEM_LINK) {
    const auto number = itemNumber(link);
    const auto found = number ? item_cells_.find(*number) : item_cells_.end();
    const auto cell = found == item_cells_.end() ? nullptr : found->second.lock();
    if (!cell) return;
    if (phase == TouchPhase::BEGAN) return cell->showTips();
    // Tips open as the touch begins and stay through small moves; a drag or the end of the touch
    // closes them.
    if (phase != TouchPhase::MOVED || isDrag(touch)) cell->closeTips();
    return;
  }
  if (phase != TouchPhase::ENDED) return;
  if (link == AWARD_LINK) return retrieveMsgSystemProxy().reqAward(key_);
  if (kind == GOTO_LINK && link == fmt::format("{}_legendary", GOTO_LINK)) {
    retrieveLegendaryTempleProxy().reqOpenLTLayer();
  }
}

void SystemMsgCell::showClaimLine(const SystemMsgData& mail) {
  auto& claim = get<Text>("Text_award");
  const bool shown = !items_.empty() && !mail.isDisplay();
  claim.setVisible(shown);
  if (!shown) return;
  const std::string markup = mail.isCanReceive() ? tr("SYSTEM_MSG_RECEIVE_AWARD_RICH_TEXT", AWARD_LINK)
                                                 : tr("SYSTEM_MSG_RECEIVE_DONE_AWARD_RICH_TEXT");
  RichText& rich = makeRichText(claim, markup, DEFAULT_CHAT_TEXT_MAX_LENGHT, false);
  rich.setAlignment(HAlign::CENTER);
  rich.onLinkTouch(*this, [this](const std::string& link, const Touch& touch, TouchPhase phase) {
    onLinkTouched(link, touch, phase);
  });
}

void SystemMsgCell::doCellSize() {
  const auto sizeOf = [](const Text& text) {
    const RichText* rich = text.richText();
    return rich ? rich->textSize() : text.textSize();
  };
  auto& claim = get<Text>("Text_award");
  const Size text = sizeOf(get<Text>("Text_chat"));
  // A hidden claim text may still hold the size of an earlier mail, so it counts as zero.
  const Size claim_size = claim.isVisible() ? sizeOf(claim) : Size{};
  const double claim_height = claim_size.height;
  // The claim line too stays inside: a mail of one item and no words is narrower than it.
  auto& bubble = get<Image>("Image_textbg");
  // A text of 200 by 40 with a claim line of 120 by 20 gives a bubble of 243 by 90: the wider
  // width plus 43, and both heights plus 30.
  bubble.setSize({std::max(std::max(text.width, claim_size.width) + BUBBLE_PADDING.width, BUBBLE_MIN.width),
                  std::max(text.height + claim_height + BUBBLE_PADDING.height, BUBBLE_MIN.height)});
  claim.setPosition({bubble.size().width / 2, CLAIM_LINE_BOTTOM + claim_height / 2});
  // The parts hang from the top edge, which moves with the height.
  const double height = std::max(bubble.size().height + CELL_BELOW_BUBBLE, CELL_MIN_HEIGHT);
  // A bubble 90 high needs a cell of 145. If the cell was 120 high, its children move up by 25; a
  // second call at the same height moves them by 0.
  const double grown = height - size().height;
  for (const NodePtr& part : std::vector(children())) part->setPosition(part->position() + Vec2{0, grown});
  setSize({size().width, height});
}

}  // namespace tarvo::mail
