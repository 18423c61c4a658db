// The elements that every layout can use, and readers of common attributes for those who add more.
#pragma once

#include "engine/layout/element.h"
#include "engine/picture.h"
#include "engine/text.h"
#include "engine/widgets/widget.h"

namespace tarvo {

class Layouts;
class Panel;
class ScrollView;
class TableView;

void registerStandardElements(Layouts& layouts);

// font, font-size, color, bottom-color, outline, outline-color, shadow, line-spacing, underline.
TextStyle readTextStyle(const Element& element);
std::optional<HAlign> readHorizontalAlignment(const Element& element);
// One, two or four numbers, clockwise from the top.
std::optional<Insets> readInsets(const Element& element, std::string_view name);
std::optional<ScrollDirection> readDirection(const Element& element);
// image, fit, flip, fill, bottom-color.
void readBackground(const Element& element, Panel& panel);
// The background, bounce, glide and scroll-bar.
void readScrolling(const Element& element, ScrollView& view);
// All that, and direction, columns or rows, cell-size, cell-scale, gap, padding and centered.
void readTable(const Element& element, TableView& table);

}  // namespace tarvo
