// What the simulation tells whoever draws it. Every method does nothing by default.
// An observer only looks: it never changes the battle or draws from its generator.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/core/display_define.h"

namespace tarvo {

// A text, number or effect that floats up from a unit's figure.
struct Popup {
  enum Style { DIGIT, BUFF, DEBUFF, SKILL_TITLE, TREASURE_TITLE, CSB };
  enum ValueKind { NO_VALUE, DAMAGE, HEAL, ENERGY, PERCENT };

  Style style = DIGIT;
  std::string_view text = {};  // BUFF, DEBUFF: a client text key; SKILL_TITLE: the name; CSB: the effect file
  ValueKind kind = NO_VALUE;
  double value = 0;  // the number shown; TREASURE_TITLE: the treasure id
  bool crit = false;
  // Shown at once, past the unit's queue of popups: a highlighted skill's title. Every other popup waits its turn.
  bool at_once = false;
};

// Something has happened to a unit that its figure shows. Any values are read from the unit.
enum class UnitCue {
  COME,             // its deploy time is over: a hero calls out
  ACTION_FINISHED,  // hide the skill overlays
  HP_CHANGED,
  HP_LIMIT_CHANGED,  // bring the bar up even if it was hidden
  ENERGY_CHANGED,
  LIFE_TIME_CHANGED,
  SCALE_CHANGED,
  CAMP_CHANGED,
  ELECTRIC_HURT,
  SHAKE,
  SACRED_SHIELD_BUILT,
  SACRED_SHIELD_BROKEN,
  BLINK_OUT,
  TRANSFORMED,
  DEATH,
  ESCAPE,
  REBORN,  // drop the old figure: the unit is about to get a new one
};

enum class ShieldCue { ATTACHED, HURT, REMOVED };

// Names an effect that is being shown, for whoever will remove it.
using EffectId = int;
inline constexpr EffectId NO_EFFECT = 0;

// A row of the effect table to be shown. Points and directions are the battle's own: the observer mirrors them.
struct EffectRequest {
  std::string_view name;
  const BattleUnit* unit = nullptr;         // on its figure; nothing is shown while it has none
  std::optional<Direction> direction = {};  // absent: the unit's
  Vec2 position = {};                       // a stage point, when there is no unit
  bool follows = false;                     // a ground effect that moves along with the unit
  bool unscaled_at_head = false;            // a part placed at the head keeps its size when the unit grows
  bool flipped = false;                     // left for right
  bool on_screen = false;                   // at the centre of the window, not on the field
  double delay = 0;                         // seconds until it appears
  double fade_time = 0;                     // above 0: it fades away in so many seconds, as an after-image
  std::optional<Vec2> glide_to = {};        // a stage point that it moves to...
  double glide_time = 0;                    // ...in so many seconds
};

// One stretch of a chain, or a laser. Times are seconds.
struct Beam {
  enum Kind { CHAIN, LASER, FORTH_BACK_LASER };

  Kind kind = CHAIN;                 // the shot of the last two is a Laser
  const BattleUnit* from = nullptr;  // null: the skill's launch point
  const BattleUnit* to = nullptr;    // a laser may have none
  std::string_view effect = {};
  std::string_view head_effect = {};
  double livetime = 0;
  double buildtime = 0;
};

// What skills and buffs do to a figure. Each first of a pair holds until the second.
enum class FigureCue {
  PAUSE_ACTION,
  RESUME_ACTION,
  HIDE,
  SHOW,
  HIDE_PUPPET,  // the body alone: bars and effects stay
  SHOW_PUPPET,
  GHOSTLY,  // opacity 150
  OPAQUE,
  ACCELERATE,  // new actions play 1.2 times as fast
  DECELERATE,
  FOLLOW_UNIT,  // a figure that was walked or thrown somewhere keeps to its unit again
};

class BattleObserver {
 public:
  virtual ~BattleObserver() = default;

  // The battle as a whole.

  // `win` is told from the attacker's side. The result is to be shown after `delay` seconds.
  virtual void setGameOver(bool /*win*/, double /*delay*/) {}
  // Dim everything that is frozen, and undo that.
  virtual void onSceneFreezeBegin() {}
  virtual void onSceneFreezeEnd() {}
  // Let one more figure move during a freeze.
  virtual void unfreezeSpecificUnit(const BattleUnit&) {}
  virtual void playSound(std::string_view /*file*/) {}
  virtual void popupCreate(const BattleUnit&, const Popup&) {}

