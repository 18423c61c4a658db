// The player's own panel: head, frame, name and gift codes; and the guide's progress, which the server keeps with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "models/player/player_data.h"

namespace TarvoProto::role_panel {
class CancelGuideRsp;
class FetchRsp;
}  // namespace TarvoProto::role_panel

namespace tarvo {

struct AvatarInfoRow;

// The `require` column of the frame table.
namespace HEAD_FRAME_REQUIRE_TYPE {
enum : int {
  ACTIVITY_FIRST_CHARGE = 1,
  QUALIFYING_STAGE_3,
  QUALIFYING_STAGE_4,
  QUALIFYING_STAGE_5,
  QUALIFYING_STAGE_6,
  QUALIFYING_STAGE_7,
  QUALIFYING_STAGE_8,
  DEFAULT,
};
}

struct HeadEntry {
  int id = 0;
  bool have = false;
  std::string icon_res{};
  bool fb_flag = false;  // the picture of the social account
};

struct HeadFrameEntry {
  int id = 0;
  bool is_unlock = false;
  const AvatarInfoRow* config = nullptr;
};

struct RenameTerms {
  bool is_first = true;
  int price = 0;  // diamonds
};

class PlayerInfoProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PlayerInfoProxy";

  const PlayerDataVO& rolepannelData() const;
  bool playerInfoDataReady() const { return player_info_data_ready_; }
  RenameTerms chgNameData() const;

  // The social picture, if any; the role's head; the owned heroes; the others.
  std::vector<HeadEntry> listAllHeadData() const;
  // The default frame, the unlocked ones, the locked ones.
  std::vector<HeadFrameEntry> listAllHeadFrameData() const;
  std::vector<HeadFrameEntry> listHeadFrameByType(int type) const;
  bool checkHeadFrameUnlock(const AvatarInfoRow& frame) const;

  void reqPlayerInfo();
  void reqChgHead(int head_value);
  void reqChgName(const std::string& name);
  void reqUseCDKey(const std::string& code);
  void reqSetVoice(int switch_value);
  // The packed progress of the main guide, or the id of one finished optional guide.
  void reqSetGuideMsg(int value);
  // Skips the whole guide; the callback hears whether that was done.
  void reqCancelGuide(Callback<bool> callback);

 private:
  void onFetch(const TarvoProto::role_panel::FetchRsp& reply);
  void onGuideSkipped(const TarvoProto::role_panel::CancelGuideRsp& reply, const Callback<bool>& callback);

  bool player_info_data_ready_ = false;
};

inline PlayerInfoProxy& retrievePlayerInfoProxy() { return retrieveProxy<PlayerInfoProxy>(); }

}  // namespace tarvo
