/*
 * Posts feedback to the channel's comment service, and turns the numeric answer into a floated
 * text and an outcome for the caller. The body is a JSON array without keys, so the order of its
 * five values carries their meaning. Each path through the response handler ends in one call of
 * done.
 */
#include "models/player_info/player_posts.h"

#include "base/json.h"
#include "config/client_localize.h"
#include "frame/channel_config.h"
#include "frame/prompts.h"
#include "frame/service_forms.h"
#include "models/login/login_proxy.h"
#include "models/player/player_proxy.h"
#include "platform/http_client.h"

namespace tarvo {
namespace {

// These are the service's own codes and must keep their numbers. They are not the values of
// FeedbackOutcome: 3 here becomes SENT, which is 0 there.
enum FeedbackAnswer { SERVICE_EMPTY = 0, MAIL_FAIL = 1, UNKNOWN_ERROR = 2, SUCCESS = 3 };

// Gives the number 0 for an empty text, not the string "0".
Json orZero(const std::string& text) { return text.empty() ? Json(0) : Json(text); }

}  // namespace

void reqPostFeedback(const Feedback& feedback, const Owner& owner, std::function<void(FeedbackOutcome)> done) {
  const Json body = Json::array({retrievePlayerProxy().playerUID(), feedback.message, orZero(feedback.line_id),
                                 orZero(feedback.wechat_id), orZero(feedback.email)});
  httpClient().send(serviceForm(utils::getChannelCommentUrl(), body, retrieveLoginProxy().loginSession()), owner,
                    [done = std::move(done)](const HttpResponse& response) {
                      if (!response.ok()) {
                        floatServiceFailure(response);
                        return done(FeedbackOutcome::UNANSWERED);
                      }
                      // The fallback of -1 matches none of the four codes, so an unreadable answer
                      // ends in the default branch, just as an unknown code such as 7 does.
                      switch (serviceAnswer(response).value_or(-1)) {
                        case SUCCESS:
                          floatMsg(tr("KEFU_SUCCESS"));
                          return done(FeedbackOutcome::SENT);
                        case SERVICE_EMPTY:
                          floatMsg(tr("KEFU_EMPTY"));
                          return done(FeedbackOutcome::ANSWERED);
                        case UNKNOWN_ERROR:
                          floatMsg(tr("KEFU_UNKNOWN_ERROR"));
                          return done(FeedbackOutcome::ANSWERED);
                        case MAIL_FAIL:
                          floatMsg(tr("KEFU_MAIL_FAIL"));
                          return done(FeedbackOutcome::MAIL_FAILED);
                        default:
                          // An answer that cannot be read is one that keeps nothing, quietly.
                          return done(FeedbackOutcome::ANSWERED);
                      }
                    });
}

}  // namespace tarvo
