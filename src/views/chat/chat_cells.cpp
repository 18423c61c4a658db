// The cells of world and union chat: the player's lines, others' lines, tips and union notices.
#include "views/chat/chat_cells.h"

#include "base/log.h"
#include "base/markup.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/chat/msg_center_proxy.h"
#include "models/fight/solo_proxy.h"
#include "ui/bound.h"
#include "ui/player_heads.h"

namespace tarvo::chat {
namespace {

// Draws chat lines as list cells, each kind of message going to the cell class registered for its
// type. A player's cell shows the sender, renders the text by message type and then fits the
// bubble and the cell to that text, so the text has to be set before anything is measured. The
// player's own cell and the cell for others share this path and differ in how they treat a duel
// offer. Tips are one centred line of fixed width, and union notices may turn into a link as a
// whole.
constexpr Size BUBBLE_PADDING{43, 17};
constexpr Size BUBBLE_MIN{50, 50};
constexpr double CELL_BELOW_BUBBLE = 45;
constexpr double TIP_MARGIN = 5;

// "<goto_...>" names of a union notice that become a link over the whole text.
constexpr int UNION_BATTLE_BEGUN = 23;
constexpr int POINT_TAKEN = 25;

void showHead(Panel& head, Image* frame, const ChatDataVO& line) {
  // A sender without a picture has from_image 0 and gets picture 1. Cells with no head frame pass
  // null for the frame.
  utils::setPlayerHeadSprite(head, line.from_image != 0 ? line.from_image : 1, line.from_uid);
  if (frame) utils::setHeadFrameSprite(*frame, line.from_image);
}

// A line that a player said, or that the union's events made: the shared part of the player's and others' cells.
class ChatPlayerCell : public ChatBaseCell {
 public:
  explicit ChatPlayerCell(double min_height) : min_height_(min_height) {}

  // The order matters at the end: doCellSize() measures what showText() has just written, so
  // swapping them would size the bubble for the previous text.
  void setData(const ChatDataVO& line, CHANNEL_TYPE channel) override {
    line_ = line;
    time_->setText("");
    vip_->setVisible(false);
    name_->setText(line.from_name);
    level_->setText(line.from_lv);
    showStage(*stage_, *name_, line.stage);
    showHead(*head_, &*frame_, line);
    ticon_->setImage(channel == CHANNEL_TYPE::UNION ? "art_res/chat/s_chat_2.png" : "art_res/chat/s_chat_1.png");
    showText(line);
    doCellSize();
  }

 protected:
  virtual void onFightTouch(const std::string& link) = 0;
  // Whether a duel offered in the line can be accepted here: it shows the link to accept it.
  virtual bool takesDuels() const { return true; }

  void onCreate() override {
    ChatBaseCell::onCreate();
    // The head lets touches through, so a drag that starts on it can still reach the list that
    // holds the cell.
    head_holder_->setSwallowTouches(false);
  }

  Bound<Panel> head_holder_{this, "Panel_head"};

 private:
  void showText(const ChatDataVO& line) {
    switch (line.msg_type) {
      case CHAT_TYPE::FIGHT:
        // Only an offer still open is replaced by the fixed text in the player's own cell. Once
        // the duel is taken, the line no longer matches the offer and its own text is shown below,
        // as in other players' cells.
        if (!takesDuels() && stillOffered(line)) {
          showCustomMsg(*chat_, tr("SOLO_INVATE_OWN"));
          break;
        }
        makeRichText(*chat_, line.msg, DEFAULT_CHAT_TEXT_MAX_LENGHT).onLink(*this, [this](const std::string& link) {
          onFightTouch(link);
        });
        break;
      case CHAT_TYPE::UNION_CONTRIBUTION:
      case CHAT_TYPE::UNION_EXCHANGE: {
        // A line whose userData holds no item event yields an empty name and a count of 0 instead
        // of throwing.
        const auto* event = std::get_if<UnionItemEvent>(&line.userData);
        const std::string name = event ? event->item_name : "";
        const int count = event ? event->item_num : 0;
        line.msg_type == CHAT_TYPE::UNION_CONTRIBUTION ? showUnionContributionMsg(*chat_, name, count)
                                                       : showUnionExchangeMsg(*chat_, name, count);
        break;
      }
      case CHAT_TYPE::UNION_BUILD:
        showUnionBuildMsg(*chat_, line.msg);
        break;
      default:
        showCustomMsg(*chat_, line.msg);
        break;
    }
  }

