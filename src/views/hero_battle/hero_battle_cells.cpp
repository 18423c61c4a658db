/*
 * Turns hero battle records into two cards, one for a level and one for a chapter, and runs their
 * star, glow and unlock animations. setData comes first: it stores the id and works out unlock_,
 * which the later calls for tint, glow, selection and marks rely on. The records are not kept; a
 * card asks the proxy for them again by id when it needs fresh figures, and copes with finding
 * none. One-shot animations are timeline nodes removed when they end, while the glow stays until
 * it is stopped.
 */
#include "views/hero_battle/hero_battle_cells.h"

#include <algorithm>

#include "base/strings.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/number_words.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/star_reward_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "ui/art_files.h"
#include "ui/items/item_cell.h"
#include "ui/timeline_node.h"

namespace tarvo::hero_battle {
namespace {

// Multiplied into a locked level card's tint, so a channel of 255 drops to 204.
constexpr double LOCKED_RATE = 0.8;
constexpr Color TIMES_LEFT_OUTLINE{53, 78, 5};
constexpr Color TIMES_NONE_OUTLINE{107, 0, 0};
constexpr Color LOCKED_TEXT{187, 187, 187};
constexpr Color LOCKED_OUTLINE{35, 15, 2};
constexpr Color MISSING_OUTLINE{46, 18, 1};
constexpr Color ALL_WON_OUTLINE{0, 92, 0};

// Alpha passes through unscaled, so darkening does not make a card transparent. The clamp comes
// before the cast because converting an out-of-range double to a byte is undefined. The cast drops
// the fraction: 187 at 0.8 gives 149.6, stored as 149.
Color scaled(Color colour, double rate) {
  const auto part = [rate](std::uint8_t value) {
    return static_cast<std::uint8_t>(std::clamp(value * rate, 0.0, 255.0));
  };
  return {part(colour.r), part(colour.g), part(colour.b), colour.a};
}

}  // namespace

// HeroBattleLevelCell

void HeroBattleLevelCell::setData(const HeroBattleData& level) {
  level_id_ = level.level;
  elite_ = level.isElite();
  star_ = level.numberStar();
  const LevelInfoRow* row = level.config;
  // Hero 1 stands in when the level has no config row. The portrait takes two lookups, hero then
  // unit; if either fails, the sprite keeps the picture it had.
  const int face = row ? row->level_logo.integer(1) : 1;
  if (const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, face)) {
    if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, hero->unit_id))
      utils::setSprite(get<Image>("Sprite_hero"), unit->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
  }
  // Stars fill from the left: with star_ at 2, the first two show and the third is hidden.
  for (int star = 1; star <= 3; ++star) get(fmt::format("Sprite_star{}", star)).setVisible(star <= star_);
  get("Sprite_star_bg").setVisible(star_ > 0);
  showItems(level);
  get<Text>("Text_chapter").setText(row ? level.getBattleName() : "1-1 ");
  get<Text>("Text_index").setText(level.chapter_level);
  get("Sprite_frame_1").setVisible(!elite_);
  get("Sprite_namebg_1").setVisible(!elite_);
  get("Sprite_frame_2").setVisible(elite_);
  get("Sprite_namebg_2").setVisible(elite_);
  // Settled before updateTimesInfo, which shows attempts only on an unlocked elite card.
  unlock_ = retrieveHeroBattleProxy().isCanChallengeByLevelID(level_id_);
  get("Sprite_unopen").setVisible(!unlock_);
  // Only stored here; the card changes colour at the next setCellColor.
  color_rate_ = unlock_ ? 1 : LOCKED_RATE;
  updateTimesInfo();
}

// The first three rewards, centred closer the more there are.
void HeroBattleLevelCell::showItems(const HeroBattleData& level) {
  const int shown = std::min<int>(3, static_cast<int>(level.items.size()));
  // Three rewards stand 75 apart, two 85, one 95. Two therefore sit 42.5 either side of the
  // middle, and a single one lands exactly on it.
  const double spacing = 75 + (3 - shown) * 10;
  const double middle = width() / 2;
  for (int slot = 0; slot < 3; ++slot) {
    Node& holder = get(fmt::format("Node_item{}", slot + 1));
    holder.setVisible(slot < shown);
    if (slot >= shown) continue;
    // The cell is made on first use and then refilled, so repeated setData calls do not stack
    // cells in the holder. A slot no longer needed just hides its holder.
    if (!items_[slot]) items_[slot] = &holder.add<ItemAnimationCell>();
    items_[slot]->setData(level.items[static_cast<std::size_t>(slot)]);
    holder.setPosition({middle + (slot - (shown - 1) / 2.0) * spacing, holder.position().y});
  }
}

