#include <fmt/format.h>

#include <regex>
#include <set>

#include "base/strings.h"
#include "battle/skill/skill_factory.h"
#include "config/battle_codes.h"
#include "config/game_codes.h"
#include "tools/check/checks.h"

namespace tarvo::check {
namespace {

constexpr std::string_view SKILL_SLOTS[] = {"skill_normal_id", "skill_ult_id",   "skill1_id",
                                            "skill2_id",       "skill3_id",      "skill4_id",
                                            "skill5_id",       "arena_skill_id", "trial_skill_id"};
constexpr int WAVE_BATTLE = 3;
constexpr int DECK_SLOTS = 20;
constexpr int SPAWN_SLOTS = 15;

// An action without the prefixes that say how it is played.
std::string clipOf(std::string action) {
  for (const std::string_view prefix : {"[2DIR]", "[down]", "#"}) {
    if (action.starts_with(prefix)) action.erase(0, prefix.size());
  }
  return action;
}

// Rows that are missing on the way are reported as references, so they give no actions here.
const Json& actionsOf(const Content& content, const Json& skill_id) {
  const Json& skill = member(content.rows("SkillDataConfig"), plain(skill_id));
  return member(member(content.rows("CardSkillConfig"), plain(member(skill, "info_id"))), "actions");
}

// `slots` is the row that lists the skills: the unit's own, or that of an enemy which brings others.
void checkActions(const Content& content, const Json& unit, const Json& slots, Problem place, Problems& problems) {
  const std::string res_name = plain(member(unit, "res_name"));
  for (const std::string_view slot : SKILL_SLOTS) {
    place.field = slot;
    for (const Json& action : actionsOf(content, member(slots, slot))) {
      for (const char* table : {"AnimDuration", "AnimAtkFrame"}) {
        if (member(content.rows(table), res_name).contains(clipOf(plain(action)))) continue;
        place.message = fmt::format("{} has no action \"{}\" for {}", table, clipOf(plain(action)), res_name);
        problems.push_back(place);
      }
    }
  }
}

void checkUnitActions(const Content& content, Problems& problems) {
  for (const auto& [key, unit] : content.rows("UnitInfoConfig").items()) {
    checkActions(content, unit, unit, {"UnitInfoConfig", key}, problems);
  }
  for (const auto& [key, enemy] : content.rows("PveEnemyConfig").items()) {
    const Json* unit = content.row("UnitInfoConfig", member(enemy, "unit_id"));
    if (unit && isSet(member(enemy, "skill_normal_id")))
      checkActions(content, *unit, enemy, {"PveEnemyConfig", key}, problems);
  }
}

void checkSpawnSlots(const Content& content, Problems& problems) {
  for (const auto& [key, level] : content.rows("LevelInfoConfig").items()) {
    const Json* deck = content.row("NpcDeckConfig", member(level, "npc_deck_id"));
    if (!deck || member(level, "battle_type") != WAVE_BATTLE) continue;
    for (int monster = 1; monster <= DECK_SLOTS; ++monster) {
      const std::string field = fmt::format("coordinate_{}", monster);
      const int slot = jsonMember<int>(level, field).value_or(0);
      if (isSet(member(*deck, fmt::format("monster_id{}", monster))) && (slot < 1 || slot > SPAWN_SLOTS)) {
        problems.push_back({"LevelInfoConfig", key, field, "its monster needs a spawn slot from 1 to 15"});
      }
    }
  }
}

// The loaders take the enemy's lord from a deck's slot 0: a deck that a level, a boss or a hero's soul fights has a
// base.
void checkDecksHaveABase(const Content& content, Problems& problems) {
  constexpr std::pair<const char*, const char*> FOUGHT[] = {
      {"LevelInfoConfig", "npc_deck_id"}, {"HeroChallengeConfig", "deck_id"}, {"HeroSoulConfig", "deck_id"}};
  for (const auto& [table, field] : FOUGHT) {
    for (const auto& [key, row] : content.rows(table).items()) {
      const Json* deck = content.row("NpcDeckConfig", member(row, field));
      if (!deck || isSet(member(*deck, "base_id"))) continue;
      problems.push_back(
          {table, key, field, fmt::format("fights deck {}, which has no base", plain(member(row, field)))});
    }
  }
}

void checkClassesAreUsed(const Content& content, Problems& problems) {
  std::set<std::string, std::less<>> used;
  for (const Json& skill : content.rows("SkillDataConfig")) {
    if (const Json* info = content.row("CardSkillConfig", member(skill, "info_id"))) {
      used.insert(plain(member(*info, "skill_class")));
    }
  }
  for (const SkillClass& skill_class : skillClasses()) {
    if (used.contains(skill_class.name)) continue;
    problems.push_back(
        {"CardSkillConfig", "", "skill_class", fmt::format("no skill is of the class {}", skill_class.name)});
  }
}

// A row may name a code wherever a number is wanted, but an argument keeps what it is given, and a class that reads
// the name as a number sees 0.
void checkArgsAreNoCodeNames(const Content& content, Problems& problems) {
  static const std::regex CODE_NAME{"-?[A-Z][A-Z0-9]*_[A-Z0-9_]+"};
  for (const auto& [key, skill] : content.rows("SkillDataConfig").items()) {
    for (const char* field : {"arg2", "arg3", "arg4", "arg5"}) {
      const Json& arg = member(skill, field);
      if (!arg.is_string() || !std::regex_match(arg.get<std::string>(), CODE_NAME)) continue;
      problems.push_back(
          {"SkillDataConfig", key, field, fmt::format("{} is read as it stands: write its number", plain(arg))});
    }
  }
}

// A skill without a range reaches only the units that touch its caster. One that aims at a unit which it does not
// choose by reach, such as the unit that set it off, needs a range that covers where that unit may stand.
void checkAimsHaveARange(const Content& content, Problems& problems) {
  constexpr int WITHOUT_REACH[] = {CASTER,    PLAYER,       HAND_LIST_RACE,  HAND_LIST_ALL, HAND_LIST_RACE_OPS,
                                   ALL_CARDS, PLAYER_CARDS, PLAYER_HAND_LIST};
  for (const auto& [key, skill] : content.rows("SkillDataConfig").items()) {
    const int trigger = jsonMember<int>(skill, "trigger_type").value_or(0);
    const int strategy = jsonMember<int>(skill, "target_strategy").value_or(DEFAULT_SEL);
    if (trigger == SKL_TRIGGER_PASSVIE || trigger == SKL_TRIGGER_SELF_DIE ||
        std::ranges::count(WITHOUT_REACH, strategy)) {
      continue;
    }
    const Json* info = content.row("CardSkillConfig", member(skill, "info_id"));
    if (!info || isSet(member(*info, "target_max_range")) || isSet(member(*info, "charge_range"))) continue;
    problems.push_back({"CardSkillConfig", plain(member(skill, "info_id")), "target_max_range",
                        fmt::format("skill {} aims at units but reaches only those that touch its caster", key)});
  }
}

// A launch that is not given for all eight facings falls back to the plain shift, and the battle logs the row.
void checkShiftPoints(const Content& content, Problems& problems) {
  constexpr std::size_t FACINGS = 8;
  for (const auto& [key, info] : content.rows("CardSkillConfig").items()) {
    const Json& field = member(info, "shift_points");
    if (!field.is_string() || field.get<std::string>().empty()) continue;
    const std::string points = field.get<std::string>();
    const std::vector<std::string> offsets = split(points, '|');
    const bool pairs = std::ranges::all_of(offsets, [](const std::string& offset) {
      static const std::regex PAIR{R"(\s*-?[0-9.]+\s*,\s*-?[0-9.]+\s*)"};
      return std::regex_match(offset, PAIR);
    });
    if (offsets.size() == FACINGS && pairs) continue;
    problems.push_back({"CardSkillConfig", key, "shift_points",
                        fmt::format("holds {} where a launch needs eight \"x,y\" joined by bars", plain(points))});
  }
}

}  // namespace

void checkBattleRules(const Content& content, Problems& problems) {
  checkUnitActions(content, problems);
  checkSpawnSlots(content, problems);
  checkDecksHaveABase(content, problems);
  checkClassesAreUsed(content, problems);
  checkArgsAreNoCodeNames(content, problems);
  checkAimsHaveARange(content, problems);
  checkShiftPoints(content, problems);
}

}  // namespace tarvo::check
