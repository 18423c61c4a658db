// The client's side of the chat server: its connection, which friends, mail and broadcasts share, and the two public
// channels, world chat and union chat. Other features post into chat through it: union events, the red envelope's
// world line, union duel invitations.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/scheduler.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/chat/chat_data_vo.h"

namespace TarvoProto::msgcenter {
class LoginRsp;
class DistributionRsp;
class CustomLmRsp;
class LmEntry;
}  // namespace TarvoProto::msgcenter
namespace TarvoProto::chat_ntf {
class Ntf;
}

namespace tarvo {

struct UnionNotice;

// The events of a union that its members' chat shows; the numbers are the chat server's.
enum class CustomLmType {
  CustomLmType_New = 1,
  CustomLmType_Contribution = 2,
  CustomLmType_Exchange = 3,
  CustomLmType_DoBuild = 4
};

// A union duel that a member offers, as the duel model hears of it.
struct UnionDuelOffer {
  ChatRole role;
  std::int64_t seq = 0;
  std::optional<TimeStamp> time;
};

class MsgCenterProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.MsgCenterProxy";
  // How long a lost chat connection waits before it is made again.
  static constexpr double RECONNECT_DELAY = 5;

  // The connection, to the address that the game server gave; an existing one is used as it is.
  void createMsgSvrSocket();
  void closeMsgSvrSocket();

  bool reqLoginSvr();
  // False, sending nothing, without a union.
  bool reqSendUnionMsg(const std::string& text);
  // A feature's own world line, such as a red envelope's tag, goes as SPECIAL_WORLD.
  void reqSendWorldMsg(const std::string& text, CHAT_TYPE type = CHAT_TYPE::WORLD);
  // False, sending nothing, without a union.
  bool reqSendUnionCustomMsg(CustomLmType type, int item_id = 0, int item_num = 0, int build_type = 0);
  // After the player's head, name or level changed; quietly, and not at all while the link is down.
  void reqRefreshPlayerInfo();

  void onUnionChg();
  // A line said by anyone, as the chat server spreads it; the gallery, which has no server, says its own.
  void onLineSaid(const TarvoProto::msgcenter::DistributionRsp& reply);
  // What the chat server pushes besides lines.
  void onUnionStorageRefresh();
  void onUnionNotice(const std::vector<int>& u_param, const std::vector<std::string>& str_param,
                     const std::vector<std::int64_t>& ul_param);
  void onTalkLimit(std::int64_t uid);

  // The union duels, from the duel model's fetch and pushes.
  void mergeLMMsg(const std::vector<UnionDuelOffer>& offers);
  void pushSoloMsg(const ChatRole& role, std::int64_t seq);
  void changeSoloMsg(std::string_view first_name, std::string_view second_name, std::int64_t seq);
  void deleteSoloMsg(std::int64_t seq);

  // Mutes a player until the next login, on this device only.
  void reqDisableSpeak(std::int64_t uid);

  // The lines to show, oldest first, without muted or barred players.
  std::vector<ChatDataVO> listWordMsg() const;
  std::vector<ChatDataVO> listUnionMsg() const;

  Verdict checkWorldSpeakEnabled() const;
  // With `offer_gold`, a player short of the fee is shown where gold is had.
  Verdict checkWorldSpeak(bool offer_gold) const;
  Verdict checkMsgLenghtLimit(std::string_view text) const;

  int worldSpeakFee() const { return world_speak_fee_; }
  std::optional<TimeStamp> worldSpeakTime() const { return world_speak_time_; }
  bool isReconnectPending() const { return reconnect_.active(); }

 private:
  void onCreate() override;
  void onRemove() override;

  void onLogin(const TarvoProto::msgcenter::LoginRsp& reply);
  void onLoginRefused(int result);
  void applyHistory(const TarvoProto::msgcenter::LoginRsp& reply, std::size_t union_mark, std::size_t world_mark);
  std::optional<ChatDataVO> unionHistoryLine(const TarvoProto::msgcenter::LmEntry& entry) const;
  void onUnionEvent(const TarvoProto::msgcenter::CustomLmRsp& reply);
  void onTip(const TarvoProto::chat_ntf::Ntf& tip);
  std::optional<ChatDataVO> unionNoticeLine(const UnionNotice& notice) const;
  void afterLogin();

  void reconnectMsgSvr(double delay = 1);
  void changed() const;

  std::vector<ChatDataVO> union_msgs_;
  std::vector<ChatDataVO> word_msgs_;
  std::set<std::int64_t> disable_list_;
  std::optional<std::set<std::int64_t>> world_limits_;
  int world_speak_fee_ = 0;
  int msg_max_characters_ = 0;
  std::optional<TimeStamp> world_speak_time_;
  int logins_ = 0;              // so that the history of a login answered later than a newer one is not applied
  bool login_refused_ = false;  // since the last login that was let in
  Timer reconnect_;
};

inline MsgCenterProxy& retrieveMsgCenterProxy() { return retrieveProxy<MsgCenterProxy>(); }

}  // namespace tarvo