  // A duel's line offers it until the duel is taken, when it tells who fight.
  static bool stillOffered(const ChatDataVO& line) {
    const auto* duel = std::get_if<DuelSeq>(&line.userData);
    // There is no separate flag for a taken duel: the state is read from the wording. For sequence
    // number 12 the line must equal SOLO_INVATE_LM formatted with 12, so a change to how the offer
    // is worded must be made where the line is built too.
    return duel && line.msg == tr("SOLO_INVATE_LM", duel->seq);
  }

  void doCellSize() {
    // Some messages are drawn by a rich text and others by the plain label; the rich text's size
    // is used whenever there is one.
    const RichText* rich = chat_->richText();
    const Size text = rich ? rich->textSize() : chat_->textSize();
    // Padding is added before the minimum is applied. Text 20 high gives 37, raised to 50, and a
    // cell 95 high; text 60 high gives a bubble of 77 and a cell of 122.
    bubble_->setSize({std::max(text.width + BUBBLE_PADDING.width, BUBBLE_MIN.width),
                      std::max(text.height + BUBBLE_PADDING.height, BUBBLE_MIN.height)});
    setHeightKeepingTop(*this, std::max(bubble_->size().height + CELL_BELOW_BUBBLE, min_height_));
  }

  double min_height_;
  Bound<Panel> head_{this, "Sprite_head"};
  Bound<Image> frame_{this, "Sprite_head_frame"};
  Bound<Text> level_{this, "Text_level"};
  Bound<Text> name_{this, "Text_name"};
  Bound<Image> bubble_{this, "Image_textbg"};
  Bound<Text> chat_{this, "Text_chat"};
  Bound<Image> ticon_{this, "Sprite_ticon"};
  Bound<Text> time_{this, "Text_time"};
  Bound<Image> stage_{this, "Sprite_stage"};
  Bound<Image> vip_{this, "Sprite_vip"};
};

}  // namespace

void setHeightKeepingTop(Node& cell, double height) {
  // Positions count from the bottom, so children move by the growth to stay at the same distance
  // from the top. Going from 95 to 122 lifts each by 27; a smaller height gives a negative shift,
  // and the same height moves nothing.
  const double grown = height - cell.size().height;
  // Loops over a copy of the child list, so the walk does not depend on the cell's own list
  // staying unchanged.
  for (const NodePtr& part : std::vector(cell.children())) part->setPosition(part->position() + Vec2{0, grown});
  cell.setSize({cell.size().width, height});
}

class ChatCell_Mine final : public ChatPlayerCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/ChatCell_mine.csb"};
  ChatCell_Mine() : ChatPlayerCell(90) {}

 private:
  // The player's own duel waits for another member: it offers no link to accept it.
  void onFightTouch(const std::string&) override {}
  bool takesDuels() const override { return false; }
};

class ChatCell_Other final : public ChatPlayerCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/ChatCell_other.csb"};
  ChatCell_Other() : ChatPlayerCell(85) {}

 private:
  void onCreate() override {
    // The base version must run too, since it makes the head pass its touches on.
    ChatPlayerCell::onCreate();
    onTouches("Panel_head", {.click = [this](const Touch&) { headClick(); }});
  }

  void headClick() {
    soundManager().playEffect("button_click.mp3");
    // A cell that has not been given a layer still plays the sound but opens no menu.
    if (layer_) layer_->showCellMenu(*this);
  }

  // The link's name is the duel's sequence number.
  void onFightTouch(const std::string& link) override {
    // The link arrives as text; if it is not a number, it is logged and no question is asked.
    // Otherwise the number is captured, and the duel request goes out only from the dialog's
    // confirm action.
    const std::optional<std::int64_t> seq = parseNumber<std::int64_t>(link);
    if (!seq) return logWarn("a union duel's link is no sequence number: {}", link);
    askPlayer(tr("SOLO_LM_SOLO_CONFIRM"),
              {*this, [seq] { retrieveSoloProxy().fightReq(SoloType::UNION, std::nullopt, *seq); }});
  }
};

