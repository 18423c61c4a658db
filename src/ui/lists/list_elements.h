// The lists, menus and bars as layout elements; docs/lists.md has their attributes.
#pragma once

namespace tarvo {

class Layouts;

void registerListElements(Layouts& layouts);

}  // namespace tarvo
