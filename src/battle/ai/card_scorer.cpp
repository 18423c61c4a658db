/*
 * Rates cards for one camp by adding up priorities from the card's table row, the AI parameters
 * and the state of the field. look must run before score: it refreshes the staged heroes and the
 * two results that all cards share, the situation score and the position table. score then adds
 * what differs from card to card. Match-up scores are remembered by row until the staged unit ids
 * change, and the parameters are read once, at construction.
 */
#include "battle/ai/card_scorer.h"

#include <algorithm>

#include "base/numbers.h"
#include "battle/ai/staged_heroes.h"
#include "battle/deck/deck_data.h"
#include "battle/skill/effect_context.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/tables/ai_config.h"
#include "config/tables/ai_param_config.h"

namespace tarvo {
namespace {

constexpr double HALF_HEALTH = 50;
constexpr int LAST_PARAM = AiParam::low_acc_speed_8_pri;

bool matchesRace(const AiRow& row, int race) { return row.skl_rq_race == 0 || row.skl_rq_race == race; }

bool holdsTank(const CardList& cards) {
  return std::ranges::any_of(cards, [](const CardPtr& card) { return card->info->occupation == OCCUPATION_TANK; });
}

template <typename Range, typename Test>
int countIf(Range&& range, Test test) {
  return static_cast<int>(std::ranges::count_if(range, test));
}

}  // namespace

// Measured on a scale of 100 against originLimit, so 300 health of an original 1200 is 25.
double healthShare(const BattleUnit& unit) { return ratio(unit.health.hp() * 100, unit.health.originLimit()); }

// positionScores reads through engine_, so engine_ has to be declared ahead of the four tables:
// members are initialised in order of declaration.
CardScorer::CardScorer(const EffectContext& engine, Camp camp)
    : engine_(engine),
      camp_(camp),
      deck_(engine.getDeckData(camp)),
      params_(readParams(engine)),
      no_tank_pris_(positionScores(AiParam::no_tank_pris)),
      tank_low_hp_pris_(positionScores(AiParam::tank_low_hp_pris)),
      tank_high_hp_pris_(positionScores(AiParam::tank_high_hp_pris)),
      double_tank_pris_(positionScores(AiParam::double_tank_pris)) {}

std::vector<double> CardScorer::readParams(const EffectContext& engine) {
  // Indexes match config positions, so slot 0 stays 0; a missing entry also counts as 0 and adds
  // nothing to a score.
  std::vector<double> params(LAST_PARAM + 1);
  for (int position = 1; position <= LAST_PARAM; ++position) {
    const Arg* value = engine.config().read(AI_PARAM_CONFIG, position);
    params[static_cast<size_t>(position)] = value ? value->number() : 0;
  }
  return params;
}

CardScorer::PositionScores CardScorer::positionScores(int position) const {
  const Arg* value = engine_.config().read(AI_PARAM_CONFIG, position);
  std::vector<double> numbers = value ? value->numbers() : std::vector<double>{};
  // Pads a short or missing list with zeros, which keeps the three reads below in bounds.
  numbers.resize(3);
  return {numbers[0], numbers[1], numbers[2]};
}

void CardScorer::look() {
  for (const Camp camp : CAMPS) {
    std::vector<const BattleUnit*>& heroes = staged_[shelfOf(camp)];
    heroes.clear();
    for (const BattleUnit* hero : stagedHeroes(engine_, camp)) heroes.push_back(hero);
    looked_ids_.clear();
    for (const BattleUnit* hero : heroes) looked_ids_.push_back(hero->data->unit_id);
    std::vector<int>& ids = staged_ids_[shelfOf(camp)];
    // Match-ups depend on unit ids alone, so the same ids in the same order keep the cache, while
    // a change in either camp clears it for both.
    if (looked_ids_ == ids) continue;
    ids.swap(looked_ids_);
    match_ups_.clear();
  }
  // Both results read the staged lists, so they come after the loop.
  situation_ = situationScore();
  line_needs_ = &lineNeeds();
}

// Anything but the player's camp lands on the second shelf, so CAMP_BOTH must be split before it
// gets here, as countHeroes does.
size_t CardScorer::shelfOf(Camp camp) { return camp == CAMP_PLAYER ? 0 : 1; }

const std::vector<const BattleUnit*>& CardScorer::staged(Camp camp) const { return staged_[shelfOf(camp)]; }

bool CardScorer::stagesAnyOf(Camp camp, const std::vector<int>& unit_ids) const {
  const std::vector<int>& ids = staged_ids_[shelfOf(camp)];
  return std::ranges::any_of(ids, [&unit_ids](int id) { return std::ranges::find(unit_ids, id) != unit_ids.end(); });
}

double CardScorer::score(const UnitData& card, const AiRow& row) {
  double total = row.unit_pri + costScore(card) + ultimateScore(row) + matchUpScore(row) + situation_;
  if (card.isMagic()) return total;
  if (engine_.units().getPeopleCount(camp_) >= deck_.peopleLimit()) total += param(AiParam::not_enough_population_pri);
  if (deck_.getHandList().size() == 1 && deck_.deckList().empty()) total += param(AiParam::last_card_pri);
  return total + calculatePosPriority(card, *line_needs_);
}

// A card beyond the deck's power is marked by a score, not ruled out. With 5 power, a cost of 7
// earns both the shortage and the score for 7, while a cost of 5 earns 0.
double CardScorer::costScore(const UnitData& card) const {
  const int cost = card.variables.power_realtime;
  const double shortage = cost > deck_.power() ? param(AiParam::not_enough_power_pri) : 0;
  if (cost == 6) return shortage + param(AiParam::low_acc_speed_6_pri);
  if (cost == 7) return shortage + param(AiParam::low_acc_speed_7_pri);
  return cost > 7 ? shortage + param(AiParam::low_acc_speed_8_pri) : shortage;
}

double CardScorer::ultimateScore(const AiRow& row) {
  if (row.ult_skl_require == 0) return param(AiParam::default_ult_skl_no_require_pri);
  const auto scoreOf = [&](int count) {
    return calculateUltSklPriority(count, row.skl_rq_min_count, row.skl_rq_max_count,
                                   paramUnless(row.ult_skl_min_pri, AiParam::default_ult_skl_min_pri),
                                   paramUnless(row.ult_skl_max_pri, AiParam::default_ult_skl_max_pri),
                                   row.ult_skl_punishment);
  };
  switch (row.skl_rq_type) {
    case SKL_REQUIRE_TYPE_PEOPLE_COUNTS:
    case SKL_REQUIRE_TYPE_LOW_HP:
      return scoreOf(countHeroes(row));
    case SKL_REQUIRE_TYPE_FRONT_AREA:
      return scoreOf(countFrontArea(row));
    case SKL_REQUIRE_TYPE_POPULATION_COMPARE:
      return scoreOf(heroesBehind());
    case SKL_REQUIRE_TYPE_HAND_LIST:
      return scoreOf(countHand(row));
  }
  return 0;
}

int CardScorer::countHeroes(const AiRow& row) const {
  const auto counts = [&row](const BattleUnit* hero) {
    // Applies to only one of the two requirement types that share this count. The limit is
    // exclusive: a hero at exactly 50 does not count as low against a limit of 50.
    if (row.skl_rq_type == SKL_REQUIRE_TYPE_LOW_HP && healthShare(*hero) >= row.skl_rq_arg1.number(HALF_HEALTH)) {
      return false;
    }
    return matchesRace(row, hero->race) && hero->attack_range >= row.skl_rq_arg2.number();
  };
  const Camp camp = relativeCamp(row.skl_rq_camp, camp_);
  // Every living unit is on the player's camp's list or on the enemy's.
  if (camp == CAMP_BOTH) return countIf(staged(CAMP_PLAYER), counts) + countIf(staged(CAMP_ENEMY), counts);
  return countIf(staged(camp), counts);
}

int CardScorer::countFrontArea(const AiRow& row) {
  if (row.skl_rq_camp == 0) return 0;
  // Fills a member buffer, which is why this count is not const like the others.
  engine_.getBattleRect(relativeCamp(row.skl_rq_camp, camp_)).calcFrontAreaInfo(front_area_);
  return countIf(front_area_, [&row](const BattleUnit* hero) { return matchesRace(row, hero->race); });
}

int CardScorer::countHand(const AiRow& row) const {
  return countIf(engine_.getDeckData(relativeCamp(row.skl_rq_camp, camp_)).getHandList(), [&row](const CardPtr& card) {
    const double cost = card->variables.power_realtime;
    // Falling back on the card's own cost lets a missing bound pass. With bounds of 5 and 3, a
    // cost of 4 counts and 6 does not.
    return matchesRace(row, card->info->race) && cost <= row.skl_rq_arg1.number(cost) &&
           cost >= row.skl_rq_arg2.number(cost);
  });
}

// Returns one of the scorer's own tables, so the pointer that look stores is valid only while this
// scorer stays in place. Without a tank in hand or deck the staged heroes are not consulted; a
// second staged tank settles the choice whatever its health.
const CardScorer::PositionScores& CardScorer::lineNeeds() const {
  if (!holdsTank(deck_.getHandList()) && !holdsTank(deck_.deckList())) return tank_low_hp_pris_;
  const BattleUnit* tank = nullptr;
  for (const BattleUnit* hero : staged(camp_)) {
    if (hero->info->occupation != OCCUPATION_TANK) continue;
    if (tank) return double_tank_pris_;
    tank = hero;
  }
  if (!tank) return no_tank_pris_;
  return healthShare(*tank) > HALF_HEALTH ? tank_high_hp_pris_ : tank_low_hp_pris_;
}

// The key is the row's address, so rows must stay where they are while the cache holds them.
double CardScorer::matchUpScore(const AiRow& row) {
  const auto known = std::ranges::find(match_ups_, &row, &std::pair<const AiRow*, double>::first);
  if (known != match_ups_.end()) return known->second;
  return match_ups_.emplace_back(&row, matchUpOnField(row)).second;
}

double CardScorer::matchUpOnField(const AiRow& row) const {
  const auto bonus = [this](Camp camp, const std::vector<int>& unit_ids, double own_value, int position) {
    // One match earns the whole bonus and further matches add nothing.
    return stagesAnyOf(camp, unit_ids) ? paramUnless(own_value, position) : 0;
  };
  return bonus(-camp_, row.counter_list, row.counter_pri, AiParam::default_counter_pri) +
         bonus(-camp_, row.restrain_list, row.restrain_pri, AiParam::default_restrain_pri) +
         bonus(camp_, row.good_frd_list, row.good_frd_pri, AiParam::default_good_friend_pri);
}

// The same for every card: it decides whether one is played, not which.
double CardScorer::situationScore() const {
  double total = 0;
  const int behind = heroesBehind();
  // With one hero against three, behind is 2. A lead of one adds nothing; the score for a lead
  // starts at two.
  if (behind >= 2) total += param(AiParam::population_less_2_pri);
  if (behind == 1) total += param(AiParam::population_less_1_pri);
  if (behind <= -2) total += param(AiParam::population_more_3_pri);
  if (engine_.getBattleRect(camp_).being_attacked) total += param(AiParam::base_be_attacked_pri);
  if (deck_.power() >= deck_.powerLimit()) total += param(AiParam::power_full_pri);
  return total;
}

int CardScorer::heroesBehind() const {
  // Signed sizes let a lead come out negative instead of wrapping round.
  return static_cast<int>(std::ssize(staged(-camp_)) - std::ssize(staged(camp_)));
}

// Rises in a straight line from min_pri to max_pri: with counts 1 to 5 and priorities 10 to 30, a
// count of 3 gives 10 + 2 * 20 / 4 = 20. Counts outside, such as 0 or 6, get the punishment.
double CardScorer::calculateUltSklPriority(int count, int min_count, int max_count, double min_pri, double max_pri,
                                           double punishment) {
  if (count < min_count || count > max_count) return utils::round(punishment);
  return utils::round(min_pri + ratio((count - min_count) * (max_pri - min_pri), max_count - min_count));
}

// The order settles cards that fit two cases: an OCCUPATION_ANGLE card takes the front value if
// its place is POS_TYPE_FRONT, but the angle value if it is POS_TYPE_BACK.
double CardScorer::calculatePosPriority(const UnitData& card, const PositionScores& values) {
  if (card.info->pos_type == POS_TYPE_FRONT) return values.front;
  if (card.info->occupation == OCCUPATION_ANGLE) return values.angle;
  return card.info->pos_type == POS_TYPE_BACK ? values.back : 0;
}

}  // namespace tarvo
