// The looks that any node can be drawn with. They all batch together.
#pragma once

#include <optional>
#include <string_view>

namespace tarvo {

enum class Shader {
  PLAIN,
  GRAY,
  WHITE,   // flashed towards white
  RED,     // flashed towards red
  STONE,   // petrified
  ICE,     // frozen
  POISON,  // sickly green
  GOLD,    // gilded
  BANISH,  // a ghost that ripples by the node's shader amplitude
};

// The look for a name from a table: "ShaderPlain", "ShaderGray", "ShaderWhite", "ShaderRed", "ShaderStone",
// "ShaderIce", "ShaderPoison", "ShaderGold", "ShaderBanish" or "ShaderUnlight", each also as "ShaderKVT...".
std::optional<Shader> shaderNamed(std::string_view name);

enum class Blend { NORMAL, ADDITIVE };

}  // namespace tarvo
