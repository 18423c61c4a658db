// Reads rich-text markup into the pieces that a RichText lays out.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/text.h"

namespace tarvo {

// A run of words in one style, a node that stands in the line, or (with neither) a line break.
struct RichElement {
  std::string words{};
  NodePtr node{};
  TextStyle style{};
  std::string link{};
};

// Makes the node for a tag that the markup does not know, given the style at that place; null drops the tag.
using TagReader = std::function<NodePtr(std::string_view tag, const TextStyle& style)>;

// Takes any text. Without a reader, the animated words "blink", "rotate" and "scale" are the only further tags.
std::vector<RichElement> parseMarkup(std::string_view markup, const TextStyle& defaults, const TagReader& reader = {});

}  // namespace tarvo
