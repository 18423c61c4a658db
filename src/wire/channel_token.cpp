/*
 * Computes a channel's token as the hex HMAC-SHA256 of an open id, and draws random keys for it. A
 * check computes the token again from the same key and id, so no issued token has to be stored.
 */
#include "wire/channel_token.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

#include "base/strings.h"

namespace tarvo {
namespace {

void startSodium() {
  // sodium_init() returns 1 when the library is already running, so repeated calls are harmless
  // and only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string channelToken(std::string_view key, std::string_view open_id) {
  startSodium();
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
  crypto_auth_hmacsha256_state state;
  // The key's characters are used as they stand: a key in hex is not decoded first.
  crypto_auth_hmacsha256_init(&state, bytesOf(key), key.size());
  crypto_auth_hmacsha256_update(&state, bytesOf(open_id), open_id.size());
  crypto_auth_hmacsha256_final(&state, mac.data());
  return toHex(mac);
}

bool isChannelToken(std::string_view key, std::string_view open_id, std::string_view token) {
  const std::string expected = channelToken(key, open_id);
  // The sizes must match first, because sodium_memcmp reads the same number of bytes from both
  // sides.
  return token.size() == expected.size() && sodium_memcmp(token.data(), expected.data(), expected.size()) == 0;
}

std::string drawChannelKey() {
  startSodium();
  std::array<unsigned char, 32> key{};
  randombytes_buf(key.data(), key.size());
  return toHex(key);
}

}  // namespace tarvo
