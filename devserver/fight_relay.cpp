/*
 * Runs each match as a numbered stream of frames to its human sides. open files a match under an
 * id in matches_ and that id under each human's uid in match_of_; close removes both, and the
 * lookups rely on the two maps agreeing. loaded, act and heard reset a match's idle time, while
 * tick drives its clock: step sends the begin once, then the empty frames. A play borrows the
 * number of the next empty frame and is kept, so that loaded can replay it to a client that comes
 * back.
 */
#include "devserver/fight_relay.h"

#include "base/log.h"
#include "battle/record/record_text.h"
#include "proto/qfight.h"

namespace tarvo::devserver {
namespace {

using namespace pb::qfight;

constexpr int LOWEST_ICON_EMOTE = 1;
constexpr int HIGHEST_ICON_EMOTE = 4;
constexpr int LOWEST_PHRASE = 101;
constexpr int HIGHEST_PHRASE = 104;

Envelope framePush(int seq, std::string_view action) {
  Ntf push;
  push.set_cmd(Ntf::CSFightNtfCmd_Frame);
  NtfFrame& frame = *push.mutable_ntfparam()->mutable_frame();
  frame.set_frameseq(seq);
  frame.set_action(std::string(action));
  return Envelope::push(pb::CS_MSGID_FIGHT_NTF.id, push);
}

Envelope beginPush() {
  Ntf push;
  push.set_cmd(Ntf::CSFightNtfCmd_Begin);
  push.mutable_ntfparam()->mutable_begin();
  return Envelope::push(pb::CS_MSGID_FIGHT_NTF.id, push);
}

// Both ranges include their ends: 4 and 101 pass, 5 and 100 do not.
bool isEmote(int id) {
  return (id >= LOWEST_ICON_EMOTE && id <= HIGHEST_ICON_EMOTE) || (id >= LOWEST_PHRASE && id <= HIGHEST_PHRASE);
}

// A card from outside the deck has no place in it. One that a skill gave in the battle is numbered after the deck's.
bool isOwnCard(const FightRelay::Side& side, const UnitBasicData& card) {
  // With 20 numbered cards, number 21 passes whatever its id, while number 5 needs an id from the
  // side's cards.
  return card.deck_index > 0 && (side.cards.contains(card.id) || card.deck_index > side.numbered);
}

}  // namespace

std::map<Uid, std::string> FightRelay::open(std::array<Side, 2> sides,
                                            const std::function<std::string()>& draw_ticket) {
  for (const Side& side : sides) {
    // Robot sides are not filed in match_of_, so only a human has an earlier match to drop.
    if (!side.robot) close(side.uid);
  }
  const int id = next_id_++;
  Match& match = matches_[id];
  match.sides = std::move(sides);
  std::map<Uid, std::string> tickets;
  for (const Side& side : match.sides) {
    if (side.robot) continue;
    match_of_[side.uid] = id;
    tickets[side.uid] = draw_ticket();
    match.tickets[tickets[side.uid]] = side.uid;
  }
  return tickets;
}

void FightRelay::close(Uid uid) {
  const auto found = match_of_.find(uid);
  if (found == match_of_.end()) return;
  const int id = found->second;
  // The uids go first, as they are read from the match that the next line erases.
  for (const Side& side : matches_.at(id).sides) match_of_.erase(side.uid);
  matches_.erase(id);
}

FightRelay::Match* FightRelay::matchOf(Uid uid) {
  const auto found = match_of_.find(uid);
  return found == match_of_.end() ? nullptr : &matches_.at(found->second);
}

std::optional<int> FightRelay::framesSent(Uid uid) const {
  const auto found = match_of_.find(uid);
  if (found == match_of_.end()) return std::nullopt;
  // A play does not advance next_frame, so this grows with the empty frames alone: after frames 0
  // to 6 it is 7.
  return matches_.at(found->second).next_frame;
}

std::optional<Uid> FightRelay::holderOf(std::string_view ticket) const {
  for (const auto& [id, match] : matches_) {
    if (const auto holder = match.tickets.find(ticket); holder != match.tickets.end()) return holder->second;
  }
  return std::nullopt;
}

void FightRelay::loaded(Uid uid, FightInfo& info) {
  Match* match = matchOf(uid);
  if (!match) return;
  match->loaded.insert(uid);
  match->idle = 0;
  info.set_curframeseq(match->next_frame);
  info.set_isbegin(match->begun ? 1 : 0);
  // Only plays are listed; the current frame number stands for the empty frames.
  for (const Frame& action : match->actions) {
    FightInfo::Entry& entry = *info.add_actionlist();
    entry.set_action(action.action);
    entry.set_seq(action.seq);
  }
}

bool FightRelay::act(Uid uid, std::string_view action) {
  Match* match = matchOf(uid);
  if (!match || !match->begun) return false;
  const auto side = std::ranges::find(match->sides, uid, &Side::uid);
  const auto operation = operationFromText(action);
  const Camp camp = campOfSide(static_cast<std::size_t>(side - match->sides.begin()));
  if (!operation || operation->camp != camp || !isOwnCard(*side, operation->unit_basic_data)) {
    logWarn("[stand-in] The fight relay dropped a play of player {} that is not theirs to make", uid);
    return false;
  }
  match->idle = 0;
  // Kept and sent under the same number, so that a replay matches the live stream. The empty frame
  // of that number goes out later, from step.
  match->actions.push_back({match->next_frame, std::string(action)});
  send(*match, framePush(match->next_frame, action));
  return true;
}

bool FightRelay::emote(Uid uid, int emotion_id) {
  Match* match = matchOf(uid);
  if (!match || !isEmote(emotion_id)) return false;
  Ntf push;
  push.set_cmd(Ntf::CSFightNtfCmd_Emotion);
  NtfEmotion& emotion = *push.mutable_ntfparam()->mutable_emotion();
  emotion.set_emotionid(emotion_id);
  emotion.set_senderuid(uid);
  send(*match, Envelope::push(pb::CS_MSGID_FIGHT_NTF.id, push));
  return true;
}

void FightRelay::heard(Uid uid) {
  if (Match* match = matchOf(uid)) match->idle = 0;
}

void FightRelay::send(const Match& match, const Envelope& push) const {
  for (const Side& side : match.sides) {
    if (!side.robot) deliver_(side.uid, push);
  }
}

void FightRelay::tick(double elapsed_seconds) {
  latest_lateness_ = 0;
  std::vector<Uid> abandoned;
  for (auto& [id, match] : matches_) {
    match.idle += elapsed_seconds;
    if (match.idle > ABANDONED_AFTER)
      abandoned.push_back(match.sides[0].robot ? match.sides[1].uid : match.sides[0].uid);
    step(match, elapsed_seconds);
  }
  // close erases from matches_, so it has to wait until the loop over that map has ended.
  for (const Uid uid : abandoned) {
    logInfo("[stand-in] The fight relay gave up the silent match of player {}", uid);
    close(uid);
  }
}

void FightRelay::step(Match& match, double elapsed_seconds) {
  if (!match.begun) {
    const auto humans = std::ranges::count_if(match.sides, [](const Side& side) { return !side.robot; });
    // The wait runs from the first load; while no human has loaded, the match does not begin.
    if (!match.loaded.empty()) match.loading += elapsed_seconds;
    if (std::ssize(match.loaded) < humans && match.loading < BEGIN_WITHOUT_AFTER) return;
    match.begun = true;
    match.due_in = FRAME_INTERVAL;
    return send(match, beginPush());
  }
  match.due_in -= elapsed_seconds;
  // A slow tick is caught up frame by frame and the rest is carried over. With due_in at 0.025 and
  // 0.3 seconds gone, it starts at -0.275, sends three frames and ends at 0.1; the lateness noted
  // is 0.275.
  for (; match.due_in <= 0; match.due_in += FRAME_INTERVAL) {
    latest_lateness_ = std::max(latest_lateness_, -match.due_in);
    send(match, framePush(match.next_frame++, ""));
  }
}

}  // namespace tarvo::devserver
