/*
 * Drives a relay for two-player matches and checks what each player's link receives. Opening a
 * match hands out a ticket per side, the sides report that they have loaded, and ticks of
 * simulated time then begin the match and send numbered frames. Plays and emotes come in between
 * ticks and are passed on to the links. The fixture records each push as a short string per uid,
 * so the tests can compare whole sequences.
 */
#include "devserver/fight_relay.h"

#include <gmock/gmock.h>

#include "battle/record/record_text.h"
#include "proto/qfight.h"

namespace tarvo::devserver {
namespace {

using namespace pb::qfight;
using testing::ElementsAre;
using testing::Pair;

constexpr Uid ATTACKER = 1001;
constexpr Uid DEFENDER = 1002;
constexpr int ATTACKER_CARD = 4;
constexpr int DEFENDER_CARD = 10;

// What each player's link got: "begin", "frame N", "frame N ACTION" or "emote ID FROM".
class Relay : public testing::Test {
 protected:
  // The relay is declared before the map this callback writes to, so the callback may run only
  // after construction, when both exist.
  Relay() : relay([this](Uid uid, const Envelope& push) { got[uid].push_back(describe(push.content<Ntf>())); }) {
    // The first side plays as CAMP_PLAYER and the second as CAMP_ENEMY. The counter makes every
    // ticket different, so a ticket can be traced back to its holder.
    tickets = relay.open({FightRelay::Side{.uid = ATTACKER, .cards = {ATTACKER_CARD}, .numbered = 1},
                          FightRelay::Side{.uid = DEFENDER, .cards = {DEFENDER_CARD}, .numbered = 1}},
                         [this] { return "ticket" + std::to_string(++drawn); });
  }

  static std::string describe(const Ntf& push) {
    switch (push.cmd()) {
      case Ntf::CSFightNtfCmd_Begin:
        return "begin";
      case Ntf::CSFightNtfCmd_Frame: {
        const NtfFrame& frame = push.ntfparam().frame();
        return "frame " + std::to_string(frame.frameseq()) + (frame.action().empty() ? "" : " play");
      }
      default:
        return "emote " + std::to_string(push.ntfparam().emotion().emotionid()) + " " +
               std::to_string(push.ntfparam().emotion().senderuid());
    }
  }

  // The card defaults to the first deck, and its id is always overwritten by card_id, so a caller
  // passes a card just to change other fields.
  static std::string play(Camp camp, int card_id, UnitBasicData card = {.deck_index = 1}) {
    card.id = card_id;
    return toText(RecordOpData{.camp = camp, .unit_basic_data = card});
  }

  FightInfo load(Uid uid) {
    FightInfo info;
    relay.loaded(uid, info);
    return info;
  }

