/*
 * Reads states from the store for one request and, when its handler is done, writes back those
 * that changed and releases its messages.
 */
#include "devserver/player.h"

#include <utility>

#include "devserver/dev_server.h"
#include "devserver/store.h"

namespace tarvo::devserver {

std::optional<std::string> Transaction::read(Uid uid, std::string_view key) const { return store_.read(uid, key); }

std::vector<Uid> Transaction::holdersOf(std::string_view key) const { return store_.holdersOf(key); }

std::vector<Uid> Transaction::candidatesWhere(std::string_view key, std::string_view path,
                                              std::string_view value) const {
  std::vector<Uid> uids = store_.holdersWhere(key, path, value);
  // Loaded states are added without a look at their value, since they may differ from the store; a
  // uid can therefore appear twice.
  for (const auto& [place, loaded] : loaded_) {
    if (place.second == key) uids.push_back(place.first);
  }
  return uids;
}

std::vector<Transaction::Outgoing> Transaction::commit() {
  // Finishers run first, because they may still change states and send messages.
  for (const auto& finish : std::exchange(finishers_, {})) finish();

  std::vector<Store::Record> changed;
  for (const auto& [place, loaded] : loaded_) {
    std::string text = utils::toSserializeStrJson(loaded.to_json());
    // A state read and left alone gives the same text and is not written.
    if (text != loaded.stored_text) changed.push_back({place.first, std::string(place.second), std::move(text)});
  }
  store_.write(changed);
  return std::move(outgoing_);
}

const ConfigReader& Player::config() const { return server().config(); }

std::int64_t Player::now() const { return server().now(); }

}  // namespace tarvo::devserver
