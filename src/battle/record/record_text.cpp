/*
 * Turns operations, records and sets into table text and back, with zipped bytes as a further form
 * for records and sets. Writing goes through a tree of tables: a Writer fills one table and makes
 * another Writer for each table inside it. Reading mirrors this with Reader, whose nested
 * instances share a single `sound` flag. A failed check clears that flag, and readText() then
 * gives nothing instead of a half-read value. Fields outside the shared key lists are named in
 * both classes, so a new one needs a line in each.
 */
#include "battle/record/record_text.h"

#include <cmath>

#include "base/compression.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/table_text.h"

namespace tarvo {
namespace {

// Far beyond honest values, and small enough that no product or cast in a battle overflows.
constexpr double MOST_COORDINATE = 1e5;
constexpr double MOST_PROPERTY = 1e12;
constexpr int MOST_LEVEL = 10'000;
constexpr int MOST_ID = 10'000'000;
// Shared tables let a short text stand for a huge tree, so lists are bounded as well.
constexpr int MOST_OPERATIONS = 10'000;
constexpr int MOST_CARDS = 200;
constexpr int MOST_PARTS = 16;  // runes, treasure components, matches of a set

// The names of one side's fields in a record.
struct SideKeys {
  const char* desc;
  const char* deck;
  const char* lord;
  const char* lords_info;
  const char* treasures;
};

// A key changed here changes for writing and reading alike, but a text that holds the old key
// would then read as if the field were absent.
constexpr PerCamp<SideKeys> SIDE_KEYS{
    {"player_desc", "player_deck", "player_lord_basic_data", "player_lords_info", "player_treasure_list"},
    {"enemy_desc", "enemy_deck", "enmey_lord_basic_data", "enemy_lords_info", "enemy_treasure_list"}};

// Ties a key to the member it fills, so that writer and reader loop over one list. The value type
// is part of the template, hence separate lists for numbers and strings.
template <typename Owner, typename Value>
struct Field {
  const char* key;
  Value Owner::*member;
};

// Kept apart from the levels because the reader bounds ids by MOST_ID and levels by MOST_LEVEL.
constexpr Field<UnitBasicData, int> CARD_IDS[]{
    {"id", &UnitBasicData::id}, {"unit_id", &UnitBasicData::unit_id}, {"deck_index", &UnitBasicData::deck_index}};
constexpr Field<UnitBasicData, int> CARD_LEVELS[]{{"level", &UnitBasicData::level},
                                                  {"star", &UnitBasicData::star},
                                                  {"building_lv", &UnitBasicData::building_lv},
                                                  {"exclusive_lv", &UnitBasicData::exclusive_lv},
                                                  {"gradation_lv", &UnitBasicData::gradation_lv}};
constexpr Field<PlayerDesc, int> DESC_NUMBERS[]{
    {"image", &PlayerDesc::image},       {"level", &PlayerDesc::level},
    {"score", &PlayerDesc::score},       {"uiRankStage", &PlayerDesc::uiRankStage},
    {"playerLv", &PlayerDesc::playerLv}, {"RoleID", &PlayerDesc::RoleID},
    {"laird_id", &PlayerDesc::laird_id}};
constexpr Field<MapResources, std::string> MAP_NAMES[]{{"bg_res", &MapResources::bg_res},
                                                       {"bg_type", &MapResources::bg_type},
                                                       {"bg_tmx", &MapResources::bg_tmx},
                                                       {"sky_res", &MapResources::sky_res},
                                                       {"ground_res", &MapResources::ground_res}};

// Overloads of write() are picked by the value's type, so nested() and list() serve a new type as
// soon as it has one.
class Writer {
 public:
  explicit Writer(Table& table) : table_(table) {}

  void write(const Rune& rune) {
    table_.set("id", rune.id);
    table_.set("strengthen", rune.strengthen);
    table_.set("gradation", rune.gradation);
  }

  void write(const UnitBasicData& card) {
    fields(card, CARD_IDS);
    fields(card, CARD_LEVELS);
    table_.set("exp", card.exp);
    table_.set("type", card.type);
    flag("from_enemy_row", card.from_enemy_row);
    for (const PropertyField& field : PROPERTY_FIELD) table_.set(field.key, card.properties[field]);
    list("runes", card.runes);
  }

  void write(const LordInfo& lord) {
    table_.set("id", lord.id);
    table_.set("level", lord.level);
    table_.set("star", lord.star);
    table_.set("exp", lord.exp);
  }

