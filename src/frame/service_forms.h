// The customer service's web forms, such as a report of a player or the feedback: a JSON array is posted, and the
// service answers with an array whose first element is a code of its own.
#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "platform/http_client.h"

namespace tarvo {

HttpRequest serviceForm(std::string url, const Json& fields);
// The service's code, when the answer is an array that begins with a number.
std::optional<int> serviceAnswer(const HttpResponse& response);
// For a form that did not reach the service: its time ran out, or something else went wrong.
void floatServiceFailure(const HttpResponse& response);

}  // namespace tarvo
