// The grammar of the story files in story/, shared by the dialogue that plays them and the check that reads them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// A line split at its colons: left speaker, right speaker, text, and a fourth field that hides the left side. The
// dialogue shows lines of 3 or 4 fields and passes over the rest, so a text cannot hold a colon.
using StoryLine = std::vector<std::string>;

// The lines of a file, after a first line of at most 4 bytes (a byte-order mark, a short header) is dropped.
std::vector<StoryLine> parseStory(std::string_view content);

bool isShownStoryLine(const StoryLine& line);

// A line that a player meets: shown, with a text, spoken from a side that is shown or by a unit on the field.
bool isSeenStoryLine(const StoryLine& line);

// A shown line of which nothing is lost: a fourth field hides the left side whatever it holds, so words there are
// a text cut at a colon, which the dialogue never shows.
bool isWholeStoryLine(const StoryLine& line);

}  // namespace tarvo
