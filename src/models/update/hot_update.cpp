#include "models/update/hot_update.h"

#include <algorithm>

#include "base/file_text.h"
#include "base/log.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "frame/flags.h"
#include "frame/phone.h"
#include "frame/socket_mgr.h"
#include "models/update/game_loading_proxy.h"
#include "platform/http_client.h"
#include "platform/zip_reader.h"
#include "proto/patch.pb.h"

namespace tarvo {
namespace {

constexpr double QUERY_INTERVAL = 5;
// Long enough to read the error, and to spare a server that is in trouble.
constexpr double RETRY_DELAY = 1;
constexpr std::size_t MAX_PACKAGE_SIZE = 256 << 20;
constexpr std::size_t MAX_UNPACKED_SIZE = 512 << 20;

Result<> writePatchFiles(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (auto written = writeFileAtomic(GameLoadingProxy::patchFolder() / name, bytes); !written) return written;
  }
  return {};
}

}  // namespace

void HotUpdate::start() {
  const Path folder = retrieveGameLoadingProxy().patchFolder();
  if (!utils::checkDirOk(folder) || !utils::checkDirOk(folder / "res")) return finish("UPDATE_CREATE_DIR_FAIL");
  if (!flags().UPDATE_ENABLE) return finish("UPDATE_DEBUG_SKIP");
  show(Stage::QUERYING, tr("UPDATE_GET_VERSION"));
  query_timer_ = scheduler().every(*this, QUERY_INTERVAL, [this] { query(); });
  query();
}

void HotUpdate::query() {
  retrieveGameLoadingProxy().createPatchSocket({*this, [this](const auto& reply) { onVersionReply(reply); }});
}

void HotUpdate::onVersionReply(const pb::patch::FetchRsp& reply) {
  query_timer_.cancel();
  socketMgr().closeSocket(PATCH_NAME);
  if (!reply.version().version().empty()) {
    store_link_ = reply.version().store();
    store_fallback_ = reply.version().url();
    return show(Stage::NEEDS_PACKAGE, "");
  }
  listPatches(reply);
  if (patches_.empty()) {
    percent_ = 100;
    finish(reply.patchinfo().patchs().empty() ? "UPDATE_IS_NEWEST" : "UPDATE_ERROR_NO_NEW_VERSION");
  } else if (phoneBridge().isOnWifi()) {
    download();
  } else {
    show(Stage::CONFIRMING, "");
  }
}

void HotUpdate::listPatches(const pb::patch::FetchRsp& reply) {
  const auto installed = parsePatchLevel(retrieveGameLoadingProxy().version());
  for (const pb::patch::Patch& offered : reply.patchinfo().patchs()) {
    const auto label = PatchLabel::parse(offered.name());
    if (!label || label->level <= installed) {
      logWarn("The patch {} is no newer version and is left out", offered.name());
      continue;
    }
    patches_.push_back({*label, offered.cdnaddr(), offered.size()});
    total_size_ += offered.size();
  }
  std::ranges::stable_sort(patches_, {}, [](const Patch& patch) { return patch.label.level; });
}

void HotUpdate::confirmDownload() {
  if (stage_ == Stage::CONFIRMING) download();
}

void HotUpdate::openStorePage() const { utils::openApp(store_link_, store_fallback_); }

std::string HotUpdate::totalSizeText() const { return tr("UPDATE_FILE_TOTAL_SIZE", utils::humanSize(total_size_)); }

void HotUpdate::download() {
  download_started_ = scheduler().now();
  httpClient().send({.url = patches_.front().address, .max_size = MAX_PACKAGE_SIZE}, *this,
                    std::bind_front(&HotUpdate::onDownloaded, this), std::bind_front(&HotUpdate::onProgress, this));
  // After an error, its text stays until bytes arrive again.
  if (stage_ != Stage::DOWNLOADING) onProgress(0);
}

void HotUpdate::onProgress(std::size_t bytes) {
  const double done = finished_size_ + bytes;
  percent_ = std::clamp(100 * ratio(done, total_size_), 0.0, 100.0);
  if (bytes > 0) speed_ = tr("UPDATE_SPEED", utils::humanSize(ratio(bytes, scheduler().now() - download_started_)));
  show(Stage::DOWNLOADING, tr("UPDATE_PROGRESS", utils::humanSize(done), utils::humanSize(total_size_)));
}

// The version is stored last: whatever goes wrong before, the next attempt fetches this patch again.
void HotUpdate::onDownloaded(const HttpResponse& response) {
  if (!response.ok()) return retryAfter("UPDATE_ERROR_NETWORK", fmt::format("{} {}", response.status, response.error));
  const auto files = readZip(response.body, MAX_UNPACKED_SIZE);
  if (!files) return retryAfter("UPDATE_ERROR_UNCOMPRESS", files.error());
  if (const auto written = writePatchFiles(*files); !written) {
    return retryAfter("UPDATE_ERROR_CREATE_FILE", written.error());
  }
  const Patch& patch = patches_.front();
  retrieveGameLoadingProxy().saveVersion(patch.label.common_version, patch.label.view_version);
  finished_size_ += patch.size;
  patches_.pop_front();
  patches_.empty() ? finish("UPDATE_APPLY_PATCH") : download();
}

void HotUpdate::retryAfter(std::string_view error_key, const std::string& reason) {
  logWarn("The patch {} failed: {}", patches_.front().label.common_version, reason);
  speed_.clear();
  show(Stage::DOWNLOADING, tr(error_key));
  scheduler().after(*this, RETRY_DELAY, [this] { download(); });
}

void HotUpdate::finish(std::string_view status_key) {
  speed_.clear();
  show(Stage::FINISHED, tr(status_key));
  scheduler().nextFrame(*this, [this] { finished(); });
}

void HotUpdate::show(Stage stage, std::string status) {
  stage_ = stage;
  status_ = std::move(status);
  changed();
}

}  // namespace tarvo
