#include "models/update/game_loading_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/resources.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/debug/debug_proxy.h"
#include "models/login/notifications.h"
#include "platform/settings_store.h"
#include "proto/patch.h"
#include "wire/patch_label.h"

namespace tarvo {
namespace {

constexpr const char* COMMON_VERSION_KEY = "common_version";
constexpr const char* VIEW_VERSION_KEY = "view_version";
constexpr const char* PATCH_FOLDER_PREFIX = "wemb_";
constexpr double RETRY_SECONDS = 3;
constexpr const char* CHANNEL = "debug";
// The first two digits of a patch level are the big version, which only a new package changes.
constexpr int LEVELS_PER_BIG_VERSION = 100000;

int baseLevel() { return parsePatchLevel(GameLoadingProxy::BASE_VERSION).value(); }

// False when some could not be deleted.
bool deletePatchFolders(const Path& spared) {
  std::error_code ignored;
  bool all_gone = true;
  for (const auto& entry : listFolder(resources().writablePath())) {
    const Path& folder = entry.path();
    const bool holds_patches =
        folder.filename().string().starts_with(PATCH_FOLDER_PREFIX) && std::filesystem::is_directory(folder, ignored);
    std::error_code failure;
    if (holds_patches && folder != spared) std::filesystem::remove_all(folder, failure);
    all_gone = all_gone && !failure;
  }
  return all_gone;
}

// Earlier clients kept all patches of a big version in one folder, which the present level takes over.
bool findFolder(std::string_view version) {
  const Path folder = GameLoadingProxy::patchFolderOf(version);
  const Path earlier =
      resources().writablePath() / fmt::format("{}{}", PATCH_FOLDER_PREFIX, baseLevel() / LEVELS_PER_BIG_VERSION);
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored) && std::filesystem::is_directory(earlier, ignored)) {
    std::filesystem::rename(earlier, folder, ignored);
  }
  return std::filesystem::is_directory(folder, ignored);
}

}  // namespace

bool isOlderVersion(std::string_view version, std::string_view other) {
  const auto number = [](const std::string& part) { return parseNumber<std::int64_t>(part).value_or(0); };
  return std::ranges::lexicographical_compare(split(version, '.'), split(other, '.'), {}, number, number);
}

void GameLoadingProxy::onCreate() {
  SettingsStore& settings = settingsStore();
  const std::string package_version = utils::getVersionName();
  if (settings.getString(VIEW_VERSION_KEY).empty()) settings.setString(VIEW_VERSION_KEY, package_version);
  view_version_ = std::max(settings.getString(VIEW_VERSION_KEY), package_version, isOlderVersion);

  const std::string stored = settings.getString(COMMON_VERSION_KEY);
  const int level = parsePatchLevel(stored).value_or(0);
  const bool patched = level > baseLevel() && level < baseLevel() + LEVELS_PER_BIG_VERSION && findFolder(stored);
  if (!patched) settings.setString(COMMON_VERSION_KEY, std::string(BASE_VERSION));
  version_ = settings.getString(COMMON_VERSION_KEY);
  deletePatchFolders(patched ? patchFolder() : Path());
}

void GameLoadingProxy::saveVersion(std::string common_version, std::string view_version) {
  version_ = std::move(common_version);
  view_version_ = std::move(view_version);
  settingsStore().setString(VIEW_VERSION_KEY, view_version_);
  settingsStore().setString(COMMON_VERSION_KEY, version_);
}

bool GameLoadingProxy::wipePatches() {
  // Even after a failure no patch is whole; with the base version stored, the next start tries again.
  saveVersion(std::string(BASE_VERSION), view_version_);
  return deletePatchFolders({});
}

Path GameLoadingProxy::patchFolderOf(std::string_view version) {
  return resources().writablePath() / fmt::format("{}{}", PATCH_FOLDER_PREFIX, parsePatchLevel(version).value_or(0));
}

void GameLoadingProxy::mountPatches() const { resources().addRootInFront(patchFolder() / "res"); }

void GameLoadingProxy::createAuthSocket() {
  const auto offer_retry = [this] {
    showConfirm(tr("SERVER_CONNECT_FAILED"), {*this, [] { socketMgr().connect(AUTH_NAME); }});
  };
  socketMgr().createSocket(AUTH_NAME, retrieveDebugProxy().authEndpoint());
  socketMgr().registerSocketEventHandler(AUTH_NAME, *this,
                                         {.connected = [] { sendNotification(NOTI_SERVER_AUTH_CONNECT); },
                                          .connect_failure = offer_retry,
                                          .auto_reconnect = [] { logInfo("Auto reconnect auth server"); }});
  socketMgr().connect(AUTH_NAME);
}

void GameLoadingProxy::closeAuthSocket() { socketMgr().closeSocket(AUTH_NAME); }

void GameLoadingProxy::createPatchSocket(Callback<const pb::patch::FetchRsp&> on_reply) {
  patch_query_.dropCallbacks();
  socketMgr().replaceSocket(PATCH_NAME, retrieveDebugProxy().patchEndpoint());
  socketMgr().registerSocketEventHandler(PATCH_NAME, *this,
                                         {.connected = [this, on_reply] { requestVersion(on_reply); },
                                          .connect_failure = [] { socketMgr().connect(PATCH_NAME); },
                                          .auto_reconnect = [] { logInfo("Auto reconnect patch server"); }});
  socketMgr().connect(PATCH_NAME);
}

void GameLoadingProxy::requestVersion(const Callback<const pb::patch::FetchRsp&>& on_reply) {
  auto fetch = request(*this, pb::CSPatchCmd_Fetch);
  fetch->set_version(version_);
  fetch->set_platform(utils::platformName());
  fetch->set_channel(CHANNEL);
  // A refusal says nothing about whether the client is up to date.
  fetch.onFailure([this, on_reply](int result) {
    if (result == NO_REPLY) return;
    logWarn("The patch server refused with {}", result);
    scheduler().after(patch_query_, RETRY_SECONDS, [this, on_reply] { requestVersion(on_reply); });
  });
  fetch.send([this, on_reply](const pb::patch::FetchRsp& reply) {
    // The note is the address of a page shown in a web view.
    notice = utils::isWebPage(reply.note()) ? reply.note() : "";
    if (notice.empty() && !reply.note().empty()) logWarn("The patch server's note is no web page: {}", reply.note());
    on_reply(reply);
  });
}

}  // namespace tarvo
