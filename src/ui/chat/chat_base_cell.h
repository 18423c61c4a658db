// The cells of chat lists: a line of world or union chat, a tip, a union notice, a private line, a mail. Every kind
// derives from ChatBaseCell, and makeMsgCell() makes the right one for a line. Features whose lines show in chat (the
// friends' bubbles, the mail) register their cells with registerMsgCell().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "models/chat/chat_data_vo.h"
#include "models/chat/chat_markup.h"
#include "ui/view_base.h"

namespace tarvo {

class RichText;
class Text;

// The tabs of the chat window, and the channel that a cell is drawn for.
enum class CHANNEL_TYPE { NODE = 0, WORLD = 1, UNION = 2, FRIEND = 3, SYSTEM = 4 };

class ChatBaseCell;

// What a cell asks of the window that lists it.
class ChatCellHost {
 public:
  virtual void showCellMenu(ChatBaseCell& cell) = 0;

 protected:
  ~ChatCellHost() = default;
};

class ChatBaseCell : public ViewBase {
 public:
  static constexpr double DEFAULT_CHAT_TEXT_MAX_LENGHT = 265;
  static constexpr double DEFAULT_FRIEND_CHAT_TEXT_MAX_LENGHT = 346;
  static constexpr double DEFAULT_CELL_WIDTH = 405;
  static constexpr int CHAT_QUALIFYING_MIN_RANK = 4;
  static constexpr int CHAT_QUALIFYING_MAX_RANK = 8;

  // Link names in the lines' rich text.
  struct RICH_TOUCH_PARAM_TYPE {
    static constexpr std::string_view FIGHT = "fight";
    static constexpr std::string_view UNION_ACTIVITY = "union_activity";
    static constexpr std::string_view UNION_BUILD = "union_build";
    static constexpr std::string_view UNION_CHEST = "union_box";
    static constexpr std::string_view UNION_CONTRIBUTION = "union_contribution";
    static constexpr std::string_view UNION_EXCHANGE = "union_exchange";
  };

  // Remembers the window, for the cell menu.
  void init(ChatCellHost* layer) { layer_ = layer; }
  virtual void setData(const ChatDataVO& line, CHANNEL_TYPE channel) = 0;
  // The size that the list gives the cell.
  virtual Size getCellSize() const { return size(); }
  const ChatDataVO& line() const { return line_; }

  // The links that every kind of line may hold: the union's pages, the red envelopes.
  static void onRichTouch(const std::string& link);
  // "<goto_NAME>" tags of a notice become blue, underlined links to NAME.
  static std::string checkGotoEx(std::string_view text);

  // The cell for a line, by its kind; null for a kind that no cell shows.
  static std::shared_ptr<ChatBaseCell> makeMsgCell(const ChatDataVO& line, ChatCellHost* layer, CHANNEL_TYPE channel);
  using CellMaker = std::function<std::shared_ptr<ChatBaseCell>(const ChatDataVO& line)>;
  static void registerMsgCell(CHAT_TYPE type, CellMaker maker);

 protected:
  void onCreate() override;

  // Shows the markup in the text node, in its style, wrapping at `width` or, single-line, as wide as it is.
  RichText& makeRichText(Text& node, std::string markup, double width, bool multi_line = true);
  void showUnionContributionMsg(Text& node, std::string_view name, int count);
  void showUnionExchangeMsg(Text& node, std::string_view name, int count);
  void showUnionBuildMsg(Text& node, std::string_view text);
  // A line as the player typed it: a red envelope's card, or the characters typed.
  void showCustomMsg(Text& node, std::string_view text, double width = DEFAULT_CHAT_TEXT_MAX_LENGHT);
  // The red envelope's card for the tag of typedLineMarkup(); null for any other tag.
  NodePtr onRichCustomFunc(std::string_view tag) const;
  // The stage badge's looping glow, started once, or taken away.
  void playStageAnim(Node& badge);
  void stopStageAnim();
  // The badge of a ranked stage that earns one, or none: the name then takes its place.
  void showStage(Image& badge, Text& name, int stage);
  // How long ago the line was said, by the server's clock, or nothing for a line without a time. It is checked again
  // every second while the cell shows, so "Just now" grows older.
  void showTimeSince(Text& time);

  ChatCellHost* layer_ = nullptr;
  ChatDataVO line_;

 private:
  std::optional<double> name_x_;
  bool times_refreshed_ = false;
};

// Draws a red envelope's card in a line; the red envelopes' feature sets its own. Without one the card is a plain
// picture with the packet's type.
void setRedEnvelopeCardMaker(std::function<NodePtr(const RedEnvelopeTag& tag)> maker);

}  // namespace tarvo
