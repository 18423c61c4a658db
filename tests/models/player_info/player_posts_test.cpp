/*
 * Posts feedback to a web service played by the test and checks the body sent, the outcome handed
 * to the caller and the text floated to the player.
 */
#include "models/player_info/player_posts.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "config/client_localize.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

class FeedbackPost : public test::PlayerTest {
 protected:
  std::optional<FeedbackOutcome> post(const Feedback& feedback) {
    // Stays empty if no answer comes. The callback writes to this local, so settle() has to run
    // before the return.
    std::optional<FeedbackOutcome> outcome;
    reqPostFeedback(feedback, *this, [&outcome](FeedbackOutcome answer) { outcome = answer; });
    settle();
    return outcome;
  }
};

TEST_F(FeedbackPost, TheMessageGoesWithZeroForEachContactLeftOut) {
  std::string body;
  server.onWeb("/Back/Tease/tease", [&body](const devserver::WebRequest& request) {
    body = request.body;
    return devserver::WebReply{.body = "[3]"};
  });
  EXPECT_EQ(post({.message = "More heroes", .email = "a@b.example"}), FeedbackOutcome::SENT);
  // The body is an array of player id, message and three contacts, of which only the last, the
  // mail address, is given here.
  EXPECT_EQ(*parseJson(body), Json::array({UID, "More heroes", 0, 0, "a@b.example"}));
  EXPECT_THAT(floated, ElementsAre(tr("KEFU_SUCCESS")));
}

TEST_F(FeedbackPost, EachAnswerOfTheServiceHasItsOutcome) {
  const auto answer = [this](std::string body, int status = 200) {
    // The handler runs after this lambda has returned, so it holds copies of body and status.
    server.onWeb("/Back/Tease/tease", [body, status](const devserver::WebRequest&) {
      return devserver::WebReply{.body = body, .status = status};
    });
  };
  answer("[0]");
  EXPECT_EQ(post({.message = "x"}), FeedbackOutcome::ANSWERED);
  answer("[1]");
  EXPECT_EQ(post({.message = "x"}), FeedbackOutcome::MAIL_FAILED);
  answer("[2]");
  EXPECT_EQ(post({.message = "x"}), FeedbackOutcome::ANSWERED);
  answer("oops");
  EXPECT_EQ(post({.message = "x"}), FeedbackOutcome::ANSWERED) << "reset without a word";
  answer("[7]");
  EXPECT_EQ(post({.message = "x"}), FeedbackOutcome::ANSWERED);
  answer("", 408);
  EXPECT_EQ(post({.message = "x"}), FeedbackOutcome::UNANSWERED);
  answer("", 500);
  EXPECT_EQ(post({.message = "x"}), FeedbackOutcome::UNANSWERED);
  // Seven answers float five texts, so two pass in silence, the undecodable one among them. Status
  // 408 has a timeout text of its own, while 500 gets the unknown error.
  EXPECT_THAT(floated, ElementsAre(tr("KEFU_EMPTY"), tr("KEFU_MAIL_FAIL"), tr("KEFU_UNKNOWN_ERROR"), tr("KEFU_TIMEOUT"),
                                   tr("KEFU_UNKNOWN_ERROR")));
}

}  // namespace
}  // namespace tarvo
