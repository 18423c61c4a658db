// Messages by their full type names, from the descriptor files under pb/, which a patch may replace. It serves what is
// named by data: the tables that the server delivers, and the request template of the server-test screen.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "base/lifetime.h"
#include "base/result.h"

namespace tarvo {

class MessageCodec {
 public:
  // A descriptor file that is missing or corrupt leaves its messages undefined.
  MessageCodec();
  ~MessageCodec();

  // In the JSON form of wire/message_json.h.
  Result<std::string> encode(const std::string& type_name, const nlohmann::json& fields) const;
  Result<nlohmann::json> decode(const std::string& type_name, std::string_view bytes) const;

 private:
  struct Catalogue;
  std::unique_ptr<Catalogue> catalogue_;
};

const MessageCodec& messageCodec();

// Sends the request that pb/server_test describes; the callback gets the body of the reply as JSON text.
Result<> sendServerTest(Callback<const std::string&> on_reply);

}  // namespace tarvo
