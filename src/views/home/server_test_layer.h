// The developers' server test: one request described in a data file, and the reply laid out as a tree.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tarvo::home {

// A line a field, each level indented further: "+key [value]" for a plain value, "+key" above the fields of a record
// or the entries of a list (numbered from 1); lines end in CR LF.
std::string replyTree(const nlohmann::json& reply);

}  // namespace tarvo::home
