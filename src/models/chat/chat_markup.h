// How a line that a player typed enters rich text: as the characters typed, but for the red envelope's tag, which a
// world line carries when a player gave one, and which becomes a tag for the cell's element handler.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

inline constexpr std::string_view RED_ENVELOPE_TAG = "tarvochat";

struct RedEnvelopeTag {
  int re_type = 11;  // what a tag that cannot be read stands for
  int re_id = 3001;
};

// The world line that announces a red envelope.
std::string redEnvelopeLine(int type, int id, std::string_view name);
// The tag's content between its brackets, "tarvochat_TYPE+ID+NAME" or the "tarvochat_TYPE+ID" of typedLineMarkup().
RedEnvelopeTag readRedEnvelopeTag(std::string_view tag);
bool isRedEnvelopeTag(std::string_view tag);

std::string typedLineMarkup(std::string_view typed);
// Whether the first tag of a line, from "<" to ">" without a space, is a red envelope's that names something.
bool isRedEnvelopeLine(std::string_view text);

// What a client keeps and shows of a line that the chat server passes on: malformed bytes become U+FFFD, and a line
// longer than any that a player may say is cut, so that one line of megabytes neither floods the list nor the town.
inline constexpr std::size_t SAID_LINE_MOST_BYTES = 1024;
std::string saidText(std::string_view said);

// What a one-line summary keeps of a line said by `name`: name and text are shortened together to `width` (1 a narrow
// character, 2 a wide one), and the text's part is given back, line breaks taken out.
std::string shortenedChatText(std::string_view name, std::string_view text, int width);

}  // namespace tarvo
