// What the "-> X" of a table's head can point at.
#pragma once

#include <optional>

#include "tools/check/content.h"

namespace tarvo::check {

// Whether the reference is made by a whole list, such as [call type, hero, count], and not by each of its elements.
bool refersAsList(std::string_view reference);

// Why `value`, a field of `row`, does not lead to what the reference asks for; nothing when it does.
std::optional<std::string> followReference(const Content& content, std::string_view reference, const Json& value,
                                           const Json& row);

}  // namespace tarvo::check
