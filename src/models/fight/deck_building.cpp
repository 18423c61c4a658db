/*
 * Completes both sides of a battle in place, from the tables and from the player's own collection.
 * buildDecks first lets buildForMode settle the enemy and, in MODE_HERO_SHOW, the player's lent
 * deck; fillPlayer then fills the gaps, and a side still without a lord gets the default one. That
 * order keeps a lent deck from being replaced. On failure the description may already be partly
 * changed.
 */
#include "models/fight/deck_building.h"

#include <fmt/format.h>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/level_info_config.h"
#include "config/tables/param_base_config.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/treasure/treasure_proxy.h"

namespace tarvo {
namespace {

constexpr int FALLBACK_NPC_DECK = 1;
constexpr int RIVAL_LORD = 500;

std::optional<UnitData> copyOf(const CardPtr& card) { return card ? std::optional(*card) : std::nullopt; }

Result<NpcDeckData> npcDeck(int deck_id) {
  std::optional<NpcDeckData> deck = utils::npcDeckDataFromNpcDeck(deck_id, FALLBACK_NPC_DECK);
  if (!deck) return Failure{fmt::format("there is no NPC deck {}", deck_id)};
  return std::move(*deck);
}

// Without a base in the deck the side keeps the lord that it has.
void takeLord(CampSetup& side, const NpcDeckData& deck) {
  const auto base = deck.npc_list.find(NpcDeckData::LORD_SLOT);
  // An entry that makes no card clears the lord, and buildDecks then supplies another.
  if (base != deck.npc_list.end())
    side.laird_unit = copyOf(UnitData::initializeByPveId(configReader(), base->second.id));
}

Result<> takeNpcDeck(CampSetup& side, int deck_id) {
  const Result<NpcDeckData> deck = npcDeck(deck_id);
  if (!deck) return Failure{deck.error()};
  side.deck = deck->getUnitDataList();
  takeLord(side, *deck);
  return {};
}

int enemyDeckId(const FightParams& params) {
  return params.deck_id.value_or(configReader().param(Param::DEFAULT_ENEMY_DECK));
}

int lentDeckId(const FightParams& params) {
  const HeroShowDeck* lent = params.extras.get<HeroShowDeck>();
  return lent ? lent->npc_deck_id : 0;
}

// RivalCards come first, and deck_id is then ignored. With neither, the default enemy deck is used
// and robot_pk_type is set, which Fight::getWonderFullValue looks at.
Result<> buildPveEnemy(FightParams& params) {
  BattleParams& battle = params.battle;
  if (const RivalCards* rival = params.extras.get<RivalCards>()) {
    battle.enemy.deck = rival->cards;
    battle.enemy.laird_unit = plainLord(RIVAL_LORD, params.enemy_level);
    return {};
  }
  if (!params.deck_id) battle.robot_pk_type = ROBOT_MODE_ENEMY_ROBOT;
  return takeNpcDeck(battle.enemy, enemyDeckId(params));
}

Result<> buildWaveEnemy(BattleParams& battle) {
  // chapter_id holds the level's id; left out, it counts as 0 and fails unless the table has such
  // a row. The cards go to npc_deck_data and only the lord to the enemy's side.
  const int level_id = battle.chapter_id.value_or(0);
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, level_id);
  if (!level) return Failure{fmt::format("pve level {} not exist, check it again!", level_id)};
  const Result<NpcDeckData> deck = npcDeck(level->npc_deck_id);
  if (!deck) return Failure{deck.error()};
  battle.npc_deck_data = *deck;
  takeLord(battle.enemy, *deck);
  return {};
}

Result<> buildBossTeam(FightParams& params) {
  // The cards go in npc_deck_data instead. A deck already there is kept, and deck_id is then not
  // looked at.
  params.battle.enemy.deck.clear();
  if (!params.battle.npc_deck_data.npc_list.empty()) return {};
  const Result<NpcDeckData> deck = npcDeck(params.deck_id.value_or(FALLBACK_NPC_DECK));
  if (!deck) return Failure{deck.error()};
  params.battle.npc_deck_data = *deck;
  return {};
}

Result<> buildForMode(FightParams& params) {
  BattleParams& battle = params.battle;
  std::vector<UnitData>& enemies = battle.enemy.deck;
  switch (battle.mode) {
    case MODE_ARENA:
    case MODE_REALTIME:
      return {};
    case MODE_PVE:
      return buildPveEnemy(params);
    case MODE_PVE_WAVE:
      return buildWaveEnemy(battle);
    case MODE_HERO_SHOW:
      if (Result<> lent = takeNpcDeck(battle.player, lentDeckId(params)); !lent) return lent;
      return buildWaveEnemy(battle);
    case MODE_BOSS:
      return buildBossTeam(params);
    case MODE_NEW_RESOURCE:
      // Emptied first, so building the same description twice does not double the cards. Waves are
      // joined in order: {a, b} and {c} give a, b, c.
      enemies.clear();
      for (const auto& wave : battle.enemy_deck_param) enemies.insert(enemies.end(), wave.begin(), wave.end());
      return {};
    case MODE_RESOURCE:
    case MODE_INVESTE:
    case MODE_EDITER:
      enemies.clear();
      for (const LayoutUnit& placed : battle.defence_layout) enemies.push_back(placed.unit_data);
      return {};
    default:
      return enemies.empty() ? takeNpcDeck(battle.enemy, enemyDeckId(params)) : Result<>{};
  }
}

void fillPlayer(CampSetup& player) {
  const DeckProxy& decks = retrieveDeckProxy();
  if (player.deck.empty()) {
    // reset() acts on the copy in the battle's deck, so the card that DeckProxy holds is left
    // alone.
    for (const CardPtr& card : decks.getCurrDeckList()) player.deck.emplace_back(*card).reset();
  }
  // Must run before the next line sets the lord: without a lord, a given list is replaced too, so
  // that both come from DeckProxy.
  if (!player.laird_unit || player.laird_info_list.empty()) player.laird_info_list = decks.getLairdInfoList();
  if (!player.laird_unit) player.laird_unit = copyOf(decks.dataLairdByID(decks.getCurrentLairdID()));
  if (player.treasure_info_list.empty()) player.treasure_info_list = retrieveTreasureProxy().listTreasureInfo();
}

}  // namespace

std::optional<UnitData> plainLord(int lord_id, int level) {
  return copyOf(UnitData::initializeByLevel(configReader(), lord_id,
                                            {.level = level, .star = 1, .exclusive_lv = 1, .building_lv = 1}));
}

Result<> buildDecks(FightParams& params) {
  if (Result<> built = buildForMode(params); !built) return built;
  BattleParams& battle = params.battle;
  // Both clients of a match must build the same battle, so nothing of this one's own goes into it.
  if (battle.mode != MODE_REALTIME) fillPlayer(battle.player);
  for (CampSetup* side : {&battle.player, &battle.enemy}) {
    if (side->laird_unit) continue;
    // Reached when no earlier step gave the side a lord. The list is cleared with it, since it was
    // not made for the default one.
    side->laird_unit = copyOf(DeckProxy::makeUnitDataByID(LAIRD_DEFAULT_ID));
    side->laird_info_list.clear();
  }
  return {};
}

}  // namespace tarvo