  void write(const TreasureComponent& component) {
    table_.set("id", component.id);
    table_.set("level", component.level);
  }

  void write(const TreasureInfo& treasure) {
    // Id and level go into the treasure's own table, beside `components`, where
    // read(TreasureInfo&) looks for them.
    write(TreasureComponent{treasure.id, treasure.level});
    list("components", treasure.components);
  }

  void write(const PlayerDesc& desc) {
    // A double holds whole numbers exactly up to 2^53, that is 9,007,199,254,740,992; a larger
    // uid, or a larger seed below, may be rounded.
    table_.set("uid", static_cast<double>(desc.uid));
    table_.set("nick", std::string_view(desc.nick));
    table_.set("icon", std::string_view(desc.icon));
    fields(desc, DESC_NUMBERS);
  }

  void write(Vec2 point) {
    table_.set("x", point.x);
    table_.set("y", point.y);
  }

  void write(const RecordOpData& operation) {
    table_.set("op", operation.op);
    table_.set("camp", operation.camp);
    table_.set("ticks", operation.ticks);
    table_.set("born_dir", directionName(operation.born_dir));
    table_.set("entity_id", operation.entity_id);
    table_.set("skill_id", operation.skill_id);
    flag("by_hand", operation.by_hand);
    nested("pos", operation.pos);
    nested("unit_basic_data", operation.unit_basic_data);
  }

  void write(const RecordData& record) {
    table_.set("record_id", record.record_id);
    table_.set("random_seed", static_cast<double>(record.random_seed));
    table_.set("mode", record.mode);
    table_.set("view", record.view);
    table_.set("min_stage", record.min_stage);
    table_.set("robot_pk_type", record.robot_pk_type);
    table_.set("total_ticks", record.total_ticks);
    // Other modes leave the field out, and the reader then keeps the initial 1.
    if (record.mode == MODE_FIGHT_FOREVER) table_.set("start_wave", record.start_wave);
    for (const auto& [key, member] : MAP_NAMES) table_.set(key, std::string_view(record.map.*member));
    for (const Camp camp : CAMPS) writeSide(record.sides[camp], SIDE_KEYS[camp]);
    list("op_list", record.op_list);
  }

  void write(const RecordSetData& set) {
    nested("player_desc", set.player_desc);
    nested("enemy_desc", set.enemy_desc);
    list("data_set", set.data_set);
  }

 private:
  void writeSide(const RecordSide& side, const SideKeys& keys) {
    nested(keys.desc, side.desc);
    list(keys.deck, side.deck);
    Table& lord = table_.addTable(keys.lord);
    // Without a lord the table is added but stays empty; readSide() finds id 0 in it and clears
    // the lord.
    if (side.lord_basic_data) Writer(lord).write(*side.lord_basic_data);
    list(keys.lords_info, side.lords_info);
    list(keys.treasures, side.treasure_list);
  }

  template <typename Owner, typename Fields>
  void fields(const Owner& owner, const Fields& names) {
    for (const auto& [key, member] : names) table_.set(key, owner.*member);
  }

  // Table text has no truth values.
  void flag(const char* key, bool value) {
    // False is left out, since an absent field keeps its initial value when read; true is written
    // as 1, within the reader's range of 0 to 1.
    if (value) table_.set(key, 1);
  }

  template <typename Value>
  void nested(TableKey key, const Value& value) {
    Writer(table_.addTable(std::move(key))).write(value);
  }

  template <typename Value>
  void list(const char* key, const std::vector<Value>& values) {
    Writer entries(table_.addTable(key));
    // Entries are keyed from 1, as the reader's list() counts them: three cards get the keys 1, 2
    // and 3.
    for (int index = 0; index < std::ssize(values); ++index) entries.nested(index + 1, values[index]);
  }

  Table& table_;
};

// Absent fields keep their initial values; a field that is out of range spoils the whole text.
class Reader {
 public:
  // `sound` belongs to readText() and is passed by reference to each nested reader, so a bad field
  // deep in a set refuses the whole set.
  Reader(const Table& table, bool& sound) : table_(table), sound_(sound) {}

  void read(Rune& rune) {
    whole("id", rune.id, 0, MOST_ID);
    whole("strengthen", rune.strengthen, 0, MOST_LEVEL);
    whole("gradation", rune.gradation, 0, MOST_LEVEL);
  }

