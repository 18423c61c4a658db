// Which edition this is, from channel_config.json. A channel id has nine digits: the fifth to seventh are the channel's
// code, the last two its branch. An index counts the entries of a list from 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Stands for a missing entry: the game's own accounts, no store, no push messages.
inline constexpr std::string_view DEFAULT_CHANNEL_ID = "000000000";
inline constexpr std::string_view DEFAULT_CHANNEL = "000";

namespace SDK_CHANNEL {
inline constexpr std::string_view FACEBOOK = "001";
inline constexpr std::string_view GOOGLE = "002";
inline constexpr std::string_view APPLE = "003";
inline constexpr std::string_view UMENG = "004";
inline constexpr std::string_view MYCARD = "005";
inline constexpr std::string_view PELMORA = "006";
inline constexpr std::string_view VOSKU = "007";
}  // namespace SDK_CHANNEL
namespace ACCOUNT_CHANNEL = SDK_CHANNEL;

namespace utils {

std::string getChannelById(std::string_view id);

std::string getAccountChannelId(int index = 1);
std::string getAccountChannel(int index = 1);
bool isFBAccountChannel(int index = 1);
std::string getPayChannelId(int index = 1);
std::string getPayChannel(int index = 1);
std::string getPayChannelBranch(int index = 1);
std::string getPushChannelId(int index = 1);
std::string getPushChannel(int index = 1);

std::string getChannelInformUrl();
std::string getChannelCommentUrl();
std::optional<std::string> getChannelFacebookUrl();
// The community's LINE group and QQ group, which the feedback form shows.
std::optional<std::string> getChannelLineUrl();
std::optional<std::string> getChannelQQGroup();
// A member of "publication": what the law has a store edition print on its first screen. Empty when it is missing.
std::string getChannelPublication(const std::string& key);

// The name of the account channel in the game login, for the two channels that have one.
std::optional<std::string> getChannelEnum();
// The column of the recharge table that holds this edition's product ids.
std::string getProductConfigName();

}  // namespace utils
}  // namespace tarvo
