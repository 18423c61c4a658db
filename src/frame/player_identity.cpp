/*
 * Keeps one process-wide function that describes the player, and runs it afresh on each
 * playerIdentity call while its owner lives.
 */
#include "frame/player_identity.h"

#include "base/runtime.h"

namespace tarvo {
namespace {

struct IdentitySource {
  OwnerRef owner;
  std::function<PlayerIdentity()> describe;
};

}  // namespace

void describePlayerWith(const Owner& owner, std::function<PlayerIdentity()> describe) {
  // A later call replaces owner and function together.
  service<IdentitySource>() = {owner, std::move(describe)};
}

PlayerIdentity playerIdentity() {
  const auto& source = service<IdentitySource>();
  return source.owner.alive() ? source.describe() : PlayerIdentity{};
}

}  // namespace tarvo