  void read(UnitBasicData& card) {
    for (const auto& [key, member] : CARD_IDS) whole(key, card.*member, 0, MOST_ID);
    for (const auto& [key, member] : CARD_LEVELS) whole(key, card.*member, 0, MOST_LEVEL);
    whole("exp", card.exp);
    whole("type", card.type, UNIT_TYPE_NORMAL, UNIT_TYPE_LITTLE);
    whole("from_enemy_row", card.from_enemy_row, 0, 1);
    for (const PropertyField& field : PROPERTY_FIELD) real(field.key, card.properties[field], MOST_PROPERTY);
    list("runes", card.runes, MOST_PARTS);
  }

  void read(LordInfo& lord) {
    whole("id", lord.id, 0, MOST_ID);
    whole("level", lord.level, 0, MOST_LEVEL);
    whole("star", lord.star, 0, MOST_LEVEL);
    lord.exp = table_.integer("exp");
  }

  void read(TreasureComponent& component) {
    whole("id", component.id, 0, MOST_ID);
    whole("level", component.level, 0, MOST_LEVEL);
  }

  void read(TreasureInfo& treasure) {
    whole("id", treasure.id, 0, MOST_ID);
    whole("level", treasure.level, 0, MOST_LEVEL);
    list("components", treasure.components, MOST_PARTS);
  }

  void read(PlayerDesc& desc) {
    desc.uid = truncateTo<std::int64_t>(table_.number("uid").value_or(0));
    desc.nick = table_.text("nick").value_or("");
    resourceName("icon", desc.icon);
    // These skip whole(): where integer() gives nothing the number becomes 0, and the text stays
    // sound.
    for (const auto& [key, member] : DESC_NUMBERS) desc.*member = table_.integer(key).value_or(0);
  }

  void read(Vec2& point) {
    real("x", point.x, MOST_COORDINATE);
    real("y", point.y, MOST_COORDINATE);
  }

  void read(RecordOpData& operation) {
    whole("op", operation.op, RECORD_OP_ADD_UNIT, RECORD_OP_BLESS);
    whole("camp", operation.camp, CAMP_ENEMY, CAMP_PLAYER);
    // Neutral lies between the two ends of the range, so the line above lets it pass and it has to
    // be refused by itself.
    require(operation.camp != CAMP_NEUTRAL);
    whole("ticks", operation.ticks);
    whole("entity_id", operation.entity_id);
    whole("skill_id", operation.skill_id);
    whole("by_hand", operation.by_hand, 0, 1);
    // A missing direction counts as up_right, whereas a name that directionFromName() does not
    // know refuses the text.
    const auto facing = directionFromName(table_.text("born_dir").value_or("up_right"));
    if (require(facing.has_value())) operation.born_dir = *facing;
    nested("pos", operation.pos);
    nested("unit_basic_data", operation.unit_basic_data);
  }

  void read(RecordData& record) {
    whole("record_id", record.record_id);
    record.random_seed = truncateTo<std::int64_t>(table_.number("random_seed").value_or(0));
    whole("mode", record.mode, MODE_PVE, MODE_FIGHT_FOREVER);
    whole("view", record.view, VIEW_ATTACK, VIEW_DEFEND);
    whole("min_stage", record.min_stage);
    whole("total_ticks", record.total_ticks);
    whole("start_wave", record.start_wave, 1, MOST_ID);
    // Tested first because emplace() creates the value: without the field the optional has to stay
    // empty.
    if (table_.number("robot_pk_type")) {
      whole("robot_pk_type", record.robot_pk_type.emplace(), ROBOT_MODE_ENEMY_ROBOT, ROBOT_MODE_PK);
    }
    for (const auto& [key, member] : MAP_NAMES) resourceName(key, record.map.*member);
    for (const Camp camp : CAMPS) readSide(record.sides[camp], SIDE_KEYS[camp]);
    // Where `desc_data` exists it wins over the descriptions read by readSide(): entry 1 is the
    // player and entry 2 the enemy. Both are emptied first, even when their entry is missing, so
    // nothing of the earlier ones mixes in.
    if (const Table* descs = table_.table("desc_data")) {
      Reader(*descs, sound_).nested(1, record.sides.player.desc = {});
      Reader(*descs, sound_).nested(2, record.sides.enemy.desc = {});
    }
    list("op_list", record.op_list, MOST_OPERATIONS);
  }

