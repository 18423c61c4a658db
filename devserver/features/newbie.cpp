/*
 * Leads a new player along the starter map, whose progress is kept in StarterMap. `passed` is the
 * last point crossed, and both handlers work on the point after it: cross takes ordinary points
 * and battles, answer takes the quiz. The quiz hands out the heroes of the player's team one by
 * one and counts as passed after the last. A grant can set the same progress directly.
 */
#include "proto/newbie.h"

#include <algorithm>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/new_hero_config.h"
#include "config/tables/new_map_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/guide_progress.h"
#include "devserver/possessions.h"
#include "devserver/starter_map.h"

namespace tarvo::devserver {
namespace {

using namespace pb::newbie;

constexpr int TEAMS = 4;
// Used by the grant alone; answer knows the quiz by its point's type.
constexpr int QUIZ_POINT = 5;
// What a won starter battle teaches the player and the cards that fought.
constexpr int BATTLE_ROLE_EXP = 30;
constexpr int BATTLE_CARD_EXP = 40;

// The table's order matters, as answer n gives the nth hero of this list.
std::vector<const NewHeroRow*> teamOf(const Player& player) {
  std::vector<const NewHeroRow*> team;
  for (const NewHeroRow& row : player.config().rows(NEW_HERO_CONFIG)) {
    if (row.team_id == player.state<StarterMap>().team) team.push_back(&row);
  }
  return team;
}

bool isBattle(int type) {
  return type == NEWBIE_MAP_POINT_TYPE::HERO_CHALLENGE || type == NEWBIE_MAP_POINT_TYPE::PVP_CHALLENGE;
}

// Points are crossed in order, and the quiz only by its answers.
void cross(Call& call, const CrossReq& request, CrossRsp& reply) {
  StarterMap& map = call.state<StarterMap>();
  // With 3 passed, only 4 is accepted, so a point's drop cannot be taken twice.
  require(request.lv() == map.passed + 1, ERR_ILLEGAL_REQ);
  const NewMapRow& point = required(call.config().read(NEW_MAP_CONFIG, request.lv()));
  require(point.type != NEWBIE_MAP_POINT_TYPE::QUESTION, ERR_ILLEGAL_REQ);
  map.passed = point.id;
  *reply.mutable_iteminfolist() = giveDrop(call, point.drop_id);
  if (!isBattle(point.type)) return;
  giveWinExp(call, cardsInUse(call), BATTLE_ROLE_EXP, BATTLE_CARD_EXP, reply);
}

void answer(Call& call, const AnswerReq& request, AnswerRsp& reply) {
  StarterMap& map = call.state<StarterMap>();
  const std::vector<const NewHeroRow*> team = teamOf(call);
  // After the last point there is no row, and the check below refuses the answer.
  const NewMapRow* quiz = call.config().read(NEW_MAP_CONFIG, map.passed + 1);
  require(quiz && quiz->type == NEWBIE_MAP_POINT_TYPE::QUESTION, ERR_ILLEGAL_REQ);
  // Answers come in order, and the upper bound also guards the index into the team. In a team of 3
  // with 1 answered, only 2 is accepted; answer 3 then passes the quiz.
  require(request.id() == map.answered + 1 && request.id() <= std::ssize(team), ERR_ILLEGAL_REQ);
  map.answered = request.id();
  const int hero = team[request.id() - 1]->hero_id;
  if (giveCard(call, hero)) reply.add_heroid(hero);
  if (map.answered == std::ssize(team)) map.passed = quiz->id;
}

}  // namespace

void StarterMap::start(const Player& player) { team = player.server().randomInt(1, TEAMS); }

pb::NewbieInfo describeStarterMap(const Player& player) {
  const StarterMap& map = player.state<StarterMap>();
  const bool skipped = player.state<GuideProgress>().skipped;
  pb::NewbieInfo info;
  // A skipped guide is reported as a finished map, while the stored progress stays as it is.
  info.set_curlv(skipped ? std::max(map.passed, static_cast<int>(player.config().rows(NEW_MAP_CONFIG).size()))
                         : map.passed);
  info.set_random(map.team);
  info.set_curanswer(skipped ? std::max(map.answered, 1) : map.answered);
  return info;
}

void installNewbie(DevServer& server) {
  server.on(pb::CSNewbieCmd_Cross, cross);
  server.on(pb::CSNewbieCmd_Answer, answer);
  // The steps of scripted battles are only counted by the real server.
  server.on(pb::CSNewbieCmd_ForceGuide, [](Call&, const auto&, auto&) {});
  server.on(pb::CSNewbieCmd_FetchInfo,
            [](Call& call, const auto&, FetchInfoRsp& reply) { *reply.mutable_info() = describeStarterMap(call); });
  // Points passed, and the guide saved as far as the sections that go with them; the client learns of it at login.
  server.onGrant("starter_map", [](const Player& player, const auto& numbers) {
    StarterMap& map = player.state<StarterMap>();
    // An empty list of numbers makes `at` throw before anything is changed. Granting 6 fills in
    // all answers and sets the guide to 7; granting 3 leaves the answers at 0 and sets it to 4.
    map.passed = numbers.at(0);
    map.answered = map.passed >= QUIZ_POINT ? static_cast<int>(teamOf(player).size()) : 0;
    player.state<GuideProgress>().main = map.passed + 1;
  });
}

}  // namespace tarvo::devserver
