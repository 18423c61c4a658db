// The customer service's web forms, such as a report of a player or the feedback: a JSON array is posted, and the
// service answers with an array whose first element is a code of its own.
#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "platform/http_client.h"

namespace tarvo {

// Posted in a player's name, with the session of their login, by which the service knows that it is theirs. A redirect
// to another host does not take the session along.
HttpRequest serviceForm(std::string url, const Json& fields, const std::optional<std::string>& session);
// The service's code, when the answer is an array that begins with a number.
std::optional<int> serviceAnswer(const HttpResponse& response);
// For a form that did not reach the service: its time ran out, or something else went wrong.
void floatServiceFailure(const HttpResponse& response);

}  // namespace tarvo
