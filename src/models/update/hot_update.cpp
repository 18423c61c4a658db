#include "models/update/hot_update.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <set>

#include "base/file_text.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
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
// Long enough to read the error, and to spare a server that is in trouble: it doubles after each failure of a patch,
// and after the last attempt the client goes on with the data it has.
constexpr double RETRY_DELAY = 1;
constexpr int MAX_ATTEMPTS = 6;
constexpr std::size_t MAX_PACKAGE_SIZE = 256 << 20;
constexpr std::size_t MAX_UNPACKED_SIZE = 256 << 20;
constexpr std::size_t MAX_ENTRIES = 10000;

// A patch brings data under res/: texts, layouts, pictures, sounds and tables. Nothing that says which edition this is
// or whom it talks to, no code, and pictures and sounds only in the formats that the game ships.
bool isPatchData(const Path& name) {
  static const std::set<std::string, std::less<>> FOLDERS{
      "Effect", "UI_csd",    "UI_csd0", "UI_res0", "art",   "config", "herodata", "lang",
      "map",    "particles", "sheets",  "sound",   "story", "tables", "texts",    "tmx"};
  static const std::set<std::string, std::less<>> KINDS{".csv",    ".jpg", ".json", ".png", ".recipes",
                                                        ".sounds", ".tmx", ".txt",  ".wav", ".xml"};
  auto part = name.begin();
  if (part == name.end() || *part != "res" || ++part == name.end() || std::next(part) == name.end()) return false;
  return FOLDERS.contains(part->string()) && KINDS.contains(name.extension().string());
}

Result<> checkPackage(std::string_view body, std::int64_t listed_size, const std::string& listed_hash) {
  if (listed_size > 0 && std::ssize(body) != listed_size) {
    return Failure{fmt::format("{} bytes came where the list says {}", body.size(), listed_size)};
  }
  if (listed_hash.empty()) return {};
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(body.data()), body.size());
  if (toHex(hash) != toLowerAscii(listed_hash)) return Failure{"the archive is not the one that the list describes"};
  return {};
}

Result<> checkContents(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (!isPatchData(name)) return Failure{"a patch may not hold " + name};
  }
  return {};
}

// The next level's folder is made of the present one's files, as links, and the patch's, which replace links rather
// than write through them.
Result<> installPatch(const Path& present, const Path& next, const std::map<std::string, std::string>& files) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::remove_all(next, ignored);
  std::optional<Failure> failure;
  walkFolder(present, [&](const fs::directory_entry& entry) {
    if (failure) return;
    const Path copy = next / entry.path().lexically_relative(present);
    std::error_code error;
    if (entry.is_directory(error)) {
      if (!makeFolders(copy)) error = std::make_error_code(std::errc::io_error);
    } else if (entry.is_regular_file(error)) {
      makeFolders(copy.parent_path());
      fs::create_hard_link(entry.path(), copy, error);
      if (error) fs::copy_file(entry.path(), copy, error);
    }
    if (error) failure = Failure{fmt::format("cannot take over {}: {}", entry.path().string(), error.message())};
  });
  if (failure) return *failure;
  makeFolders(next / "res");
  for (const auto& [name, bytes] : files) {
    if (auto written = writeFileAtomic(next / name, bytes); !written) return written;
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
    patches_.push_back({*label, offered.cdnaddr(), offered.size(), offered.sha256()});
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

// All is checked before anything is written, and the version is stored last: whatever goes wrong before, the client
// keeps the version it had and fetches this patch again.
void HotUpdate::onDownloaded(const HttpResponse& response) {
  if (!response.ok()) return retryAfter("UPDATE_ERROR_NETWORK", fmt::format("{} {}", response.status, response.error));
  const Patch& patch = patches_.front();
  if (const auto checked = checkPackage(response.body, patch.size, patch.sha256); !checked) {
    return retryAfter("UPDATE_ERROR_UNCOMPRESS", checked.error());
  }
  const auto files = readZip(response.body, MAX_UNPACKED_SIZE, MAX_ENTRIES);
  if (!files) return retryAfter("UPDATE_ERROR_UNCOMPRESS", files.error());
  if (const auto allowed = checkContents(*files); !allowed)
    return retryAfter("UPDATE_ERROR_UNCOMPRESS", allowed.error());
  GameLoadingProxy& loading = retrieveGameLoadingProxy();
  const Path next = GameLoadingProxy::patchFolderOf(patch.label.common_version);
  if (const auto written = installPatch(loading.patchFolder(), next, *files); !written) {
    return retryAfter("UPDATE_ERROR_CREATE_FILE", written.error());
  }
  loading.saveVersion(patch.label.common_version, patch.label.view_version);
  finished_size_ += patch.size;
  attempts_ = 0;
  patches_.pop_front();
  patches_.empty() ? finish("UPDATE_APPLY_PATCH") : download();
}

void HotUpdate::retryAfter(std::string_view error_key, const std::string& reason) {
  logWarn("The patch {} failed: {}", patches_.front().label.common_version, reason);
  speed_.clear();
  if (++attempts_ >= MAX_ATTEMPTS) return finish("UPDATE_ERROR_GIVE_UP");
  show(Stage::DOWNLOADING, tr(error_key));
  scheduler().after(*this, RETRY_DELAY * (1 << (attempts_ - 1)), [this] { download(); });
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
