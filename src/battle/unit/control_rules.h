// How control effects relate: which include others, which harm their holder and which break a cast.
#pragma once

#include <array>
#include <span>

#include "battle/unit/status.h"

namespace tarvo {

// What invulnerability refuses and `uncontrollable` purges.
inline constexpr std::array NEGATIVE_EFFECTS{
    ControlEffect::FROZEN,    ControlEffect::STUN,   ControlEffect::IMMOBLILIZE,
    ControlEffect::SILENCE,   ControlEffect::DISARM, ControlEffect::IMPRISONMENT,
    ControlEffect::ENCHANTED, ControlEffect::STONE,  ControlEffect::KNOCKUP};

// A buff with one of these interrupts its owner's cast.
inline constexpr std::array BREAK_SKILL_EFFECTS{
    ControlEffect::FROZEN,    ControlEffect::STUN,  ControlEffect::IMMOBLILIZE, ControlEffect::IMPRISONMENT,
    ControlEffect::ENCHANTED, ControlEffect::STONE, ControlEffect::KNOCKUP};

// An attacking unit flinches at hits only while it holds one of these.
inline constexpr std::array NEGATIVE_BREAK_EFFECTS{
    ControlEffect::FROZEN,    ControlEffect::STUN,  ControlEffect::DISARM, ControlEffect::IMPRISONMENT,
    ControlEffect::ENCHANTED, ControlEffect::STONE, ControlEffect::KNOCKUP};

// What a cleansing skill strips from an enemy.
inline constexpr std::array POSITIVE_EFFECTS{ControlEffect::INVULNERABLE, ControlEffect::RESIST_RIGID,
                                             ControlEffect::RESIST_SILENCE, ControlEffect::RESIST_STONE,
                                             ControlEffect::RESIST_UNARM};

// The effects that come with this one, directly; they may include more in turn.
std::span<const ControlEffect> includedEffects(ControlEffect effect);

}  // namespace tarvo
