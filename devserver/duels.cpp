/*
 * Pairs two players for a duel in two ways: by an invitation to one friend, or by a challenge that
 * stands open to a whole union. One Duels object, shared by all the handlers registered at the
 * end, holds both kinds in memory. An apply request stores an entry and pushes the news to the
 * friend or the union; a fight request removes the entry and hands both players to the DuelMaker.
 * Refusing ends an invitation, while cancelling or signing out ends either kind.
 */
#include "devserver/duels.h"

#include <map>
#include <memory>

#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "proto/solo.h"

namespace tarvo::devserver {
namespace {

using namespace pb::solo;

constexpr int ERR_SOLO_NOT_FRIEND = 1014201;
constexpr int ERR_SOLO_OFFLINE = 1014202;
constexpr int ERR_SOLO_GONE = 1014203;
constexpr int ERR_SOLO_OWN = 1014204;
constexpr int ERR_LM_NOT_IN_UNION = 1012704;

bool online(const Player& player, Uid uid) {
  const auto players = player.server().playersOnline(GAME_NAME);
  return std::ranges::find(players, uid) != players.end();
}

Ntf push(Ntf::Cmd cmd) {
  Ntf ntf;
  ntf.set_cmd(cmd);
  return ntf;
}

// An open challenge of a union, which any other member may take.
struct Challenge {
  Uid uid = 0;
  // The union at the time of opening. It is not read again from the role, so a later withdrawal is
  // told to the union that saw the challenge, even if the challenger has changed unions.
  std::int64_t union_id = 0;
  std::int64_t time = 0;
};

// Kept for the run only: an invitation does not outlive the links that made it.
class Duels {
 public:
  explicit Duels(DuelMaker make) : make_(std::move(make)) {}

  void apply(Call& call, const ApplyReq& request) {
    if (request.type() == CSSoloType_Lm) return challenge(call);
    const Uid invited = request.frienduid();
    require(invited != call.uid() && areFriends(call, invited), ERR_SOLO_NOT_FRIEND);
    require(online(call, invited), ERR_SOLO_OFFLINE);
    // Keyed by the inviter, so each player has at most one invitation out. After inviting 7 and
    // then 8, only 8 can accept; 7 would get ERR_SOLO_GONE.
    invitations_[call.uid()] = invited;
    Ntf ntf = push(Ntf::CSSoloNtfCmd_Apply);
    *ntf.mutable_ntfparam()->mutable_apply()->mutable_roleinfo() = chatRole(call);
    call.other(invited).push(pb::CS_MSGID_SOLO_NTF, ntf);
  }

  void cancel(const Player& player, const CancelReq& request) {
    if (request.type() == CSSoloType_Lm) return withdraw(player);
    const auto invitation = invitations_.find(player.uid());
    // Having nothing to cancel is no error: leave() calls this for every player who signs out,
    // with or without an invitation.
    if (invitation == invitations_.end()) return;
    // The push needs the invited player's uid from the entry, so it comes before the erase, which
    // invalidates the iterator.
    player.other(invitation->second).push(pb::CS_MSGID_SOLO_NTF, push(Ntf::CSSoloNtfCmd_Cancel));
    invitations_.erase(invitation);
  }

  // A player who leaves the game takes their invitation and their challenge along.
  void leave(const Player& player) {
    // cancel() picks its path by the request's type, so a friend-type request is built here to
    // reach the invitation; withdraw() then covers the union's side.
    CancelReq friend_duel;
    friend_duel.set_type(CSSoloType_Friend);
    cancel(player, friend_duel);
    withdraw(player);
  }

  void fight(Call& call, const FightReq& request) {
    if (request.type() == CSSoloType_Lm) return take(call, request.soloid());
    const Uid inviter = request.uid();
    const auto invitation = invitations_.find(inviter);
    // The second half lets only the invited player accept. An invitation meant for someone else is
    // reported like one that no longer exists.
    require(invitation != invitations_.end() && invitation->second == call.uid(), ERR_SOLO_GONE);
    // The entry goes before the online check, so an invitation whose inviter turns out to be
    // offline is used up as well.
    invitations_.erase(invitation);
    require(online(call, inviter), ERR_SOLO_OFFLINE);
    make_(call.other(inviter), call);
  }

  void refuse(Call& call, const RefuseReq& request) {
    const auto invitation = invitations_.find(request.uid());
    // A refusal that comes too late, or for an invitation to someone else, is dropped without an
    // error, unlike an acceptance in fight().
    if (invitation == invitations_.end() || invitation->second != call.uid()) return;
    invitations_.erase(invitation);
    Ntf ntf = push(Ntf::CSSoloNtfCmd_Refuse);
    ntf.mutable_ntfparam()->mutable_refuse()->set_type(request.type());
    call.other(request.uid()).push(pb::CS_MSGID_SOLO_NTF, ntf);
  }

