/*
 * Turns table rows and server records into finished cards. The builders share one path: beginCard
 * looks up the unit row and copies the progression, growProperties computes the stats, and
 * finishCard stores them, builds the skills and resets the battle variables. Cards with final
 * properties skip the growing step, while enemy rows choose their stat source first and may bring
 * their own skills. The order matters, because the later steps read the level, type and hero id
 * that the earlier ones set on the card. The remaining methods answer questions from the finished
 * card's skill list and unit row.
 */
#include "battle/unit/unit_data.h"

#include <array>
#include <span>
#include <tuple>

#include "base/log.h"
#include "battle/core/battle_random.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/id_ranges.h"
#include "config/table_lookups.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/enemy_param_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_skill_num_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

// The skill columns of a unit row, or of an enemy row that brings its own.
struct SkillSlots {
  // A template because unit rows and enemy rows are different types with the same skill columns.
  // The order is fixed: slot 0 is the normal attack, slot 1 the ultimate, and build and skillAt
  // depend on it.
  template <typename Row>
  explicit SkillSlots(const Row& row)
      : ids{row.skill_normal_id, row.skill_ult_id, row.skill_id[0], row.skill_id[1],
            row.skill_id[2],     row.skill_id[3],  row.skill_id[4]},
        arena_id(row.arena_skill_id),
        trial_id(row.trial_skill_id) {}

  // The awakened form fills the slots that the plain form fills, and keeps the plain skill where it has none.
  SkillSlots awakenedAs(const SkillSlots& form) const {
    SkillSlots slots = *this;
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
      // Plain ids 10, 20, 0 with form ids 11, 0, 31 give 11, 20, 0: the first is replaced, the
      // second kept, and the third stays empty because the plain form has nothing there.
      if (ids[slot] > 0 && form.ids[slot] > 0) slots.ids[slot] = form.ids[slot];
    }
    slots.arena_id = arena_id > 0 ? form.arena_id : 0;
    slots.trial_id = trial_id > 0 ? form.trial_id : 0;
    return slots;
  }

  // The normal attack and the ultimate are always open, and so are the first `opened_count` of the rest.
  CardSkills build(const ConfigReader& config, int level, int opened_count) const {
    std::array<SkillEntry, std::tuple_size_v<decltype(ids)>> entries;
    std::size_t count = 0;
    // The rank starts at -1, so the normal attack is -1 and the ultimate 0, both within the limit
    // even when nothing is opened. With an opened count of 2, ranks 1 and 2 are open and 3 to 5
    // are closed.
    for (int rank = -1; const int id : ids) {
      // Empty slots are left out of the entries, but the rank still moves on past them, so a gap
      // uses up one of the opened places. Closed skills are entered too, marked as not open.
      if (id > 0) entries[count++] = {id, level, rank <= std::max(opened_count, 0)};
      ++rank;
    }
    CardSkills skills;
    skills.initialize(config, std::span(entries.data(), count));
    if (arena_id > 0) skills.arena_skill_data = std::make_shared<const SkillData>(config, arena_id, level, true);
    if (trial_id > 0) skills.trial_skill_data = std::make_shared<const SkillData>(config, trial_id, level, true);
    return skills;
  }

  std::array<int, 7> ids;
  int arena_id;
  int trial_id;
};

// A gradation without a row opens none of the extra skills, which still leaves the normal attack
// and the ultimate.
int openedSkillCount(const ConfigReader& config, int gradation_lv) {
  const HeroSkillNumRow* row = config.read(HERO_SKILL_NUM_CONFIG, gradation_lv);
  return row ? row->skill_num : 0;
}

// Serves hero, magic and enemy parameter rows alike, as each has a base and a grow part.
template <typename Row>
PropertySource propertySource(const Row& row) {
  return {PropertySet::fromRow(row.base), PropertySet::fromRow(row.grow)};
}

