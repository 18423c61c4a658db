/*
 * Checks the text functions of chat on plain strings, without a player or a server. A typed line
 * becomes markup in which other tags are made literal and a red envelope's tag stays live, a tag
 * is read back into its numbers, and a line is shortened for a summary.
 */
#include "models/chat/chat_markup.h"

#include <gtest/gtest.h>

#include "base/markup.h"

namespace tarvo {
namespace {

// The live tag drops the envelope's name, so markup typed into a name never reaches the output. A
// tag without its closing bracket stays literal.
TEST(ChatMarkup, ATypedLineShowsAsTypedButForTheRedEnvelopesTag) {
  const struct {
    std::string typed;
    std::string markup;
  } cases[] = {
      {"plain words", "plain words"},
      {"<img=coin.png> <#f00>red<!>", literalMarkup("<img=coin.png> <#f00>red<!>")},
      {redEnvelopeLine(12, 3002, "Lucky"), "<tarvochat_12+3002>"},
      {"look " + redEnvelopeLine(12, 3002, "<touch x>") + " <b>", "look <tarvochat_12+3002>" + literalMarkup(" <b>")},
      {"<tarvochat_oops>tail", "<tarvochat_11+3001>tail"},
      {"<tarvochat_1+2", literalMarkup("<tarvochat_1+2")},
  };
  for (const auto& [typed, markup] : cases) EXPECT_EQ(typedLineMarkup(typed), markup) << typed;
}

TEST(ChatMarkup, AnUnreadableTagStandsForTheDefaultEnvelope) {
  EXPECT_EQ(readRedEnvelopeTag("tarvochat_7+8+name").re_id, 8);
  EXPECT_EQ(readRedEnvelopeTag("tarvochat_7+8").re_type, 7);
  EXPECT_EQ(readRedEnvelopeTag("tarvochat_x+8").re_type, 11);
  // Trailing letters spoil a number: 8x gives 3001, not 8.
  EXPECT_EQ(readRedEnvelopeTag("tarvochat_7+8x").re_id, 3001);
  EXPECT_FALSE(isRedEnvelopeTag("tarvochatter"));
}

TEST(ChatMarkup, ASummaryKeepsNameAndTextWithinTheWidthTogether) {
  const std::string fifty_one(51, 'x');
  // Ann takes 3 of 26, leaving 23: twenty letters and three dots.
  EXPECT_EQ(shortenedChatText("Ann", fifty_one, 26), std::string(20, 'x') + "...");
  EXPECT_EQ(shortenedChatText("Ann", std::string(23, 'x'), 26), std::string(23, 'x'));
  EXPECT_EQ(shortenedChatText("An\nn", "two\nlines", 26), "twolines");
  // Wide characters count twice.
  EXPECT_EQ(shortenedChatText("Ann", "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad", 8), "\xe4\xb8\xad...");
  // A name wider than the limit leaves no room for text.
  EXPECT_EQ(shortenedChatText(std::string(30, 'n'), "text", 26), "");
}

TEST(ChatMarkup, ARedEnvelopeLineIsKnownByItsFirstTag) {
  EXPECT_TRUE(isRedEnvelopeLine(redEnvelopeLine(12, 3002, "Lucky")));
  EXPECT_TRUE(isRedEnvelopeLine(redEnvelopeLine(11, 3001, "Lucky Envelope"))) << "a name may hold spaces";
  EXPECT_FALSE(isRedEnvelopeLine("<tarvochat_>"));
  EXPECT_FALSE(isRedEnvelopeLine("<tarvochat_1+2 x>"));
  EXPECT_FALSE(isRedEnvelopeLine("<b> <tarvochat_1+2+x><"));
  EXPECT_FALSE(isRedEnvelopeLine("no tag"));
}

}  // namespace
}  // namespace tarvo