  // Units.

  // The unit has left without going to the graveyard: its figure can go.
  virtual void onUnitReleased(const BattleUnit&) {}
  // The figure of a unit or a projectile is to stand still, or to move again.
  virtual void onEntityFrozen(const Entity&, bool /*frozen*/) {}
  virtual void onUnitCue(const BattleUnit&, UnitCue) {}
  // Play the unit's `actionName()` at this speed.
  virtual void onStartNewAction(const BattleUnit&, double /*speeder*/) {}
  // A row of the effect table, at the unit's figure.
  virtual void playUnitEffect(const BattleUnit&, std::string_view /*effect*/) {}
  // The same, on a line from another unit: the effect's node "chain" is stretched between their centres.
  virtual void playLineEffect(const BattleUnit& /*from*/, const BattleUnit& /*to*/, std::string_view /*effect*/) {}
  virtual void setBlink(const BattleUnit&, BlinkColor) {}
  virtual void onShield(const BattleUnit&, DamageType, ShieldCue) {}
  virtual void onUnitKnockup(const BattleUnit&, double /*height*/, double /*seconds*/) {}
  virtual void onUnitBlinkIn(const BattleUnit&, std::string_view /*effect*/) {}
  // Shows or hides a named part of the unit's puppet.
  virtual void showUnitPart(const BattleUnit&, std::string_view /*node*/, bool /*visible*/) {}
  // Speech bubbles. The second types the text, closes, calls back, and says whether the unit has a figure to do it.
  virtual void showWords(const BattleUnit&, std::string_view /*text*/, bool /*loop*/) {}
  virtual bool typeWriteWords(const BattleUnit&, std::string_view /*text*/, std::function<void()> /*on_closed*/) {
    return false;
  }

  // The boss panel; called in the boss mode only. The new values are the unit's.
  virtual void updateBossInfo(const BattleUnit&) {}
  virtual void updateBossHpBar(const BattleUnit&, double /*old_hp*/) {}
  virtual void updateFuryBar(const BattleUnit&, double /*old_fury*/) {}

  // Skills, buffs and projectiles.

  virtual void onProjectileAdded(const SkillShot&) {}
  virtual void explodeProjectile(const SkillShot&) {}
  // A while after it ended: whatever still draws it must let go of it now.
  virtual void onProjectileReleased(const SkillShot&) {}
  // May come before the shot itself is added.
  virtual void addBeam(const SkillShot&, const Beam&) {}

  virtual EffectId playEffect(const EffectRequest&) { return NO_EFFECT; }
  // Also asked for effects that have ended by themselves.
  virtual void removeEffect(EffectId) {}
  virtual void shake(double /*strength*/) {}
  // A ball flies from the skill's launch point to the hand, for half a second.
  virtual void showCardFlight(const Skill&) {}
  // A layout animation plays once beside the deck icon of the camp, shifted from the icon's centre; only the
  // camp whose hand is shown has an icon.
  virtual void playDeckEffect(Camp, std::string_view /*layout*/, Vec2 /*offset*/) {}

  // Buffs show themselves only on a unit that has one.
  virtual bool hasFigure(const BattleUnit&) const { return false; }
  virtual void onFigureCue(const BattleUnit&, FigureCue) {}
  // Slides the figure to the stage point; meanwhile it does not follow its unit.
  virtual void walkTo(const BattleUnit&, Vec2, double /*seconds*/) {}
  // The same by way of another point, the last 0.2 s being spent on the second leg.
  virtual void drawTo(const BattleUnit&, Vec2, Vec2 /*via*/, double /*seconds*/) {}
  // Tosses the figure there in an arc; it stays until FOLLOW_UNIT.
  virtual void throwAway(const BattleUnit&, Vec2, double /*seconds*/) {}
  // Drops the figure onto its unit; without a height, from the usual one.
  virtual void fallFromSky(const BattleUnit&, std::optional<double> /*height*/) {}
  virtual void setShader(const BattleUnit&, std::string_view /*shader*/) {}
  virtual void resetShader(const BattleUnit&) {}  // takes the last one off
  // Enlarges the figure by HIGHLIGHT_SCALE, unless it is enlarged already.
  virtual void highlightUnit(const BattleUnit&, double /*seconds*/) {}
  // The unit is about to leave by its death: its body is to stay where it fell, at this opacity (255 is opaque).
  virtual void keepFadedBody(const BattleUnit&, int /*opacity*/) {}
};

}  // namespace tarvo
