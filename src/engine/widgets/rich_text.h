// Text in several styles, with pictures, nodes and links in its lines. docs/toolkit.md has the markup.
#pragma once

#include <limits>

#include "engine/markup_parser.h"
#include "engine/widgets/widget.h"

namespace tarvo {

// Anchored at its middle. Without a fixed width it is as wide as its longest line; with one it wraps, unless it is
// switched to one line.
class RichText : public Widget {
 public:
  using LinkHandler = std::function<void(const std::string& link, const Touch& touch, TouchPhase phase)>;
  static constexpr int EVERYTHING = std::numeric_limits<int>::max();

  // What a rich text made without a style starts from, and "<!>" returns to: 26 points, nearly black, no outline.
  static TextStyle bareStyle() { return {.size = 26, .color = {11, 11, 11}, .outline_color = colors::BLACK}; }

  explicit RichText(std::string markup = {}, TextStyle style = bareStyle());

  const std::string& text() const { return markup_; }
  // Also drops the nodes that were added.
  void setText(std::string markup);
  // The words alone.
  std::string plainText() const;

  // What the markup starts with, and what "<!>" returns to.
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle style);
  void setAlignment(HAlign horizontal, VAlign vertical = VAlign::CENTER);
  // The room that the lines take, whatever the box.
  Size textSize() const { return text_size_; }
  // On, as at first, lines break at the fixed width. Off, the size follows the text, which keeps to one line but for
  // its own line breaks.
  RichText& setMultiLineMode(bool on);

  // Puts a node of the caller's after the markup, where it stays until the next setText(). Its box starts at its
  // lower left corner, whatever its anchor. A link makes it touchable. Null for no node.
  Node* addCustomNode(NodePtr node, std::string link = {});

  // Characters and nodes count one each. What is not yet revealed keeps its room, so no word jumps to another line.
  int length() const;
  void reveal(int count);

  RichText& onTag(const Owner& owner, TagReader reader);
  // Links swallow no touches. One that turns into a drag ends as CANCELLED; `onLink` hears only the taps.
  RichText& onLinkTouch(const Owner& owner, LinkHandler handler);
  RichText& onLink(const Owner& owner, std::function<void(const std::string& link)> handler);
  // Empty where there is none.
  std::string linkAt(Vec2 world) const;

 protected:
  NodePtr copy() const override { return std::make_shared<RichText>(*this); }
  void onCloned(const Node& original) override;
  Size measure() override;
  void arrange() override;

 private:
  // The part of an element that lies on one line. Its box is measured from the line's bottom left.
  struct Piece {
    size_t element = 0;
    std::string words;
    NodePtr node;
    Rect box;
  };
  struct Line {
    std::vector<Piece> pieces;
    Size size;
    Vec2 origin;
  };
  struct Live {
    std::vector<RichElement> elements;
    std::vector<Line> lines;
    std::optional<double> room;  // the width that `lines` were broken for
    OwnerRef reader_owner;
    TagReader reader;
    Callback<const std::string&, const Touch&, TouchPhase> link_handler;
    bool listening = false;
    std::string touched_link;
    bool is_click = false;
  };

  Node& content() const { return part(0); }
  void parse();
  void breakIntoLines(double room);
  void flowWords(size_t index, double room);
  double gluedWidth(size_t index) const;
  void append(Piece piece);
  void closeLine(const TextStyle& style);
  void applyReveal();
  void listen();

  std::string markup_;
  std::vector<RichElement> added_;  // by addCustomNode
  TextStyle style_;
  HAlign h_align_ = HAlign::LEFT;
  VAlign v_align_ = VAlign::CENTER;
  Size text_size_;
  int revealed_ = EVERYTHING;
  bool multi_line_ = true;
  NotCloned<Live> live_;
};

}  // namespace tarvo