void HeroBattleLevelCell::updateTimesInfo() {
  Text& times = get<Text>("Text_times");
  const HeroBattleData* level = retrieveHeroBattleProxy().dataHeroBattleByLevel(level_id_);
  // This flag is also the null check: past the early return below, level is known to exist.
  times.setVisible(elite_ && unlock_ && level);
  if (!times.isVisible()) return;
  const bool left = level->haveAttackTimes();
  times.setText(tr("HERO_BATTLE_ELTIE_TIMES", level->numberAttackTimes(), level->numberMaxTimes()));
  times.setTextColor(left ? colors::GREEN : colors::RED);
  times.setOutline(2, left ? TIMES_LEFT_OUTLINE : TIMES_NONE_OUTLINE);
}

void HeroBattleLevelCell::setCellColor(Color colour) {
  // Cascading lets the tint reach the card's children. The rate is applied to the colour passed
  // in, not to the current one, so repeated calls do not darken the card further.
  setCascadeColor(true);
  setColor(scaled(colour, color_rate_));
}

// Changes the picture only; unlock_ keeps what setData found.
void HeroBattleLevelCell::showLock() { get("Sprite_unopen").setVisible(true); }
void HeroBattleLevelCell::hideLock() { get("Sprite_unopen").setVisible(false); }

void HeroBattleLevelCell::playStarAnim(Callback<> done, int first, int last) {
  // Clears up to the third star, not just up to `last`, so stars setData already lit beyond the
  // range vanish too. Stars before `first` stay: starting at 2 keeps star 1.
  for (int star = first; star <= 3; ++star) get(fmt::format("Sprite_star{}", star)).setVisible(false);
  playStar(first, last, std::move(done));
}

// Each star starts the next one at its "show" and appears once its own animation has ended.
void HeroBattleLevelCell::playStar(int star, int last, Callback<> done) {
  Node* grey = tryGet(fmt::format("Sprite_star_gray{}", star));
  Node* shown = tryGet(fmt::format("Sprite_star{}", star));
  // The chain ends past `last` or at a missing node. As the last star's "show" event leads here,
  // `done` can run while that star is still animating.
  if (star > last || !grey || !shown) return done();
  get("Sprite_star_bg").setVisible(true);
  TimelineNode& anim = TimelineNode::create(*grey, grey->center(), "herobattle/HerobattleLevelStarAnim.csb");
  anim.onFrameEvent("show", *this, [this, star, last, done](TimelineNode&) { playStar(star + 1, last, done); });
  // The real star is shown before the animated one is removed, so the place is not left empty
  // between them.
  anim.timeline().play("action", *this, [&anim, shown] {
    shown->setVisible(true);
    anim.removeFromParent();
  });
}

void HeroBattleLevelCell::playUnlockAnim(Callback<> done) {
  hideLock();
  Node& place = get("Sprite_hero");
  TimelineNode& anim = TimelineNode::create(*this, place.position(), "herobattle/LevelUnlockAnim.csb");
  anim.timeline().play("action", *this, [&anim, done] {
    anim.removeFromParent();
    done();
  });
}

void HeroBattleLevelCell::onEnter() {
  ViewBase::onEnter();
  // The glow marks a level that is open but has no stars yet. It is decided on entering, from what
  // setData stored; a later setData does not start or stop it.
  if (unlock_ && star_ == 0) {
    playCurrentLevelAnim();
  } else {
    stopCurrentLevelAnim();
  }
}

void HeroBattleLevelCell::playCurrentLevelAnim() {
  if (glow_) return;
  glow_ = &TimelineNode::create(get("Node_glow"), {}, "herobattle/CurrentLevelGlow.csb");
  // The glow's shadows copy the portrait set at this moment, so setData must have run. With an
  // empty path they keep the layout's own picture.
  const std::string face = get<Image>("Sprite_hero").imagePath();
  for (const char* shadow : {"Sprite_hero_shadow", "Sprite_hero_shadow_0"}) {
    if (auto* image = glow_->findChildByName<Image>(shadow); image && !face.empty()) image->setImage(face);
  }
  glow_->play("action", true);
}

void HeroBattleLevelCell::stopCurrentLevelAnim() {
  if (!glow_) return;
  glow_->removeFromParent();
  // Clearing the pointer lets the next playCurrentLevelAnim build a new glow.
  glow_ = nullptr;
}

// HeroBattleChapterCell

const HeroBattleChapterData* HeroBattleChapterCell::chapter() const {
  return retrieveHeroBattleProxy().dataHeroBattleChapter(chapter_id_, mode_);
}

