// The container behind rows, columns, grids and lists.
#pragma once

#include "engine/widgets/image.h"

namespace tarvo {

// Places its visible children in order, from the top left, and again whenever one is added, removed, shown, hidden or
// resized. A child with a position of its own in a layout is left alone. Sides that are not fixed wrap the children.
class Box : public Panel {
 public:
  enum class Flow { FREE, ROW, COLUMN, GRID };  // FREE places nothing
  // START is the left or the top. BETWEEN and AROUND spread the children, and are only for `justify`.
  enum class Align { START, CENTER, END, BETWEEN, AROUND };

  struct Rules {
    Flow flow = Flow::FREE;
    Vec2 gap;
    Insets padding;
    Align align = Align::CENTER;   // across the flow
    Align justify = Align::START;  // along it; in a grid, along each row
    int columns = 1;               // of a grid, whose cells are all as large as the largest child
  };

  Box() = default;
  explicit Box(const Rules& rules) : rules_(rules) {}

  const Rules& rules() const { return rules_; }
  void setRules(const Rules& rules);
  void setMinSize(Size size);
  // Without the padding: what the per cents of a child in line refer to.
  Size innerSize() const;

 protected:
  NodePtr copy() const override { return std::make_shared<Box>(*this); }
  void onChildrenChanged() override { updateSize(); }
  Size measure() override;
  void arrange() override;

 private:
  struct Item;

  std::vector<Item> items() const;
  Size measureLine(const std::vector<Item>& items) const;
  Size measureGrid(const std::vector<Item>& items) const;
  void arrangeLine(std::vector<Item>& items);
  void arrangeGrid(const std::vector<Item>& items);
  void put(const Item& item, Vec2 from_top_left) const;

  Rules rules_;
  Size min_size_;
};

}  // namespace tarvo
