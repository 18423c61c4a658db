// Messages as JSON: fields and body members by their names, enumerations by theirs, bytes in hexadecimal.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "base/result.h"
#include "wire/command.h"

namespace tarvo {

// Only the fields that are set.
nlohmann::json messageToJson(const Message& message);

// Adds to what the message holds. The failure names the field that does not fit.
Result<> messageFromJson(const nlohmann::json& fields, Message& message);

}  // namespace tarvo
