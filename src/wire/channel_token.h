// The token by which a channel vouches for an open id. The channels' own servers are out of reach here, so the stand-in
// and the desktop's channel logins play the channel: they share a key, and the token is a keyed hash of the open id.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

std::string channelToken(std::string_view key, std::string_view open_id);
// In constant time.
bool isChannelToken(std::string_view key, std::string_view open_id, std::string_view token);
// A new random key, in hex.
std::string drawChannelKey();

}  // namespace tarvo
