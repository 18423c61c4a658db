/*
 * Decides whether a value in a table row points to something that exists. An empty result means it
 * was found; otherwise the text says what is missing. followReference picks a finder by the
 * reference word, and the finders come down to lookups of rows in Content, of files in
 * resources(), of pictures, or of classes and effects known to the battle code. Finders that check
 * several things stop at the first miss, so a value yields at most one message.
 */
#include "tools/check/references.h"

#include <fmt/format.h>

#include "base/resources.h"
#include "base/strings.h"
#include "battle/buff/buff_classes.h"
#include "battle/skill/skill_factory.h"
#include "battle/unit/status.h"
#include "battle/unit/unit_factory.h"
#include "config/art_constants.h"
#include "config/battle_codes.h"
#include "config/constants.h"
#include "engine/layout/theme.h"
#include "engine/picture.h"

namespace tarvo::check {
namespace {

using Miss = std::optional<std::string>;

constexpr int DECK_OF_ENEMY_IDS = 1;
constexpr int PUPPET_LAYOUT = 1;

Miss unless(bool found, std::string_view what, std::string_view name) {
  return found ? Miss() : fmt::format("there is no {} \"{}\"", what, name);
}

Miss findRow(const Content& content, std::string_view table, const Json& key) {
  return content.row(table, key) ? Miss() : fmt::format("{} has no row {}", table, plain(key));
}

// A card may be in either table. When both lack it, the message names only HeroDataConfig.
Miss findCard(const Content& content, const Json& id) {
  return content.row("MagicDataConfig", id) ? Miss() : findRow(content, "HeroDataConfig", id);
}

Miss findFile(std::string_view what, const std::string& path) { return unless(resources().exists(path), what, path); }

Miss findLayout(const std::string& path) { return findFile("layout", resolveLayoutPath(resources(), path)); }

Miss findPicture(std::string_view pattern, const std::string& name) {
  // The pattern "icons/%s_big" with the name "7" gives "icons/7_big.png"; an empty pattern takes
  // the name as the whole path.
  std::string path = pattern.empty() ? name : replaceAll(pattern, "%s", name);
  if (!Path(path).has_extension()) path += ".png";
  return unless(pictures().has(path), "picture", path);
}

// As an item cell draws it: a frame of a sheet as it is, else by the item's type a card's small icon, an equipment
// icon for a drawing, or an item icon.
Miss findItemIcon(const std::string& name, const Json& row) {
  if (name.starts_with('#')) return findPicture("", name);
  const Json& type = member(row, "item_type");
  const auto isOneOf = [&type](std::initializer_list<int> types) {
    return std::ranges::any_of(types, [&type](int each) { return type == each; });
  };
  const std::string_view folder = isOneOf({ITEM_TYPE_CARDS, ITEM_TYPE_BINDING_CARDS, ITEM_TYPE_PIECE,
                                           ITEM_TYPE_BINDING_PIECE, ITEM_TYPE_LORD_PIECE})
                                      ? ART_TYPE::HERO_ICON_SMALL
                                  : isOneOf({ITEM_TYPE_GRAPH, ITEM_TYPE_BINDING_GRAPH}) ? ART_TYPE::HERO_EQUIPS
                                                                                        : ART_TYPE::ITEMS_ICON;
  const std::string path = fmt::format("{}{}{}", ART_DIR, folder, name);
  // Endings are added, not replaced, so a name that brings its own ending fails both tests and is
  // looked up as it stands by findPicture, which also words the miss.
  return pictures().has(path + ".png") || pictures().has(path + ".jpg") ? Miss() : findPicture("", path);
}

// Unit ids in a text, joined by "|"; an empty text or a 0 names none.
Miss findUnits(const Content& content, const std::string& ids) {
  // For "101|0|205" the rows 101 and 205 are looked up and the 0 is skipped.
  for (const std::string& id : split(ids, '|')) {
    const std::optional<int> unit = parseNumber<int>(id);
    if (!unit) return fmt::format("\"{}\" is no unit id", id);
    if (*unit == 0) continue;
    if (Miss miss = findRow(content, "UnitInfoConfig", Json(*unit))) return miss;
  }
  return Miss();
}

// Whatever ending a table gives, the baked sound is a WAV.
Miss findSound(const std::string& name) {
  // The path is tried as given first; only then does "a.mp3" become "sound/a.wav", the name a miss
  // reports.
  const std::string path = "sound/" + name;
  return resources().exists(path) ? Miss() : findFile("sound", Path(path).replace_extension(".wav").string());
}

// With multi_direction set, the puppet "fx/hit" of type "json" is looked up as
// "fx/hit_down_left.json"; no other direction is tried.
Miss findEffectLayout(const std::string& puppet, const Json& component) {
  if (!isSet(member(component, "multi_direction"))) return findLayout(puppet);
  return findLayout(fmt::format("{}_down_left.{}", puppet, plain(member(component, "puppet_type"))));
}

// Element 0 is the kind of call and element 1 the id. Other kinds, and an id that isn't set, pass
// without a lookup.
Miss findSummoned(const Content& content, const Json& call) {
  const bool by_id = element(call, 0) == CALL_TYPE_BY_ID || element(call, 0) == CALL_TYPE_BY_ID_FROM_LEVEL;
  return by_id && isSet(element(call, 1)) ? findCard(content, element(call, 1)) : Miss();
}

// The unit is required, the buff optional: it is looked up only if the unit was found and element
// 1 is set.
Miss findTransformation(const Content& content, const Json& transform) {
  const Miss unit = findRow(content, "UnitInfoConfig", element(transform, 0));
  return unit || !isSet(element(transform, 1)) ? unit : findRow(content, "BuffDataConfig", element(transform, 1));
}

}  // namespace

// These are the references whose finders index into the value, so keep this in step with
// followReference.
bool refersAsList(std::string_view reference) {
  return reference == "summon" || reference == "handout" || reference == "transform";
}

Miss followReference(const Content& content, std::string_view reference, const Json& value, const Json& row) {
  // Table names win over the words below, so a table named like one of them would hide it.
  if (content.heads().contains(reference)) return findRow(content, reference, value);

  if (reference == "summon") return findSummoned(content, value);
  if (reference == "handout") return isSet(element(value, 1)) ? findCard(content, element(value, 1)) : Miss();
  if (reference == "transform") return findTransformation(content, value);
  // The same id column means different tables, depending on deck_type in the same row.
  if (reference == "deck_card") {
    return member(row, "deck_type") == DECK_OF_ENEMY_IDS ? findRow(content, "PveEnemyConfig", value)
                                                         : findCard(content, value);
  }

  const std::string name = plain(value);
  if (reference == "class:skill") return unless(findSkillClass(name) != nullptr, "skill class", name);
  if (reference == "class:buff") return unless(findBuffClass(name) != nullptr, "buff class", name);
  if (reference == "class:unit") return unless(isUnitClass(name), "unit class", name);
  if (reference == "control_effect") return unless(controlEffectByName(name).has_value(), "control effect", name);

  if (reference == "picture") return findPicture("", name);
  if (reference.starts_with("picture:")) return findPicture(reference.substr(reference.find(':') + 1), name);
  if (reference == "item_icon") return findItemIcon(name, row);
  if (reference == "unit_ids") return findUnits(content, name);
  if (reference == "sound") return findSound(name);
  if (reference == "hero_voice") return findSound("hero_voice/" + name);
  // A number such as 12 becomes "story/12.txt", while a string must carry its own ending.
  if (reference == "story") return findFile("story", "story/" + name + (value.is_string() ? "" : ".txt"));
  if (reference == "layout") return findLayout(name);
  if (reference == "effect_layout") return findEffectLayout(name, row);
  if (reference == "puppet") {
    return member(row, "puppet_type") == PUPPET_LAYOUT ? findLayout("herodata/" + name)
                                                       : findFile("animation", "flash/" + name);
  }
  // An unknown word counts as a miss, so a misspelt head shows up instead of passing unchecked.
  return fmt::format("the head refers to \"{}\", which is neither a table nor a kind of resource", reference);
}

}  // namespace tarvo::check
