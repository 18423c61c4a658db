// Duels between friends and union members: invitations, their answers and the union's open challenges. Once the
// server pairs both sides the duel comes as a made match of type 1, which the ranked match client fights. It also
// keeps whether a duel may be offered: not while a battle loads or runs, so that an invitation never lands in the
// middle of one.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/facade.h"

namespace TarvoProto::solo {
class Ntf;
}

namespace tarvo {

// The numbers of the duel messages.
enum class SoloType : int { FRIEND = 1, UNION = 2 };
enum class SoloRefuseType : int { COMM = 1, FIGHT = 2 };

class SoloProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.SoloProxy";

  bool canSolo() const { return can_solo_; }
  void setCanSolo(bool can_solo) { can_solo_ = can_solo; }
  std::optional<SoloType> applyType() const { return apply_type_; }

  // A friend's uid, or none for a union challenge.
  void applyReq(SoloType type, std::optional<std::int64_t> friend_uid = std::nullopt);
  void cancelReq(SoloType type);
  // Accepts a friend's invitation by their uid, or a union challenge by its sequence number.
  void fightReq(SoloType type, std::optional<std::int64_t> uid, std::optional<std::int64_t> solo_id = std::nullopt);
  void refuseReq(SoloRefuseType type, std::int64_t uid);
  // The union's open challenges, for its chat.
  void fetchLm();

  // For tests: what a push does.
  void onPush(const TarvoProto::solo::Ntf& push);

 private:
  void onCreate() override;
  void onInvited(std::int64_t uid, const std::string& name);
  void onRefused(int type);

  bool can_solo_ = true;
  std::optional<SoloType> apply_type_;
};

inline SoloProxy& retrieveSoloProxy() { return retrieveProxy<SoloProxy>(); }

}  // namespace tarvo
