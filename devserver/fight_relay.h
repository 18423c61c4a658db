// The fight server of ranked matches: it steps both clients of a match in lock step. Once every human side has loaded
// it sends the begin, then an empty frame every tick; each play goes to both as a frame of its own, stamped with the
// tick at which it applies. A client that loads late or comes back gets all frames so far in one reply.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/battle_define.h"
#include "wire/envelope.h"

namespace TarvoProto::qfight {
class FightInfo;
}

namespace tarvo::devserver {

class FightRelay {
 public:
  static constexpr double FRAME_INTERVAL = 0.125;
  // A match that nobody has spoken in, nor kept a fight link open for, so long is given up.
  static constexpr double ABANDONED_AFTER = 120;
  // A side that has loaded waits no longer than this for the other: the match then begins without it, which may
  // still join, catching up.
  static constexpr double BEGIN_WITHOUT_AFTER = 15;

  struct Side {
    Uid uid = 0;
    bool robot = false;     // played by the other side's client; never connects
    std::set<int> cards{};  // that it may play, its lord's included
    int numbered = 0;       // of the deck's cards, which are numbered from 1 as they are dealt
  };
  struct Frame {
    int seq = 0;
    std::string action;  // empty for an empty frame
  };
  // Sends a push to a player's fight link.
  using Deliver = std::function<void(Uid, const Envelope&)>;

  explicit FightRelay(Deliver deliver) : deliver_(std::move(deliver)) {}

  // The attacker first. Answers each human side's ticket, by uid; a side's earlier match is forgotten.
  std::map<Uid, std::string> open(std::array<Side, 2> sides, const std::function<std::string()>& draw_ticket);
  // Forgets the match of that player, for both sides: it has been reported.
  void close(Uid uid);
  bool inMatch(Uid uid) const { return match_of_.contains(uid); }
  // The frames sent so far in the player's match, empty ones and plays, or nothing when it has no match.
  std::optional<int> framesSent(Uid uid) const;
  std::size_t matchCount() const { return matches_.size(); }

  // The player whose ticket it is, or nothing.
  std::optional<Uid> holderOf(std::string_view ticket) const;
  // The side has loaded: the catch-up so far. A second report, after a reconnection, gets it again.
  void loaded(Uid uid, TarvoProto::qfight::FightInfo& info);
  // Answers whether the play was taken. It must be the sender's camp's, and of a card of the sender's deck or one
  // given in the battle. The clients check the rest, which only the battle knows, and play the deck's own card
  // whatever the play says of it.
  bool act(Uid uid, std::string_view action);
  bool emote(Uid uid, int emotion_id);
  // The side's fight link is open: a match whose decks are spent goes on to its end although nobody plays.
  void heard(Uid uid);

  // Sends what is due: begins, and the empty frames of the time that has passed.
  void tick(double elapsed_seconds);

  // How late the frames of the last tick() were, at most, against when they were due: for the benchmark.
  double latestLateness() const { return latest_lateness_; }

 private:
  struct Match {
    std::array<Side, 2> sides;
    std::map<std::string, Uid, std::less<>> tickets;
    std::set<Uid> loaded;
    bool begun = false;
    int next_frame = 0;
    double due_in = 0;   // until the next empty frame
    double idle = 0;     // since anyone spoke
    double loading = 0;  // since the first side loaded
    std::vector<Frame> actions;
  };

  Match* matchOf(Uid uid);
  void send(const Match& match, const Envelope& push) const;
  void step(Match& match, double elapsed_seconds);

  Deliver deliver_;
  int next_id_ = 1;
  std::map<int, Match> matches_;
  std::map<Uid, int> match_of_;
  double latest_lateness_ = 0;
};

// The camp of a match's side: the attacker's is CAMP_PLAYER on both clients.
constexpr Camp campOfSide(std::size_t side) { return side == 0 ? CAMP_PLAYER : CAMP_ENEMY; }

}  // namespace tarvo::devserver
