// Where passwords and the guest key are kept: a phone's protected storage or the desktop's keyring, or failing that
// credentials.json in the writable folder, which only its owner can read.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace tarvo {

class CredentialStore {
 public:
  // A client with a data folder of its own does without, since all clients of a user share one keyring.
  void useKeyring() { use_keyring_ = true; }

  std::optional<std::string> get(const std::string& key) const;
  Result<> set(const std::string& key, const std::string& secret) const;
  void erase(const std::string& key) const;

 private:
  bool use_keyring_ = false;
};

CredentialStore& credentialStore();

}  // namespace tarvo