  void read(RecordSetData& set) {
    nested("player_desc", set.player_desc);
    nested("enemy_desc", set.enemy_desc);
    list("data_set", set.data_set, MOST_PARTS);
  }

 private:
  void readSide(RecordSide& side, const SideKeys& keys) {
    nested(keys.desc, side.desc);
    list(keys.deck, side.deck, MOST_CARDS);
    // The lord is created before its fields are read, and id 0 marks that there was none, whether
    // the table was empty or absent.
    nested(keys.lord, side.lord_basic_data.emplace());
    if (side.lord_basic_data->id == 0) side.lord_basic_data.reset();
    list(keys.lords_info, side.lords_info, MOST_CARDS);
    list(keys.treasures, side.treasure_list, MOST_CARDS);
  }

  bool require(bool condition) {
    // Once false, the flag stays false. The result speaks for this condition alone, so a caller
    // can decide whether to store its own value.
    sound_ = sound_ && condition;
    return condition;
  }

  // An absent number leaves the value alone; one that is present must convert and lie within the
  // bounds. With bounds 0 and 1, a `by_hand` of 2 clears the flag and is not stored. Checking
  // before the cast keeps numbers outside the range out of the enums.
  template <typename Whole>
  void whole(const char* key, Whole& value, int least = 0, int most = INT_MAX) {
    if (!table_.number(key)) return;
    const std::optional<int> number = table_.integer(key);
    if (require(number && *number >= least && *number <= most)) value = static_cast<Whole>(*number);
  }

  void real(std::string_view key, double& value, double most) {
    value = table_.number(key).value_or(value);
    // The bound holds for both signs: with 1e5, -100000 passes and -100001 does not. NaN fails as
    // well, since `<=` is false for it.
    require(std::abs(value) <= most);
  }

  void resourceName(const char* key, std::string& name) {
    name = table_.text(key).value_or("");
    require(name.empty() || isContainedPath(name));
  }

  template <typename Value>
  void nested(const TableKey& key, Value& value) {
    if (const Table* table = table_.table(key)) Reader(*table, sound_).read(value);
  }

  template <typename Value>
  void list(const char* key, std::vector<Value>& values, int most) {
    const Table* entries = table_.table(key);
    const int length = entries ? entries->length() : 0;
    // An overlong list clears the flag before the loop, so none of it is built.
    require(length <= most);
    // The loop stops after the first refused entry. An index without a table still adds an
    // element, with initial values.
    for (int index = 1; index <= length && sound_; ++index)
      Reader(*entries, sound_).nested(index, values.emplace_back());
  }

  const Table& table_;
  bool& sound_;
};

template <typename Value>
std::string writeText(const Value& value) {
  TableTree tree;
  Writer(tree.root()).write(value);
  return utils::toSserializeStr(tree.root());
}

template <typename Value>
std::optional<Value> readText(std::string_view text) {
  const auto tree = utils::fromSserializeStr(text);
  if (!tree) return std::nullopt;
  Value value;
  bool sound = true;
  Reader(tree->root(), sound).read(value);
  // The value is handed out whole or not at all, since fields read before a failed check are
  // already filled in.
  return sound ? std::optional(std::move(value)) : std::nullopt;
}

template <typename Value>
std::optional<Value> readPacked(std::string_view bytes) {
  const auto text = utils::unzip(bytes);
  return text ? readText<Value>(*text) : std::nullopt;
}

}  // namespace

std::string toText(const RecordOpData& operation) { return writeText(operation); }
std::string toText(const RecordData& record) { return writeText(record); }
std::string toText(const RecordSetData& set) { return writeText(set); }

std::optional<RecordOpData> operationFromText(std::string_view text) { return readText<RecordOpData>(text); }
std::optional<RecordData> recordFromText(std::string_view text) { return readText<RecordData>(text); }
std::optional<RecordSetData> recordSetFromText(std::string_view text) { return readText<RecordSetData>(text); }

// unpackRecord() undoes the two steps in reverse: unzip, then read the text.
std::string packRecord(const RecordData& record) { return utils::zip(toText(record)); }
std::string packRecordSet(const RecordSetData& set) { return utils::zip(toText(set)); }
std::optional<RecordData> unpackRecord(std::string_view bytes) { return readPacked<RecordData>(bytes); }
std::optional<RecordSetData> unpackRecordSet(std::string_view bytes) { return readPacked<RecordSetData>(bytes); }

}  // namespace tarvo