  FightRelay relay;
  std::map<Uid, std::string> tickets;
  std::map<Uid, std::vector<std::string>> got;
  int drawn = 0;
};

TEST_F(Relay, BeginsOnceBothHaveLoadedAndThenSendsAnEmptyFrameEachTick) {
  EXPECT_EQ(relay.holderOf(tickets.at(DEFENDER)), DEFENDER);
  EXPECT_EQ(relay.holderOf("guessed"), std::nullopt);
  load(ATTACKER);
  relay.tick(1);
  EXPECT_TRUE(got.empty());
  load(DEFENDER);
  // A tick lasts 0.125 seconds, so this short step begins the match without completing a frame,
  // and the next call completes exactly three, numbered from 0.
  relay.tick(0.01);
  relay.tick(0.125 * 3);
  EXPECT_THAT(got[ATTACKER], ElementsAre("begin", "frame 0", "frame 1", "frame 2"));
  EXPECT_EQ(got[ATTACKER], got[DEFENDER]);
}

TEST_F(Relay, ASideThatNeverLoadsIsNotWaitedForLong) {
  load(DEFENDER);
  // Stops one second short of the limit to show that nothing is sent yet. The next second reaches
  // it, and the late side then learns from its own loading that the match has begun.
  relay.tick(FightRelay::BEGIN_WITHOUT_AFTER - 1);
  EXPECT_TRUE(got.empty());
  relay.tick(1);
  EXPECT_THAT(got[DEFENDER], ElementsAre("begin"));
  EXPECT_EQ(load(ATTACKER).isbegin(), 1);
}

TEST_F(Relay, EchoesOnlyTheSendersOwnPlaysStampedWithTheNextTick) {
  load(ATTACKER);
  load(DEFENDER);
  EXPECT_FALSE(relay.act(ATTACKER, play(CAMP_PLAYER, ATTACKER_CARD)));  // not begun
  relay.tick(0);
  // Two ticks send frames 0 and 1, so plays accepted now carry number 2. Both accepted plays share
  // that number, as no time passes between them.
  relay.tick(0.125 * 2);
  EXPECT_TRUE(relay.act(ATTACKER, play(CAMP_PLAYER, ATTACKER_CARD)));
  EXPECT_FALSE(relay.act(ATTACKER, play(CAMP_ENEMY, ATTACKER_CARD)));  // the other camp
  EXPECT_FALSE(relay.act(DEFENDER, play(CAMP_ENEMY, ATTACKER_CARD)));  // not a card of theirs
  EXPECT_FALSE(relay.act(DEFENDER, "not an operation"));
  EXPECT_FALSE(relay.act(ATTACKER, play(CAMP_PLAYER, ATTACKER_CARD, {.deck_index = 0})));  // of no deck
  EXPECT_TRUE(relay.act(ATTACKER, play(CAMP_PLAYER, 62, {.deck_index = 2})));  // given by a skill in the battle
  EXPECT_TRUE(relay.emote(DEFENDER, 102));
  EXPECT_FALSE(relay.emote(DEFENDER, 50));
  // The defender sees the attacker's accepted plays and its own emote, and none of the refused
  // attempts leaves a trace.
  EXPECT_THAT(got[DEFENDER],
              ElementsAre("begin", "frame 0", "frame 1", "frame 2 play", "frame 2 play", "emote 102 1002"));
}

TEST_F(Relay, ALateLoaderGetsEveryPlaySoFarAndTheNextFrame) {
  load(ATTACKER);
  load(DEFENDER);
  relay.tick(0);
  // Five ticks send frames 0 to 4, so the play below is stamped 5, and a side loading again is
  // told to continue from 5 with that play in its list.
  relay.tick(0.125 * 5);
  ASSERT_TRUE(relay.act(DEFENDER, play(CAMP_ENEMY, DEFENDER_CARD)));
  const FightInfo again = load(DEFENDER);
  EXPECT_EQ(again.curframeseq(), 5);
  EXPECT_EQ(again.isbegin(), 1);
  ASSERT_EQ(again.actionlist_size(), 1);
  EXPECT_EQ(again.actionlist(0).seq(), 5);
}

TEST_F(Relay, ARobotMatchBeginsWithItsOneClientAndASilentMatchIsGivenUp) {
  // Closing for one side ends the match for both, which leaves the attacker free for the new one.
  relay.close(ATTACKER);
  EXPECT_FALSE(relay.inMatch(DEFENDER));
  relay.open({FightRelay::Side{.uid = ATTACKER, .cards = {ATTACKER_CARD}}, FightRelay::Side{.uid = 7, .robot = true}},
             [] { return std::string("solo"); });
  load(ATTACKER);
  relay.tick(0);
  // The robot's side needs no loading and gets no pushes, so the map has an entry for the attacker
  // alone.
  EXPECT_THAT(got, ElementsAre(Pair(ATTACKER, ElementsAre("begin"))));
  relay.tick(FightRelay::ABANDONED_AFTER + 1);
  EXPECT_EQ(relay.matchCount(), 0);
}

// Late in a long match both decks may be spent: nobody plays, but while a side's link is open the frames go on.
TEST_F(Relay, AMatchWhoseSideIsStillHeardIsNotGivenUpThoughNobodyPlays) {
  load(ATTACKER);
  load(DEFENDER);
  relay.tick(0);
  // One second more than the limit for silence, so the match survives the loop only if being heard
  // restarts the count. One side's signal is enough.
  const int seconds = static_cast<int>(FightRelay::ABANDONED_AFTER) + 1;
  for (int second = 0; second < seconds; ++second) {
    relay.heard(DEFENDER);
    relay.tick(1);
  }
  EXPECT_TRUE(relay.inMatch(ATTACKER));
  // Frames count from 0, so the last one is one less than their number: at 8 ticks a second, 10
  // seconds would end with frame 79.
  EXPECT_EQ(got.at(ATTACKER).back(), "frame " + std::to_string(seconds * TICKS_PER_SECOND - 1));
  // With nobody heard for longer than the limit, the match is dropped.
  relay.tick(FightRelay::ABANDONED_AFTER + 1);
  EXPECT_EQ(relay.matchCount(), 0);
}

}  // namespace
}  // namespace tarvo::devserver
