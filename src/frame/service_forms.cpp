/*
 * Wraps a JSON value in a POST request for the customer service, reads the code at the front of
 * its answer, and shows a floating message for a failed exchange.
 */
#include "frame/service_forms.h"

#include "config/client_localize.h"
#include "frame/prompts.h"

namespace tarvo {
namespace {

constexpr int TIMED_OUT = 408;

}  // namespace

HttpRequest serviceForm(std::string url, const Json& fields, const std::optional<std::string>& session) {
  HttpRequest form{.url = std::move(url), .post_body = fields.dump(), .content_type = "application/json"};
  if (session) form.headers.push_back("Authorization: Session " + *session);
  return form;
}

std::optional<int> serviceAnswer(const HttpResponse& response) {
  const auto reply = parseJson(response.body);
  // The tests run left to right, so front() is reached only on an array with an element: [3, "x"]
  // gives 3, while [] and {"code": 3} give nothing.
  if (!reply || !reply->is_array() || reply->empty() || !reply->front().is_number_integer()) return std::nullopt;
  return reply->front().get<int>();
}

void floatServiceFailure(const HttpResponse& response) {
  floatMsg(tr(response.status == TIMED_OUT ? "KEFU_TIMEOUT" : "KEFU_UNKNOWN_ERROR"));
}

}  // namespace tarvo