class ChatCell_Tips final : public ChatBaseCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/ChatCell_Tips.csb"};

  void setData(const ChatDataVO& line, CHANNEL_TYPE) override {
    line_ = line;
    std::string markup;
    if (line.msg_type == CHAT_TYPE::WORLD_FEE_TIPS) {
      // The fee is asked for when the cell is filled, so the tip shows the proxy's current value
      // and not anything stored in the line.
      markup = tr("CHATMSG_WORLD_FEE_TIPS", retrieveMsgCenterProxy().worldSpeakFee());
    } else if (line.msg_type == CHAT_TYPE::UNION_STORATE) {
      markup = tr("CHATMSG_UNION_STORAGE_REFRESH_RICH", "union_storage");
    } else {
      markup = literalMarkup(line.msg);
    }
    RichText& rich = makeRichText(*tips_, std::move(markup), DEFAULT_CELL_WIDTH);
    rich.setAlignment(HAlign::CENTER);
    // The height follows the text plus a margin, so text 20 high gives a cell of 25. The width is
    // fixed, which lets the centred alignment work across the whole cell.
    setSize({DEFAULT_CELL_WIDTH, rich.textSize().height + TIP_MARGIN});
  }

 private:
  Bound<Text> tips_{this, "Text_tips"};
};

class ChatCell_UnionSys final : public ChatBaseCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "chat/ChatCell_UnionSys.csb"};

  void setData(const ChatDataVO& line, CHANNEL_TYPE) override {
    line_ = line;
    std::string text = line.msg;
    const auto* kind = std::get_if<UnionNoticeKind>(&line.userData);
    // Other kinds of notice, and lines without a kind, keep their text as it came.
    if (kind && (kind->s_type == UNION_BATTLE_BEGUN || kind->s_type == POINT_TAKEN)) text = linkedWhole(text);
    showTimeSince(*time_);
    name_->setText(line.from_name);
    showHead(*head_, nullptr, line);
    // Must come before richText() is read below, because the pointer is used there without a null
    // check.
    makeRichText(*chat_, checkGotoEx(text), DEFAULT_CHAT_TEXT_MAX_LENGHT);
    const RichText* rich = chat_->richText();
    bubble_->setSize({std::max(rich->textSize().width + BUBBLE_PADDING.width, BUBBLE_MIN.width),
                      std::max(rich->textSize().height + BUBBLE_PADDING.height, BUBBLE_MIN.height)});
    setHeightKeepingTop(*this, std::max(bubble_->size().height + CELL_BELOW_BUBBLE, 85.0));
  }

 private:
  // A "<!>" ends the styles opened before it, so the link has to be opened again after each one.
  // "a<!>b" becomes link, "a<!>", link, "b", and text without a reset just gets the link in front.
  static std::string linkedWhole(std::string_view text) {
    const std::string link = fmt::format("<touch {}><underLine true>", RICH_TOUCH_PARAM_TYPE::UNION_ACTIVITY);
    std::string linked = link;
    for (std::size_t reset = text.find("<!>"); reset != std::string_view::npos; reset = text.find("<!>")) {
      linked += std::string(text.substr(0, reset + 3)) + link;
      // Drops the part already copied, three characters of "<!>" included, so the next search
      // starts after it and the loop ends.
      text.remove_prefix(reset + 3);
    }
    return linked + std::string(text);
  }

  Bound<Panel> head_{this, "Sprite_head"};
  Bound<Text> name_{this, "Text_name"};
  Bound<Image> bubble_{this, "Image_textbg"};
  Bound<Text> chat_{this, "Text_chat"};
  Bound<Text> time_{this, "Text_time"};
};

void registerChatCells() {
  // Chooses by sender for each line, so one message type can produce either cell.
  const auto mineOrOther = [](const ChatDataVO& line) -> std::shared_ptr<ChatBaseCell> {
    if (line.isMe()) return makeView<ChatCell_Mine>({.path = "app.views.chat.ChatCell_Mine"});
    return makeView<ChatCell_Other>({.path = "app.views.chat.ChatCell_Other"});
  };
  for (const CHAT_TYPE type : {CHAT_TYPE::UNION_PLAYER, CHAT_TYPE::WORLD, CHAT_TYPE::FIGHT, CHAT_TYPE::UNION_NEW_MEMBER,
                               CHAT_TYPE::UNION_CONTRIBUTION, CHAT_TYPE::UNION_BUILD, CHAT_TYPE::UNION_EXCHANGE}) {
    ChatBaseCell::registerMsgCell(type, mineOrOther);
  }
  for (const CHAT_TYPE type : {CHAT_TYPE::UNION_STORATE, CHAT_TYPE::WORLD_FEE_TIPS}) {
    ChatBaseCell::registerMsgCell(
        type, [](const ChatDataVO&) { return makeView<ChatCell_Tips>({.path = "app.views.chat.ChatCell_Tips"}); });
  }
  ChatBaseCell::registerMsgCell(CHAT_TYPE::UNION_NOTICE, [](const ChatDataVO&) {
    return makeView<ChatCell_UnionSys>({.path = "app.views.chat.ChatCell_UnionSys"});
  });
}

}  // namespace tarvo::chat