// A card with its rows and progression, but no properties or skills yet.
CardPtr beginCard(const ConfigReader& config, int id, int unit_id, const Progression& progression) {
  const UnitInfoRow* info = config.read(UNIT_INFO_CONFIG, unit_id);
  if (!info) {
    logWarn("not found unit info config:{}", unit_id);  // the id may have come from a server or a peer
    return nullptr;
  }
  auto card = std::make_shared<UnitData>();
  // Both start as the same id. The enemy builder later puts the real card's id in hero_id and
  // leaves id as the row's.
  card->id = card->hero_id = id;
  card->unit_id = unit_id;
  card->level = progression.level;
  card->star = progression.star;
  card->exclusive_lv = progression.exclusive_lv;
  card->building_lv = progression.building_lv;
  card->gradation_lv = progression.gradation_lv;
  card->runes = progression.runes;
  card->rune_step = progression.rune_step;
  card->rune_lv = progression.rune_lv;
  card->info = info;
  // Null when the unit names no awakened form and also when that form's row is missing; finishCard
  // then builds no awakened skills.
  card->awakened_info = info->awakened_id > 0 ? config.read(UNIT_INFO_CONFIG, info->awakened_id) : nullptr;
  card->unit_class = info->unit_class;
  // This and unit_class are views of text that the row holds, so the tables must outlive the card.
  card->res_name = info->res_name;
  card->unit_type = info->type;
  return card;
}

// Needs the card's hero_id, unit_id and level in place. For anything outside the magic id range it
// also replaces the card's runes with the ones worked out from the progression; magic cards get no
// bonus and keep theirs.
PropertySet growProperties(const ConfigReader& config, UnitData& card, const PropertySource& source,
                           const Progression& progression) {
  PropertyBonus bonus;
  if (!utils::inMagicIdRange(card.hero_id)) {
    bonus = heroBonus(config, card.hero_id, card.unit_id, progression);
    card.runes = heroRunes(config, card.hero_id, progression);
  }
  // A multiplier of 0 stands for none given and counts as 1, so it does not wipe out the stats.
  return computeProperties(source, bonus, card.level, progression.multiplier == 0 ? 1 : progression.multiplier);
}

// The type must be final by now, because isLaird decides how many skills open: by star for a lord,
// by gradation for the rest.
void finishCard(const ConfigReader& config, UnitData& card, const PropertySet& properties, const SkillSlots& slots) {
  // The cost comes from the unit row, not from the properties. It has to be stored before the
  // reset below, which copies it into the present cost.
  card.editBaseProperty() = {properties, card.info->power};
  const int opened_count = card.isLaird() ? card.star : openedSkillCount(config, card.gradation_lv);
  card.skills = slots.build(config, card.level, opened_count);
  if (card.awakened_info) {
    card.awakened_skills = slots.awakenedAs(SkillSlots(*card.awakened_info)).build(config, card.level, opened_count);
  }
  card.reset();
}

template <typename Row>
CardPtr buildFromRow(const ConfigReader& config, int id, const Row* row, Progression progression) {
  if (!row) {
    logWarn("bad hero data id {}, check skill_data.xls!", id);
    return nullptr;
  }
  // Works on the function's own copy, so the caller's progression is unchanged. A level of 0 or
  // below is built as level 1.
  progression.level = std::max(progression.level, 1);
  CardPtr card = beginCard(config, id, row->unit_id, progression);
  if (!card) return nullptr;
  finishCard(config, *card, growProperties(config, *card, propertySource(*row), progression), SkillSlots(*card->info));
  return card;
}

// Heroes are searched before magic cards, so a unit found in both counts as the hero. 0 means that
// no card has this unit.
int cardIdOfUnit(const ConfigReader& config, int unit_id) {
  if (const HeroDataRow* hero = HeroDataConfig::getDataByUnit(config, unit_id)) return hero->hero_id;
  const MagicDataRow* magic = MagicDataConfig::getDataByUnit(config, unit_id);
  return magic ? magic->magic_id : 0;
}

// An unset wish agrees with any value. A filter with race 2 and max_power 4 accepts a race 2 unit
// of cost 4 and refuses one of cost 5; magic units are refused whatever the filter says.
bool matches(const HeroFilter& filter, const UnitInfoRow& unit) {
  const auto agrees = [](std::optional<int> wanted, int value) { return !wanted || *wanted == value; };
  return unit.type != UNIT_TYPE_MAGIC && agrees(filter.race, unit.race) && agrees(filter.mate, unit.mate) &&
         agrees(filter.power, unit.power) && agrees(filter.quality, unit.quality) &&
         (filter.max_power <= 0 || unit.power <= filter.max_power);
}

// Gives null for a place past the end and for a skill whose rows were not found, so callers need a
// single null test before reading data or info.
const SkillData* skillAt(const UnitData& card, std::size_t place) {
  const auto& list = card.skills.skill_list;
  return place < list.size() && list[place].data && list[place].info ? &list[place] : nullptr;
}

}  // namespace

