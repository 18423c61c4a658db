/*
 * Reads channel_config.json into a ChannelConfig service and answers the getters from its values.
 * The account, payment and push getters pick an id from a list and cut its code or branch out by
 * position. A missing list or entry becomes the default id on the way, so these getters return
 * zeros rather than fail. Some links fall back on the server configuration, and others come back
 * as an empty optional.
 */
#include "frame/channel_config.h"

#include <vector>

#include "base/json.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "frame/server_config.h"
#include "platform/phone_bridge.h"

namespace tarvo::utils {
namespace {

struct ChannelConfig {
  ChannelConfig() {
    auto parsed = parseJson(resources().read("channel_config.json").value_or(""));
    if (parsed) {
      values = std::move(*parsed);
    } else {
      logError("channel_config.json: {}", parsed.error());
    }
  }

  Json values;
};

template <typename Value>
std::optional<Value> configured(const std::string& key) {
  return jsonMember<Value>(service<ChannelConfig>().values, key);
}

std::string channelId(const std::string& list, int index) {
  const auto ids = configured<std::vector<std::string>>(list);
  // ids[0] is entry 1: with two entries, index 2 reads ids[1], while 0, 3 or a negative index
  // gives "000000000". std::ssize is signed, so the comparison with an int stays a signed one.
  return ids && index >= 1 && index <= std::ssize(*ids) ? (*ids)[index - 1] : std::string(DEFAULT_CHANNEL_ID);
}

std::string digitsOf(std::string_view id, std::size_t start, std::size_t count) {
  // substr throws when its start lies past the end, hence the clamp. A five-character id "12345"
  // gives "5" as its code (start 4) and "" as its branch (start 7 becomes 5).
  return std::string(id.substr(std::min(start, id.size()), count));
}

}  // namespace

std::string getChannelById(std::string_view id) { return digitsOf(id, 4, 3); }

std::string getAccountChannelId(int index) { return channelId("account_channel_id", index); }
std::string getAccountChannel(int index) { return getChannelById(getAccountChannelId(index)); }
bool isFBAccountChannel(int index) { return getAccountChannel(index) == ACCOUNT_CHANNEL::FACEBOOK; }
std::string getPayChannelId(int index) { return channelId("pay_channel_id", index); }
std::string getPayChannel(int index) { return getChannelById(getPayChannelId(index)); }
std::string getPayChannelBranch(int index) { return digitsOf(getPayChannelId(index), 7, 2); }
std::string getPushChannelId(int index) { return channelId("push_channel_id", index); }
std::string getPushChannel(int index) { return getChannelById(getPushChannelId(index)); }

std::string getChannelInformUrl() {
  return configured<std::string>("player_inform_url").value_or(serverConfig().playerInformUrl());
}

std::string getChannelCommentUrl() {
  return configured<std::string>("player_comment_url").value_or(serverConfig().playerCommentUrl());
}

std::optional<std::string> getChannelFacebookUrl() { return configured<std::string>("facebook_url"); }
std::optional<std::string> getChannelLineUrl() { return configured<std::string>("line_url"); }
std::optional<std::string> getChannelQQGroup() { return configured<std::string>("qq_group"); }

std::string getChannelPublication(const std::string& key) {
  return jsonMember<std::string>(configured<Json>("publication").value_or(Json()), key).value_or("");
}

std::optional<std::string> getChannelEnum() {
  if (getAccountChannel() == DEFAULT_CHANNEL) return "CSChannelMacro_Default";
  if (isFBAccountChannel()) return "CSChannelMacro_Facebook";
  return std::nullopt;
}

std::string getProductConfigName() {
  if (isAndroid()) {
    const auto name = callAndroidStaticMethod(SDK_WARP_CLS, "getProductConfigName", {}, Returns::TEXT);
    if (name) return name.value;
  }
  // The payment id "000000302" has the branch "02" and so reads product_id1. An Android call
  // without a result also ends at the plain product_id below.
  if (isIOS() && getPayChannelBranch() == "02") return "product_id1";
  if (isIOS() && getPayChannelBranch() == "03") return "product_id2";
  return "product_id";
}

}  // namespace tarvo::utils