void HeroBattleChapterCell::setData(const ChapterEntry& entry) {
  chapter_id_ = entry.chapter_id;
  mode_ = entry.mode;
  const HeroBattleChapterData* found = chapter();
  if (!found) return showLock();
  const HeroBattleChapterData& data = *found;
  const HeroBattleProxy& battle = retrieveHeroBattleProxy();
  // Kept apart from unlock_ because the lock text below depends on whether the level is what holds
  // the chapter back.
  const bool by_level = data.isUnlockByLevel();
  unlock_ = by_level && battle.isChapterUnlockByPreviousChapter(chapter_id_, mode_);
  const std::string title = tr("HERO_BATTLE_CHAPTER_NAME", utils::numToChinese2(chapter_id_));
  get<Text>("Text_chapter").setText(title);
  // The short label, such as "C 12", two characters a line: whole characters, so that no letter is cut in two.
  const std::string name = data.config ? data.config->chapter_name : "";
  // "C 12" becomes "C " on the first line and "12" on the second.
  get<Text>("Text_chapter_name1").setText(utils::utf8str(name, 1, 2));
  get<Text>("Text_chapter_name2").setText(utils::utf8str(name, 3, 2));
  const int won = data.getChapterStarCount();
  const int most = data.numberMaxStar();
  Text& stars = get<Text>("Text_star");
  stars.setText(fmt::format("{}/{}", won, most));
  // A chapter with no stars to win, 0/0, counts as complete.
  get<Image>("Sprite_star").setImage(won >= most ? "s_common_star2_big2.png" : "s_common_star2_big1.png");
  if (!unlock_) {
    stars.setTextColor(LOCKED_TEXT);
    stars.setOutline(2, LOCKED_OUTLINE);
  } else if (won < most) {
    stars.setTextColor(colors::WHITE);
    stars.setOutline(2, MISSING_OUTLINE);
  } else {
    stars.setTextColor(colors::GREEN);
    stars.setOutline(2, ALL_WON_OUTLINE);
  }
  // The required level is named only for a non-elite chapter that fails the level test; otherwise
  // the lock shows the chapter's title.
  const bool below_level = !by_level && !data.isEltieChapter() && data.config;
  get<Text>("Text_lock").setText(below_level ? tr("HERO_BATTLE_UNLOCK_INFO", data.config->chapter_lock) : title);
  if (unlock_) {
    hideLock();
  } else {
    showLock();
  }
  // Reapplies the remembered selection to the new contents. It needs unlock_ and mode_, so it
  // comes after both are set.
  setSelected(selected_);
  updateRed();
}

void HeroBattleChapterCell::setSelected(bool selected) {
  selected_ = selected;
  // A locked card remembers the selection but looks disabled; the choice shows once setData finds
  // the chapter open.
  if (!unlock_) return setLook(Look::DISABLE);
  get("Text_chapter").setVisible(!selected);
  get("Panel_names").setVisible(selected);
  setLook(selected ? Look::SELECT : Look::NORMAL);
}

void HeroBattleChapterCell::setLook(Look look) {
  look_ = look;
  // Indexed by Look, so the order must match the enum: SELECT is 2 and, in mode 1, gives
  // "hb_chapter_select.png".
  static constexpr const char* NAMES[] = {"disable", "normal", "select"};
  const char* name = NAMES[static_cast<int>(look)];
  get<Image>("Image_bg")
      .setImage(mode_ == 1 ? fmt::format("hb_chapter_{}.png", name) : fmt::format("hb_chapter_elite_{}.png", name));
}

void HeroBattleChapterCell::updateRed() {
  const HeroBattleChapterData* data = chapter();
  get("Sprite_red").setVisible(unlock_ && data && data->hasCanGetChest());
}

void HeroBattleChapterCell::showLock() {
  get("Panel_lock").setVisible(true);
  get("Panel_chapter_info").setVisible(false);
}

void HeroBattleChapterCell::hideLock() {
  get("Panel_lock").setVisible(false);
  get("Panel_chapter_info").setVisible(true);
}

void HeroBattleChapterCell::playUnlockAnim(Callback<> done) {
  hideLock();
  TimelineNode& anim = TimelineNode::create(get("Node_anim_lock"), {}, "herobattle/ChapterUnlockAnim.csb");
  // The animation takes over the card's current background, so it matches the chapter's mode and
  // look.
  if (auto* background = anim.findChildByName<Image>("Sprite_chapterbg"))
    background->setImage(get<Image>("Image_bg").imagePath());
  anim.timeline().play("action", *this, [&anim, done] {
    anim.removeFromParent();
    done();
  });
}

}  // namespace tarvo::hero_battle