// The properties arrive final, so growProperties is not called and the runes stay exactly as
// given.
CardPtr UnitData::initialize(const ConfigReader& config, const UnitDataParam& param) {
  CardPtr card = beginCard(config, param.id, param.unit_id,
                           {.level = param.level,
                            .star = param.star,
                            .exclusive_lv = param.exclusive_lv,
                            .building_lv = param.building_lv,
                            .gradation_lv = param.gradation_lv,
                            .runes = param.runes});
  if (!card) return nullptr;
  // Set before finishCard, which asks the type whether this is a lord.
  card->unit_type = param.type.value_or(card->unit_type);
  card->deck_index = param.deck_index;
  card->exp = param.exp;
  card->visible = param.visible;
  card->combat_effectiveness = param.ce_power;
  card->is_from_server = true;
  finishCard(config, *card, param.properties, SkillSlots(*card->info));
  return card;
}

// Converts the record and hands it to the builder above, so both kinds of input follow the same
// rules.
CardPtr UnitData::initialize(const ConfigReader& config, const UnitBasicData& entry) {
  return initialize(config, UnitDataParam::fromRecord(entry));
}

CardPtr UnitData::initialize(const ConfigReader& config, const PveEnemyRow& row, std::optional<int> level,
                             bool own_stats) {
  // The enemy's own id is a row id, so the card is found through the unit instead. It may be 0
  // when no card has that unit.
  const int card_id = cardIdOfUnit(config, row.unit_id);
  std::optional<PropertySource> source;
  if (!own_stats) {
    if (const EnemyParamRow* stats = config.read(ENEMY_PARAM_CONFIG, row.param_id)) source = propertySource(*stats);
  } else if (utils::inMagicIdRange(card_id)) {
    if (const MagicDataRow* magic = config.read(MAGIC_DATA_CONFIG, card_id)) source = propertySource(*magic);
  } else if (const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, card_id)) {
    source = propertySource(*hero);
  }
  if (!source && own_stats) logError("enemy {} has no card row for its unit {}", row.id, row.unit_id);
  if (!source && !own_stats) logError("enemy {} has no parameter row {}", row.id, row.param_id);
  // Checked before a card is begun, so a missing stat row yields null rather than a card with
  // empty stats.
  if (!source) return nullptr;
  const Progression progression{.level = level.value_or(row.level),
                                .star = row.star,
                                .exclusive_lv = row.exclusive_lv,
                                .building_lv = row.building_lv,
                                .gradation_lv = row.gradation_lv,
                                .rune_step = row.rune_step,
                                .rune_lv = row.rune_lv};
  CardPtr card = beginCard(config, row.id, row.unit_id, progression);
  if (!card) return nullptr;
  // Must come before growProperties, which looks up the hero bonus and runes by this id and not by
  // the enemy row's.
  card->hero_id = card_id;
  card->unit_type = row.type.value_or(card->unit_type);
  card->from_enemy_row = true;
  card->no_scale = row.no_scale != 0;
  card->fury_grow = row.fury_grow;
  if (!row.unit_class.empty()) card->unit_class = row.unit_class;
  // The row's skills replace the unit's as a whole set, judged by its normal attack alone: a row
  // that fills other skill columns but not that one gets the unit's skills.
  finishCard(config, *card, growProperties(config, *card, *source, progression),
             row.skill_normal_id > 0 ? SkillSlots(row) : SkillSlots(*card->info));
  return card;
}

CardPtr UnitData::initializeByPveId(const ConfigReader& config, int enemy_id, std::optional<int> level) {
  const PveEnemyRow* row = config.read(PVE_ENEMY_CONFIG, enemy_id);
  if (!row) {
    logWarn("no enemy row {}", enemy_id);
    return nullptr;
  }
  CardPtr card = initialize(config, *row, level);
  if (!card) return nullptr;
  // In ten-thousandths, with negative values counting as 0: an atk_up of 2500 multiplies both
  // kinds of attack by 1.25.
  const double attack_factor = 1 + std::max(row->atk_up, 0) / 10000.0;
  // One call covers the three writes and so counts as one change. The cost is untouched, so the
  // present cost set by finishCard still holds and no second reset is needed.
  BaseProperty& own = card->editBaseProperty();
  own.hp *= 1 + std::max(row->hp_up, 0) / 10000.0;
  own.ad *= attack_factor;
  own.ap *= attack_factor;
  return card;
}

