/*
 * Keeps secrets by key in the phone's own store or the desktop keyring, with a JSON file as the
 * fallback. Reading asks the protected store first and then the file. Writing uses the file only
 * if the protected store refuses, and erasing goes to both, since a secret may be in either.
 */
#include "platform/credential_store.h"

#include <libsecret/secret.h>

#include <memory>

#include "base/json.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "platform/phone_bridge.h"

namespace tarvo {
namespace {

constexpr const char* KEY_ATTRIBUTE = "key";
const SecretSchema SCHEMA{
    "game.tarvo.Credential", SECRET_SCHEMA_NONE, {{KEY_ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// No error is asked for, so a missing key and an unreachable keyring both give nothing, and the
// caller turns to the file.
std::optional<std::string> readKeyring(const std::string& key) {
  const std::unique_ptr<gchar, void (*)(gchar*)> secret(
      secret_password_lookup_sync(&SCHEMA, nullptr, nullptr, KEY_ATTRIBUTE, key.c_str(), nullptr),
      secret_password_free);
  // Copied into a string before the library's buffer is released by the function meant for
  // passwords.
  return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
}

bool writeKeyring(const std::string& key, const std::string& secret) {
  const std::string label = "Tarvo " + key;
  return secret_password_store_sync(&SCHEMA, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, nullptr,
                                    KEY_ATTRIBUTE, key.c_str(), nullptr);
}

Path filePath() { return resources().writablePath() / "credentials.json"; }

// An earlier version may have left the file open to others.
Json readSecretsFile() {
  keepToOwner(filePath());
  const auto text = readFile(filePath());
  if (!text) return Json::object();
  if (auto parsed = parseJson(*text); parsed && parsed->is_object()) return std::move(*parsed);
  // The caller goes on with an empty object, and a later write goes to this same path, so the
  // unreadable file is dealt with first.
  setAside(filePath());
  return Json::object();
}

Result<> writeSecretsFile(const Json& secrets) { return utils::serializeTableJson(secrets, filePath()); }

void eraseFromFile(const std::string& key) {
  Json secrets = readSecretsFile();
  // Without the key in it, the file is not rewritten.
  if (secrets.erase(key) == 0) return;
  if (const auto written = writeSecretsFile(secrets); !written) logWarn("{}", written.error());
}

bool isPhone() { return utils::isAndroid() || utils::isIOS(); }

BridgeResult callPhone(const std::string& method, const std::string& key, const std::string& secret = {}) {
  // iOS takes the arguments by name and Android by position, key before secret. Loading and
  // deleting pass an empty secret.
  if (utils::isIOS()) return utils::callOCStaticMethod(PLATFORM_OC_CLS, method, {{"key", key}, {"secret", secret}});
  return utils::callAndroidStaticMethod(PLATFORM_CLS, method, {key, secret}, Returns::TEXT);
}

// Failing that, the secret goes to the owner-only file.
bool storeProtected(bool use_keyring, const std::string& key, const std::string& secret) {
  if (isPhone()) return static_cast<bool>(callPhone("saveSecret", key, secret));
  // With the keyring turned off this answers false without trying it, which sends the secret to
  // the file.
  return use_keyring && writeKeyring(key, secret);
}

}  // namespace

std::optional<std::string> CredentialStore::get(const std::string& key) const {
  if (isPhone()) {
    const BridgeResult answer = callPhone("loadSecret", key);
    // An empty answer counts as no secret, so the file is still looked at.
    if (answer && !answer.value.empty()) return answer.value;
  } else if (auto secret = use_keyring_ ? readKeyring(key) : std::nullopt) {
    return secret;
  }
  return jsonMember<std::string>(readSecretsFile(), key);
}

Result<> CredentialStore::set(const std::string& key, const std::string& secret) const {
  if (storeProtected(use_keyring_, key, secret)) {
    // Only once the protected store has the secret is the file's copy removed, so a failed store
    // loses nothing and a successful one leaves no second copy.
    eraseFromFile(key);
    return {};
  }
  // The whole file is read and written back so that the other keys stay in it.
  Json secrets = readSecretsFile();
  secrets[key] = secret;
  return writeSecretsFile(secrets);
}

void CredentialStore::erase(const std::string& key) const {
  if (isPhone()) {
    callPhone("deleteSecret", key);
  } else if (use_keyring_) {
    secret_password_clear_sync(&SCHEMA, nullptr, nullptr, KEY_ATTRIBUTE, key.c_str(), nullptr);
  }
  // Done whatever the protected store answered, or `get` would still find a copy left in the file.
  eraseFromFile(key);
}

CredentialStore& credentialStore() { return service<CredentialStore>(); }

}  // namespace tarvo