  void fetchLm(Call& call, FetchLmRsp& reply) {
    const std::int64_t union_id = call.state<Role>().union_id;
    if (union_id == 0) return;
    // The map is ordered by id, so the oldest challenges come first. The caller's own challenge is
    // listed too.
    for (const auto& [id, open] : challenges_) {
      if (open.union_id == union_id) *reply.add_solos() = describe(call.other(open.uid), id, open);
    }
  }

 private:
  void challenge(Call& call) {
    const std::int64_t union_id = call.state<Role>().union_id;
    require(union_id != 0, ERR_LM_NOT_IN_UNION);
    // Keeps each player to one open challenge, which withdraw() relies on as it removes only the
    // first it finds. The union hears of the old one's end before the new one's start.
    withdraw(call);
    const std::int64_t id = next_id_++;
    challenges_[id] = {.uid = call.uid(), .union_id = union_id, .time = call.now()};
    Ntf ntf = push(Ntf::CSSoloNtfCmd_LmApply);
    *ntf.mutable_ntfparam()->mutable_lmapply() = describe(call, id, challenges_[id]);
    tellUnion(call, union_id, ntf);
  }

  // The player's own open challenge, if there is one, is withdrawn.
  void withdraw(const Player& call) {
    const auto own = std::ranges::find(challenges_, call.uid(), [](const auto& entry) { return entry.second.uid; });
    if (own == challenges_.end()) return;
    Ntf ntf = push(Ntf::CSSoloNtfCmd_LmCancel);
    // The id and the union are read out before the erase, since `own` is invalid after it.
    ntf.mutable_ntfparam()->mutable_lmcancel()->set_soloid(own->first);
    const std::int64_t union_id = own->second.union_id;
    challenges_.erase(own);
    tellUnion(call, union_id, ntf);
  }

  void take(Call& call, std::int64_t id) {
    const auto open = challenges_.find(id);
    require(open != challenges_.end() && open->second.union_id == call.state<Role>().union_id, ERR_SOLO_GONE);
    require(open->second.uid != call.uid(), ERR_SOLO_OWN);
    // A copy, because the uid and the union are still needed after the entry is erased.
    const Challenge taken = open->second;
    // Checked before the erase, so a challenge whose owner is offline stays listed, in contrast to
    // an invitation in fight().
    require(online(call, taken.uid), ERR_SOLO_OFFLINE);
    challenges_.erase(open);
    Ntf ntf = push(Ntf::CSSoloNtfCmd_LmFight);
    LmFightNtf& fought = *ntf.mutable_ntfparam()->mutable_lmfight();
    fought.set_soloid(id);
    fought.set_firstname(call.other(taken.uid).state<Role>().name);
    fought.set_secondname(call.state<Role>().name);
    tellUnion(call, taken.union_id, ntf);
    make_(call.other(taken.uid), call);
  }

  static LmSolo describe(const Player& challenger, std::int64_t id, const Challenge& open) {
    LmSolo solo;
    *solo.mutable_roleinfo() = chatRole(challenger);
    solo.set_soloid(id);
    solo.set_time(open.time);
    return solo;
  }

  // Reaches the members who are online now, by their present union; this includes the sender if
  // they are among them.
  static void tellUnion(const Player& player, std::int64_t union_id, const Ntf& ntf) {
    for (const Uid uid : player.server().playersOnline(GAME_NAME)) {
      const Player member = player.other(uid);
      if (member.state<Role>().union_id == union_id) member.push(pb::CS_MSGID_SOLO_NTF, ntf);
    }
  }

  DuelMaker make_;
  std::map<Uid, Uid> invitations_;  // by the inviter
  std::map<std::int64_t, Challenge> challenges_;
  // Only ever counts up during a run, so the id of a challenge that is gone never comes to mean a
  // newer one.
  std::int64_t next_id_ = 1;
};

}  // namespace

void installDuels(DevServer& server, DuelMaker make) {
  // Each handler captures a copy of this pointer, so all of them work on the same two maps and the
  // object lives as long as any handler does.
  auto duels = std::make_shared<Duels>(std::move(make));
  server.on(pb::CSSoloCmd_Apply, [duels](Call& call, const ApplyReq& request, auto&) { duels->apply(call, request); });
  server.on(pb::CSSoloCmd_Cancel,
            [duels](Call& call, const CancelReq& request, auto&) { duels->cancel(call, request); });
  server.on(pb::CSSoloCmd_Fight, [duels](Call& call, const FightReq& request, auto&) { duels->fight(call, request); });
  server.on(pb::CSSoloCmd_Refuse,
            [duels](Call& call, const RefuseReq& request, auto&) { duels->refuse(call, request); });
  server.on(pb::CSSoloCmd_FetchLm,
            [duels](Call& call, const auto&, FetchLmRsp& reply) { duels->fetchLm(call, reply); });
  server.onSignOut(GAME_NAME, [duels](const Player& player) { duels->leave(player); });
}

}  // namespace tarvo::devserver
