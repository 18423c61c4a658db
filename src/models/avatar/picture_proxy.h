// The pictures of players' social accounts, downloaded once a day and kept in the writable folder with an index of
// what was fetched when. Heads that show such a picture ask for it with EVENT_PICTURE_WANTED and take it from
// EVENT_PICTURE_READY.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/calendar.h"
#include "base/files.h"
#include "base/json.h"
#include "frame/facade.h"

namespace tarvo {

struct OpenIdOfPlayer;

class PictureProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PictureProxy";
  static constexpr std::string_view FACEBOOK_FOLDER = "fb/";
  static constexpr std::string_view DATA_FILE_NAME = "fb_picture_info.json";
  static constexpr TimeStamp EXPIRED_TIME = 86400;
  static constexpr int PICTURE_SIDE = 85;

  struct Entry {
    std::int64_t uid = 0;
    bool complete = false;
    TimeStamp complete_time = 0;
    std::optional<std::string> open_id;
  };

  // Shows the stored picture when there is one, and fetches whatever is missing: the open id, the address, the file.
  void setPictureByUid(std::int64_t uid);
  void onOpenIdReady(const OpenIdOfPlayer& player);

  void serialize() const;
  void unserialize();

  const Entry* entry(std::int64_t uid) const;
  // "fb<open id>.jpg" in the picture folder; none for an open id that is not letters and digits alone.
  std::optional<Path> picturePath(std::string_view open_id) const;

 private:
  void onCreate() override;
  void requestAddress(std::int64_t uid);
  void download(std::int64_t uid, const std::string& open_id, const std::string& address);

  Path folder_;
  Path index_file_;
  std::map<std::string, Entry> data_;  // by the player's id in decimal
};

inline PictureProxy& retrievePictureProxy() { return retrieveProxy<PictureProxy>(); }

}  // namespace tarvo
