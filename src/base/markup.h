// Rich-text markup as strings; docs/toolkit.md has the tags.
#pragma once

#include <string>
#include <string_view>

#include "base/color.h"

namespace tarvo {

// Markup that shows the text just as it is. All that a player or a server wrote goes through this:
//   label.setMarkup(tr("JOINED", literalMarkup(name)));
std::string literalMarkup(std::string_view text);
// The characters that a stretch of markup between tags stands for.
std::string literalText(std::string_view markup);

// The markup in a colour; the default style follows it.
std::string coloredMarkup(std::string_view markup, Color color);

// The five entities. Markup is decoded before it is parsed, so encoding does not disarm a tag.
std::string htmlEncode(std::string_view text);
std::string htmlDecode(std::string_view text);

// Turns the brackets of everything that could be a tag into '*'.
std::string maskTags(std::string text);

}  // namespace tarvo
