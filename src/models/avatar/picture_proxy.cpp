/*
 * Fetches players' social pictures, stores them as files and fires EVENT_PICTURE_READY with the
 * path. A request passes through up to three waits: for the player's open id, for the picture's
 * address and for the download. data_ holds the progress by uid between these steps, and each
 * callback looks its entry up again. The index file carries data_ over to the next run and is
 * written after each stored picture.
 */
#include "models/avatar/picture_proxy.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "base/resources.h"
#include "frame/server_config.h"
#include "models/avatar/events.h"
#include "models/login/login_proxy.h"
#include "models/player/notifications.h"
#include "models/player/player_about_proxy.h"
#include "platform/http_client.h"
#include "platform/phone_bridge.h"

namespace tarvo {
namespace {

constexpr int SHORTEST_OPEN_ID = 3;
constexpr int FIRST_GOOD_STATUS = 200;
constexpr int LAST_GOOD_STATUS = 206;

// Only such an id goes into a file name or an address.
bool isPlainId(std::string_view open_id) {
  // Both "a/b" and ".." fail here, while "abc123" passes. The parameter is unsigned char because
  // isalnum is undefined for negative values.
  return !open_id.empty() && std::ranges::all_of(open_id, [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string keyOf(std::int64_t uid) { return std::to_string(uid); }

}  // namespace

void PictureProxy::onCreate() {
  const Path& writable = resources().writablePath();
  folder_ = (writable / FACEBOOK_FOLDER).parent_path();  // without the closing "/"
  index_file_ = writable / DATA_FILE_NAME;
  makeFolders(folder_);
  std::error_code error;
  // A first run gets a file without a JSON object in it, from which unserialize leaves data_
  // empty.
  if (!std::filesystem::exists(index_file_, error)) (void)writeFileAtomic(index_file_, "\r\n");
  unserialize();
  ui_eventpool().registerEvent(EVENT_OPENID_READY, *this,
                               [this](const OpenIdOfPlayer& player) { onOpenIdReady(player); });
  ui_eventpool().registerEvent(EVENT_PICTURE_WANTED, *this, [this](std::int64_t uid) {
    if (retrieveLoginProxy().isFacebookLogin()) setPictureByUid(uid);
  });
}

const PictureProxy::Entry* PictureProxy::entry(std::int64_t uid) const {
  const auto found = data_.find(keyOf(uid));
  return found == data_.end() ? nullptr : &found->second;
}

// Only an id of letters and digits names a file, which then lies in the folder whatever the id is.
std::optional<Path> PictureProxy::picturePath(std::string_view open_id) const {
  if (!isPlainId(open_id)) return std::nullopt;
  return folder_ / fmt::format("fb{}.jpg", open_id);
}

void PictureProxy::setPictureByUid(std::int64_t uid) {
  auto [found, added] = data_.try_emplace(keyOf(uid), Entry{.uid = uid});
  Entry& held = found->second;
  if (const auto stored = picturePath(held.open_id.value_or("")); held.complete && stored) {
    // The stored picture is announced before its age is tested. With a complete_time of 1000 and
    // an expiry of 500, a request at 1499 ends here, and one at 1500 goes on to fetch again.
    ui_eventpool().fireEvent(EVENT_PICTURE_READY, uid, *stored);
    // A stale picture stays on show while it is fetched again.
    if (held.complete_time + EXPIRED_TIME > utils::getClineTimeStampInt()) return;
    // Needed for the new fetch, because download returns at once for an entry that is complete.
    held.complete = false;
  }
  if (!held.open_id) return retrievePlayerAboutProxy().reqOpenIdList({uid});
  requestAddress(uid);
}

// Continues a request that setPictureByUid left waiting for the open id. Players without an entry
// in data_ were not asked for here and are ignored.
void PictureProxy::onOpenIdReady(const OpenIdOfPlayer& player) {
  const auto found = data_.find(keyOf(player.uid));
  if (found == data_.end()) return;
  found->second.open_id = player.open_id;
  if (std::ssize(player.open_id) >= SHORTEST_OPEN_ID) requestAddress(player.uid);
}

// Gets the address in one of three ways: from the Android bridge as a string, from the iOS bridge
// in a record looked up by open id, or elsewhere from the server config. The open id travels along
// so that download can tell whether it still applies.
void PictureProxy::requestAddress(std::int64_t uid) {
  const std::string open_id = data_[keyOf(uid)].open_id.value_or("");
  if (!isPlainId(open_id)) return;
  if (utils::isAndroid()) {
    const BridgeCallback on_address{
        *this, [this, uid, open_id](const std::string& address) { download(uid, open_id, address); }};
    utils::callAndroidStaticMethod(SDK_WARP_CLS, "getUserPicture", {on_address, PICTURE_SIDE, PICTURE_SIDE, open_id});
  } else if (utils::isIOS()) {
    const BridgeRecordCallback on_addresses{*this, [this, uid, open_id](const BridgeRecord& addresses) {
                                              if (const auto address = addresses.find(open_id);
                                                  address != addresses.end())
                                                download(uid, open_id, address->second);
                                            }};
    utils::callOCStaticMethod(
        SDK_WARP_OC_CLS, "getUserPicture",
        {{"height", PICTURE_SIDE}, {"width", PICTURE_SIDE}, {"functionId", on_addresses}, {"userIds", open_id}});
  } else {
    download(uid, open_id, serverConfig().samplePictureUrl(open_id));
  }
}

// The picture is of the open id that it was asked for: when the server has named another meanwhile, it is dropped.
void PictureProxy::download(std::int64_t uid, const std::string& open_id, const std::string& address) {
  const auto found = data_.find(keyOf(uid));
  if (found == data_.end() || found->second.complete || address.empty()) return;
  httpClient().send({.url = address}, *this, [this, uid, open_id](const HttpResponse& response) {
    Entry& held = data_[keyOf(uid)];
    // Statuses 200 to 206 pass. After a 404, say, the entry stays incomplete, so the next request
    // for this player tries again.
    if (!response.error.empty() || response.status < FIRST_GOOD_STATUS || response.status > LAST_GOOD_STATUS) {
      logWarn("The picture of {} did not come: {} {}", uid, response.status, response.error);
      return;
    }
    if (held.open_id != open_id) return logWarn("The picture of {} came for an account that is no longer theirs", uid);
    const std::optional<Path> file = picturePath(open_id);
    // The write is the last operand, so it runs only when the path exists and its normalised
    // parent is the picture folder.
    if (!file || file->lexically_normal().parent_path() != folder_.lexically_normal() ||
        !writeFileAtomic(*file, response.body)) {
      return logWarn("The picture of {} could not be stored", uid);
    }
    // Reached only once the file is written, so neither the event nor the index names a picture
    // before it is stored.
    held.complete_time = utils::getClineTimeStampInt();
    held.complete = true;
    ui_eventpool().fireEvent(EVENT_PICTURE_READY, uid, *file);
    serialize();
  });
}

void PictureProxy::serialize() const {
  Json index = Json::object();
  for (const auto& [key, held] : data_) {
    Json& entry = index[key];
    entry = {{"uid", held.uid}, {"complete", held.complete}, {"complete_time", held.complete_time}};
    // An unknown open id is left out, so it is read back as nullopt and setPictureByUid asks for
    // it again.
    if (held.open_id) entry["open_id"] = *held.open_id;
  }
  if (!utils::serializeTableJson(index, index_file_)) logWarn("The index of pictures could not be written");
}

void PictureProxy::unserialize() {
  data_.clear();
  const std::optional<Json> index = utils::unserializeTableJson(index_file_);
  if (!index || !index->is_object()) return;
  for (const auto& [key, stored] : index->items()) {
    if (!stored.is_object()) continue;
    // Missing members get defaults: an entry with only a uid of 7 comes back incomplete, with time
    // 0 and no open id, and is fetched from the start.
    data_[key] = {.uid = jsonMember<std::int64_t>(stored, "uid").value_or(0),
                  .complete = jsonMember<bool>(stored, "complete").value_or(false),
                  .complete_time = jsonMember<TimeStamp>(stored, "complete_time").value_or(0),
                  .open_id = jsonMember<std::string>(stored, "open_id")};
  }
}

}  // namespace tarvo
