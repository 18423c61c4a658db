// The lines of world and union chat as their cells show them.
#include <gmock/gmock.h>

#include "config/client_localize.h"
#include "engine/markup_parser.h"

namespace tarvo::chat {
namespace {

Color linkColour(const std::string& markup) {
  for (const RichElement& element : parseMarkup(markup, {}))
    if (!element.link.empty()) return element.style.color;
  ADD_FAILURE() << markup << " holds no link";
  return {};
}

// The duel's link reads in the colour of the union chat's other links, on the same dark bubble.
TEST(ChatCells, AUnionDuelsLinkWearsTheChatsLinkColour) {
  EXPECT_EQ(linkColour(tr("SOLO_INVATE_LM", 7)), linkColour(tr("CHATMSG_UNION_STORAGE_REFRESH_RICH", "x")));
}

}  // namespace
}  // namespace tarvo::chat
