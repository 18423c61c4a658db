// The battles of `make determinism` still come out as they did: the same ticks and the same state in every tick.
#include <gmock/gmock.h>

#include <map>
#include <ranges>

#include "config/config_reader.h"
#include "tests/battle/record/battle_hashes.h"
#include "tests/support/battle/test_battle.h"
#include "tools/sim/scenario.h"

namespace tarvo::test {
namespace {

// The suite plays the first few of each mode; TARVO_HASH_BATTLES=30 plays them all, as `make determinism` does.
int battlesPerMode() {
  const char* wanted = std::getenv("TARVO_HASH_BATTLES");
  return wanted ? std::stoi(wanted) : 4;
}

const std::map<std::string, BattleMode, std::less<>> MODES{
    {"pve", MODE_PVE},       {"realtime", MODE_REALTIME},    {"arena", MODE_ARENA},          {"boss", MODE_BOSS},
    {"wave", MODE_PVE_WAVE}, {"defence", MODE_NEW_RESOURCE}, {"forever", MODE_FIGHT_FOREVER}};

// The fixture's lines of one mode, in the order of their seeds from 1.
std::vector<std::string> expectedLines(std::string_view mode) {
  std::vector<std::string> lines;
  for (const auto part : BATTLE_HASHES | std::views::split('\n')) {
    const std::string_view line(part.begin(), part.end());
    const size_t space = line.find(' ');
    if (space != std::string_view::npos && line.substr(0, space) == mode) lines.emplace_back(line.substr(space + 1));
  }
  return lines;
}

sim::Outcome play(const std::string& mode, int seed) {
  if (mode == "trial") return sim::playTrialArea(configReader(), battleMap("tmx/tarvo_battle_arena.tmx"), seed);
  const BattleParams params = sim::drawBattle(configReader(), MODES.at(mode), seed);
  BattleEngine engine(configReader(), battleMap(params.map.bg_tmx), params);
  return sim::playOut(engine);
}

class KeptHashes : public testing::TestWithParam<std::string> {};

TEST_P(KeptHashes, EveryBattlePlaysAsBefore) {
  const std::vector<std::string> expected = expectedLines(GetParam());
  ASSERT_EQ(expected.size(), 30u);
  const int count = std::min<int>(battlesPerMode(), std::ssize(expected));
  for (int seed = 1; seed <= count; ++seed) {
    EXPECT_EQ("{" + sim::describe(seed, play(GetParam(), seed)) + "}", expected[seed - 1]) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(, KeptHashes,
                         testing::Values("pve", "realtime", "arena", "boss", "wave", "defence", "forever", "trial"));

}  // namespace
}  // namespace tarvo::test