// The two reads return pointers to different row types, so the choice is made between whole calls
// and not between rows.
CardPtr UnitData::initializeByLevel(const ConfigReader& config, int hero_id, const Progression& progression) {
  return utils::inMagicIdRange(hero_id)
             ? buildFromRow(config, hero_id, config.read(MAGIC_DATA_CONFIG, hero_id), progression)
             : buildFromRow(config, hero_id, config.read(HERO_DATA_CONFIG, hero_id), progression);
}

CardPtr UnitData::initializeFromDatabase(const ConfigReader& config, BattleRandom& random, const HeroFilter& filter,
                                         const Progression& progression) {
  std::vector<int> candidates;
  // Candidates are kept in table order, so the same generator state picks the same hero only while
  // the rows and their order stay the same.
  for (const HeroDataRow& hero : config.rows(HERO_DATA_CONFIG)) {
    const UnitInfoRow* unit = hero.visible == 1 ? config.read(UNIT_INFO_CONFIG, hero.unit_id) : nullptr;
    if (unit && matches(filter, *unit)) candidates.push_back(hero.hero_id);
  }
  // Returns before the draw, as there is no index to pick from an empty list.
  if (candidates.empty()) return nullptr;
  return initializeByLevel(config, candidates[random.index(candidates.size())], progression);
}

// Only the battle variables start afresh; the deck index, the sending flag and the count of
// property changes are carried over from the other card.
CardPtr UnitData::initializeByUnitData(const UnitData& other) {
  auto card = std::make_shared<UnitData>(other);
  card->reset();
  return card;
}

// Leaves out rune_step and rune_lv: on a card whose stats were grown as a hero, runes already
// holds the list worked out from them.
Progression UnitData::progression() const {
  return {.level = level,
          .star = star,
          .exclusive_lv = exclusive_lv,
          .building_lv = building_lv,
          .gradation_lv = gradation_lv,
          .runes = runes};
}

bool UnitData::isAssassin() const {
  const SkillData* attack = skillAt(*this, 0);
  return attack && attack->data->assassin != 0;
}

// The order matters: isAssassin has already proved that the first skill exists, so the second
// lookup can be dereferenced.
bool UnitData::assassinBlinks() const { return isAssassin() && skillAt(*this, 0)->data->assassin_blink == 1; }

// Magic cards take it from their unit row, others from their gradation. The bounds are tested
// before the table is indexed: above the maximum is rare, 0 or below gives 0.
int UnitData::quality() const {
  if (isMagic()) return info->quality;
  if (gradation_lv > HERO_GRADATION_MAX) return RARE_QUALITY;
  return gradation_lv > 0 ? EXCLUSIVE_2_QUALITY[static_cast<std::size_t>(gradation_lv)].quality : 0;
}

// Gives 0 above the highest gradation as well, where quality gives the rare grade.
int UnitData::subQuality() const {
  if (isMagic() || gradation_lv < 1 || gradation_lv > HERO_GRADATION_MAX) return 0;
  return EXCLUSIVE_2_QUALITY[static_cast<std::size_t>(gradation_lv)].sub_quality;
}

// The range is that of the normal attack. Magic cards give 0 even if their first skill has a
// range.
double UnitData::getAttackRange() const {
  const SkillData* attack = skillAt(*this, 0);
  return attack && !isMagic() ? attack->info->target_max_range : 0;
}

// Needs a card from one of the builders or a copy of one: on a default-made card `info` is null.
PlaceType UnitData::placeType() const { return info->place; }

// Relies on the ultimate being second in the list, right after the normal attack.
IndicatorType UnitData::indicatorType() const {
  const SkillData* ultimate = skillAt(*this, 1);
  return ultimate ? ultimate->info->indicator_type : INDICATOR_NONE;
}

// Builds the list without making a card. The number opened follows the gradation even for a lord's
// row, where finishCard would go by star, and closed skills are in the list too.
std::vector<SkillData> skillsOfUnit(const ConfigReader& config, const UnitInfoRow& row, int level, int gradation_lv) {
  return SkillSlots(row).build(config, level, openedSkillCount(config, gradation_lv)).skill_list;
}

}  // namespace tarvo
