// What the fight server can send to a ranked match, and what a client can send to the relay. The input is a list of
// messages, each a byte that picks the kind, two bytes of length and the content: an empty frame (a number), a frame
// with an operation (its text), a loading reply's catch-up (an encoded FightInfo), a play sent to the relay, or bytes
// of the ping link's echoes.
#include <cstdint>

#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "devserver/fight_relay.h"
#include "fuzz/fuzzing.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/qualifying/events.h"
#include "models/qualifying/fight_proxy.h"
#include "proto/qfight.pb.h"

namespace tarvo {
namespace {

constexpr int MOST_MESSAGES = 200;
constexpr std::uint64_t SEED = 11;
constexpr Uid ATTACKER = 1001;
constexpr Uid DEFENDER = 1002;

CampSetup side(std::initializer_list<int> cards) {
  CampSetup setup{.laird_unit = *UnitData::initializeByLevel(configReader(), LAIRD_DEFAULT_ID)};
  for (const int id : cards) setup.deck.push_back(*UnitData::initializeByLevel(configReader(), id));
  return setup;
}

MatchTeams sampleMatch() {
  return {.seed = SEED,
          .attack = side({1, 4, 10, 14, 1001}),
          .defend = side({19, 20, 2, 6, 1004}),
          .attack_desc = {.uid = ATTACKER},
          .defend_desc = {.uid = DEFENDER}};
}

}  // namespace
}  // namespace tarvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  static const MatchTeams teams = sampleMatch();
  const FightPtr fight = retrieveBattleProxy().loadFight({.battle = matchBattle(teams)});
  if (!fight) return 0;
  fight->engine().start(REALTIME_FIGHT_COUNTDOWN);
  devserver::FightRelay relay([](Uid, const Envelope&) {});
  relay.open({devserver::FightRelay::Side{.uid = ATTACKER, .cards = {1, 4, 10}},
              devserver::FightRelay::Side{.uid = DEFENDER, .cards = {19, 20}}},
             [] { return std::string("ticket"); });
  FightProxy& client = retrieveFightProxy();
  std::size_t at = 0;
  std::string ping_unread;
  for (int message = 0; message < MOST_MESSAGES && at + 3 <= size; ++message) {
    const int kind = data[at] % 5;
    const std::size_t length = std::min<std::size_t>(size - at - 3, data[at + 1] << 8 | data[at + 2]);
    const std::string_view content = fuzz::text(data + at + 3, length);
    at += 3 + length;
    pb::qfight::NtfFrame frame;
    pb::qfight::FightInfo info;
    switch (kind) {
      case 0:
        frame.set_frameseq(content.empty() ? 0 : static_cast<unsigned char>(content[0]));
        client.onFrame(frame);
        break;
      case 1:
        frame.set_frameseq(fight->engine().ticks());
        frame.set_action(std::string(content));
        client.onFrame(frame);
        break;
      case 2:
        if (info.ParseFromArray(content.data(), static_cast<int>(content.size()))) {
          client.onLoadingDone(&info, false);
          fight->engine().recorder().batchPlayFrames(client.fixFrames());
          client.resetFixFrames();
        }
        break;
      case 3:
        relay.loaded(ATTACKER, info);
        relay.loaded(DEFENDER, info);
        relay.tick(devserver::FightRelay::FRAME_INTERVAL);
        static_cast<void>(relay.act(content.size() % 2 ? ATTACKER : DEFENDER, content));
        break;
      default:
        static_cast<void>(readPingEchoes(ping_unread, content));
    }
  }
  guard.check();
  return 0;
}
